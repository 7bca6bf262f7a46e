/*
 * Builds the find, filter and sort window around a FilterEngine it owns and keeps the two in step.
 * Button clicks, typed text and column choices go to the engine; the engine's signals call
 * followEngine and followCombo, which copy its sort order, search text, refresh state and column
 * list back into the widgets. m_following is raised during those copies so the widgets' change
 * signals do not send the same values back to the engine. layoutCompact switches between a compact
 * and an advanced layout, fitSize fixes the window size, and ShowFilterForm binds the engine to an
 * owner and grid before showing the window modally.
 */
#include "grid/frmFilterOptions.h"

#include "grid/core/Spread.h"

#include "services/defaultbutton.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Design sizes in twips, converted to pixels by fitSize. The width is a minimum that a long
// caption can exceed; the two heights belong to the compact and advanced layouts.
constexpr double kWidth = 3450;
constexpr double kCompactHeight = 1680;
constexpr double kAdvancedHeight = 3105;
// The Advanced toggle's caption is its state: chkAdvanced_Click compares the caption with
// kAdvancedClosed to decide whether this click opens, so the two texts must stay different.
const QString kAdvancedClosed = QStringLiteral("&Advanced >>");
const QString kAdvancedOpen = QStringLiteral("<< &Advanced");

// Makes a named push button with a tooltip. With toggle set it is checkable and serves as a check
// box, whose caption and checked state the click handlers set.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip, bool toggle = false)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->setCheckable(toggle);
    return b;
}

// A font from a family name and a fractional point size, bold unless bold is false.
QFont formFont(const char* family, double points, bool bold = true)
{
    QFont f{QString::fromLatin1(family)};
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace

frmFilterOptions::frmFilterOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFilterOptions"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The engine's caption before any binding; captionChanged keeps the title current after that.
    setWindowTitle(m_engine.caption());

    cmdFind = button(this, "cmdFind", QStringLiteral("Find"), QStringLiteral("Find similar text"));
    // Both match toggles start with the caption Like and are checked below; their click handlers
    // change caption, checked state and the engine's flag together.
    chkFindExactMatch
        = button(this, "chkFindExactMatch", QStringLiteral("Like"), QStringLiteral("Find exact match?"), true);
    cmdFilter = button(this, "cmdFilter", QStringLiteral("Filter"), QStringLiteral("Show only similar text"));
    chkFilterExactMatch
        = button(this, "chkFilterExactMatch", QStringLiteral("Like"), QStringLiteral("Filter exact match?"), true);
    txtSearchText = new QLineEdit(this);
    txtSearchText->setObjectName(QStringLiteral("txtSearchText"));
    chkAdvanced = button(this, "chkAdvanced", kAdvancedClosed, QStringLiteral("Show advanced controls"), true);
    cmdRefresh = button(this, "cmdRefresh", QStringLiteral("&Refresh"), QStringLiteral("Refresh list"));
    cmdClose = button(this, "cmdClose", QStringLiteral("&Close"), QStringLiteral("Close this form"));
    fraColSortOrder = new QFrame(this);
    fraColSortOrder->setObjectName(QStringLiteral("fraColSortOrder"));
    fraColSortOrder->setFrameShape(QFrame::StyledPanel);
    cmdSortRows
        = button(fraColSortOrder, "cmdSortRows", QStringLiteral("&Sort this Column"), QStringLiteral("Sort list"));
    chkSort = button(
        fraColSortOrder, "chkSort", QStringLiteral("Ascending"), QStringLiteral("Sort ascending or descending"), true);
    Frame3 = new QFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFrameShape(QFrame::StyledPanel);
    cmdHide = button(Frame3, "cmdHide", QStringLiteral("Hi&de"), QStringLiteral("Hide this column"));
    cmdShow = button(Frame3, "cmdShow", QStringLiteral("Sho&w"), QStringLiteral("Show this column"));
    cmdReset = button(Frame3, "cmdReset", QStringLiteral("R&eset"), QString());
    Label5 = new QLabel(QStringLiteral("Column:"), Frame3);
    Label5->setObjectName(QStringLiteral("Label5"));
    cmbCurCol = new QComboBox(Frame3);
    cmbCurCol->setObjectName(QStringLiteral("cmbCurCol"));

    // Three font groups: large for the find and filter row, 9-point for the text box, column list,
    // Hide and the label, and small for the remaining buttons. The sort frame gets a size of its
    // own.
    const QFont big = formFont("Arial", 11.25);
    for (QWidget* w : {static_cast<QWidget*>(cmdFind), static_cast<QWidget*>(cmdFilter),
             static_cast<QWidget*>(chkFindExactMatch), static_cast<QWidget*>(chkFilterExactMatch)})
        w->setFont(big);
    const QFont arial9 = formFont("Arial", 9);
    for (QWidget* w : {static_cast<QWidget*>(txtSearchText), static_cast<QWidget*>(cmbCurCol),
             static_cast<QWidget*>(cmdHide), static_cast<QWidget*>(Label5)})
        w->setFont(arial9);
    const QFont sans = formFont("MS Sans Serif", 8.25);
    for (QWidget* w : {static_cast<QWidget*>(chkAdvanced), static_cast<QWidget*>(cmdRefresh),
             static_cast<QWidget*>(cmdClose), static_cast<QWidget*>(cmdSortRows), static_cast<QWidget*>(chkSort),
             static_cast<QWidget*>(cmdShow), static_cast<QWidget*>(cmdReset)})
        w->setFont(sans);
    fraColSortOrder->setFont(formFont("Arial", 9.75));
    // Checked stands for Like on the two match toggles and for Ascending on the sort toggle.
    // followEngine, at the end of the constructor, sets the sort toggle again from the engine's
    // order.
    chkFindExactMatch->setChecked(true);
    chkFilterExactMatch->setChecked(true);
    chkSort->setChecked(true);

    // Positions and sizes are in twips. Children of the two frames are placed relative to their
    // frame. cmdFilter is left to layoutCompact because its left edge depends on the layout.
    services::placeTwips(cmdFind, 90, 105, 675, 345);
    services::placeTwips(chkFindExactMatch, 780, 105, 690, 345);
    services::placeTwips(chkFilterExactMatch, 2595, 105, 690, 345);
    services::placeTwips(txtSearchText, 90, 465, 3195, 330);
    services::placeTwips(chkAdvanced, 75, 930, 1365, 330);
    services::placeTwips(cmdRefresh, 1545, 930, 900, 330);
    services::placeTwips(cmdClose, 2535, 930, 765, 330);
    services::placeTwips(fraColSortOrder, 75, 1215, 3210, 555);
    services::placeTwips(cmdSortRows, 120, 180, 1605, 330);
    services::placeTwips(chkSort, 1740, 180, 1365, 330);
    services::placeTwips(Frame3, 75, 1740, 3210, 930);
    services::placeTwips(cmdHide, 105, 165, 780, 315);
    services::placeTwips(cmdShow, 1260, 165, 780, 315);
    services::placeTwips(cmdReset, 2355, 165, 780, 315);
    // Wider than the design by the margin to its left, so "Column:" fits whole.
    services::placeTwips(Label5, 15, 570, 750, 225);
    services::placeTwips(cmbCurCol, 780, 525, 2355, 345);
    // Starts compact, which hides the advanced controls and sets the first fixed size.
    layoutCompact(true);

    // Plain buttons call the engine directly. The toggles go through member handlers, which also
    // change their own captions.
    connect(cmdFind, &QPushButton::clicked, this, [this] { m_engine.cmdFind_Click(); });
    connect(cmdFilter, &QPushButton::clicked, this, [this] { m_engine.cmdFilter_Click(); });
    connect(chkFindExactMatch, &QPushButton::clicked, this, &frmFilterOptions::chkFindExactMatch_Click);
    connect(chkFilterExactMatch, &QPushButton::clicked, this, &frmFilterOptions::chkFilterExactMatch_Click);
    connect(chkAdvanced, &QPushButton::clicked, this, &frmFilterOptions::chkAdvanced_Click);
    connect(chkSort, &QPushButton::clicked, this, &frmFilterOptions::chkSort_Click);
    connect(cmdSortRows, &QPushButton::clicked, this, [this] { m_engine.SortSprByRow(); });
    connect(cmdHide, &QPushButton::clicked, this, [this] { m_engine.cmdHide_Click(); });
    connect(cmdShow, &QPushButton::clicked, this, [this] { m_engine.cmdShow_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { m_engine.cmdReset_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { m_engine.cmdRefresh_Click(); });
    // Close only hides, so the dialog and its engine keep their state for the next ShowFilterForm.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::hide);
    // Text the user types goes to the engine. While followEngine writes the engine's text into the
    // box, the guard stops that text from going straight back.
    connect(txtSearchText, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_following)
            m_engine.setSearchText(text);
    });
    // Leaving the column list with an entry chosen makes that column current.
    cmbCurCol->installEventFilter(this);
    // The entry the user picks becomes the engine's combo index; the guard skips any activation
    // that happens while followCombo is rebuilding the list.
    connect(cmbCurCol, &QComboBox::activated, this, [this](int entry) {
        if (!m_following)
            m_engine.setComboIndex(entry);
    });

    // A new caption can make the title longer, so the fixed width is worked out again.
    connect(&m_engine, &FilterEngine::captionChanged, this, [this](const QString& caption) {
        setWindowTitle(caption);
        fitSize();
    });
    connect(&m_engine, &FilterEngine::comboChanged, this, &frmFilterOptions::followCombo);
    connect(&m_engine, &FilterEngine::sortOrderChanged, this, &frmFilterOptions::followEngine);
    connect(&m_engine, &FilterEngine::searchTextChanged, this, &frmFilterOptions::followEngine);
    connect(&m_engine, &FilterEngine::buttonsChanged, this, &frmFilterOptions::followEngine);
    // No default button: Return typed with the search text finds and filters nothing.
    services::setDefaultButton(*this);
    // Copies the engine's starting order, text and refresh state into the widgets.
    followEngine();
}

// Any order other than exactly ASCENDING shows as Descending and unchecked, an empty order
// included. The text box is written only when it differs from the engine's text, so the text the
// user just typed is not written back over itself.
void frmFilterOptions::followEngine()
{
    m_following = true;
    const bool ascending = m_engine.m_sSprSortOrder == QLatin1String("ASCENDING");
    chkSort->setChecked(ascending);
    chkSort->setText(ascending ? QStringLiteral("Ascending") : QStringLiteral("Descending"));
    if (txtSearchText->text() != m_engine.searchText())
        txtSearchText->setText(m_engine.searchText());
    cmdRefresh->setEnabled(m_engine.refreshEnabled());
    m_following = false;
}

void frmFilterOptions::followCombo()
{
    m_following = true;
    const auto& cols = m_engine.visibleCols();
    // The list is rebuilt only when the count of entries differs from the count of visible
    // columns. A list of the same length is kept as it is, and only the current entry is set.
    if (cmbCurCol->count() != int(cols.size())) {
        cmbCurCol->clear();
        for (const auto& v : cols)
            cmbCurCol->addItem(v.header);
    }
    cmbCurCol->setCurrentIndex(m_engine.comboIndex());
    m_following = false;
}

void frmFilterOptions::layoutCompact(bool compact)
{
    m_compact = compact;
    for (QWidget* w : {static_cast<QWidget*>(chkFindExactMatch), static_cast<QWidget*>(chkFilterExactMatch),
             static_cast<QWidget*>(cmdSortRows), static_cast<QWidget*>(chkSort), static_cast<QWidget*>(cmdHide),
             static_cast<QWidget*>(cmdShow), static_cast<QWidget*>(cmdReset), static_cast<QWidget*>(cmbCurCol)})
        w->setVisible(!compact);
    // The compact window would cut the two frames off at its lower edge, empty; they show
    // with the controls they hold.
    fraColSortOrder->setVisible(!compact);
    Frame3->setVisible(!compact);
    // When compact, cmdFilter sits at the right, where the hidden filter Like toggle would be. In
    // the advanced layout it moves left and ends at 2580 twips, just before that toggle at 2595.
    services::placeTwips(cmdFilter, compact ? 2535 : 1830, 105, 750, 345);
    fitSize();
}

// The caption names the column, which can make it longer than the title bar of the design
// width shows; the window then widens to show it whole.
void frmFilterOptions::fitSize()
{
    // The width is the larger of the design width and the width the title bar needs for the
    // caption. The height is the compact or advanced design height. The size is fixed, so the user
    // cannot resize the window.
    setFixedSize(std::max(services::pixelsX(kWidth), modUtilPos::titleBarWidth(*this)),
        services::pixelsY(m_compact ? kCompactHeight : kAdvancedHeight));
}

void frmFilterOptions::chkAdvanced_Click()
{
    // From the start (compact, closed caption) a click sets the open caption, checks the button
    // and calls layoutCompact(false). The next click reverses all three.
    const bool open = chkAdvanced->text() == kAdvancedClosed;
    chkAdvanced->setText(open ? kAdvancedOpen : kAdvancedClosed);
    chkAdvanced->setChecked(open);
    layoutCompact(!open);
}

void frmFilterOptions::chkSort_Click() { m_engine.ToggleSortOrder(); }

void frmFilterOptions::chkFindExactMatch_Click()
{
    // The caption decides, not the checked state: any caption other than Exact means this click
    // switches to exact. Checked is then set to the opposite, so Like shows checked and Exact
    // unchecked, and the engine's find flag follows.
    const bool exact = chkFindExactMatch->text() != QLatin1String("Exact");
    chkFindExactMatch->setText(exact ? QStringLiteral("Exact") : QStringLiteral("Like"));
    chkFindExactMatch->setChecked(!exact);
    m_engine.m_bExactFind = exact;
}

void frmFilterOptions::chkFilterExactMatch_Click()
{
    // Same rule as the find toggle, applied to the engine's filter flag.
    const bool exact = chkFilterExactMatch->text() != QLatin1String("Exact");
    chkFilterExactMatch->setText(exact ? QStringLiteral("Exact") : QStringLiteral("Like"));
    chkFilterExactMatch->setChecked(!exact);
    m_engine.m_bExactFilter = exact;
}

void frmFilterOptions::ShowFilterForm(
    FilterOptionsOwner* OwnerFrm, Spread* spr, int nCol, double nTop, int gridLeftPixels)
{
    // Binds first so that SetCurColAndRow works on the new grid. With no grid, the row passed is
    // 0.
    m_engine.SetCurFormAndSpr(OwnerFrm, spr);
    m_engine.SetCurColAndRow(spr ? spr->ActiveRow() : 0, nCol);
    // Only the top is converted from twips; gridLeftPixels is already in pixels.
    move(gridLeftPixels, services::pixelsY(nTop));
    modPrompt::showModal(*this);
}

void frmFilterOptions::keyPressEvent(QKeyEvent* event)
{
    // Escape hides the window, the same as Close. Other keys get the dialog's own handling.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmFilterOptions::eventFilter(QObject* watched, QEvent* event)
{
    // currentIndex is -1 when nothing is chosen, and then nothing happens. The event is always
    // passed on to the dialog's filter.
    if (watched == cmbCurCol && event->type() == QEvent::FocusOut && cmbCurCol->currentIndex() >= 0)
        m_engine.ChooseColumn(cmbCurCol->currentIndex());
    return QDialog::eventFilter(watched, event);
}
