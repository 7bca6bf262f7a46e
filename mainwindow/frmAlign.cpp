/*
 * Builds and runs the icon bar alignment dialog. It has six checkable view options, one of them
 * hidden, and a frame of eight picture buttons, one per bar, each showing that bar's code in
 * giBarAlign as an arrow. The constructor lays everything out in twips, loads the five arrow
 * pictures and calls Form_Load, which checks the option matching the stored [ALIGNMENT] View and
 * paints the pictures with m_loading held true. Clicking an option runs the matching view change
 * in modMain, then repaints the pictures and caption from the new state. Clicking a picture steps
 * that bar's code, stores it as the custom alignment and re-docks the main window's bars.
 */
#include "mainwindow/frmAlign.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/modMainViews.h"
#include "mainwindow/programpicture.h"

#include "services/defaultbutton.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/modHelp.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The picture of each code, 0 (hidden) to 4 (bottom).
const char* const kArrowFiles[] = {"ArrowNone.bmp", "ArrowLeft.bmp", "ArrowUp.bmp", "ArrowRight.bmp", "ArrowDown.bmp"};

// The rows of the custom frame, top to bottom: bar, picture top, label, label top.
struct Row {
    // Index into picAlign and giBarAlign, so a row's picture shows and changes that bar's code.
    int bar;
    int pictureTop;
    const char* label;
    const char* labelName;
    int labelTop;
};
// Listed in screen order, not bar order: the third row is bar 3 and the fourth is bar 2. Each
// picture is stored at picAlign[bar], so its click and its arrow follow the bar, not the row.
// Picture tops step by 375 or 390 twips, and each label top sits 30 to 45 twips below its picture
// top.
constexpr Row kRows[] = {
    {0, 285, "Right IconBar 2", "labRightIconBar2", 315},
    {1, 660, "Right IconBar 1", "labRightIconBar1", 705},
    {3, 1035, "Left IconBar 1", "labLeftIconBar1", 1080},
    {2, 1425, "Left IconBar 2", "labLeftIconBar2", 1470},
    {4, 1800, "File IconBar", "labFileIconBar", 1845},
    {5, 2190, "Custom IconBar 2", "labCustomIconBar2", 2235},
    {7, 2565, "Custom IconBar 4", "labCustomIconBar4", 2610},
    {6, 2940, "Custom IconBar 3", "labCustomIconBar3", 2985},
};

// Font for the two frames' titles only; the constructor afterwards resets every control inside
// each frame to the smaller dialog font.
QFont frameFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    return f;
}

// Makes one checkable view option inside parent, at a fixed left of 165 and a size of 2340 by 360
// twips, so only its top varies. The constructor then adds it to the button group so the options
// exclude one another.
QPushButton* option(QWidget* parent, const char* name, const QString& caption, int top)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCheckable(true);
    services::placeTwips(b, 165, top, 2340, 360);
    return b;
}

}  // namespace

frmAlign::frmAlign(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAlign"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 3000 by 6870 twips converted to pixels, and fixed so that the twips placements below always
    // fit.
    const QSize size(services::pixelsX(3000), services::pixelsY(6870));
    setFixedSize(size);
    // The controls' captions are sized for a small dialog font; the frames' titles are
    // larger, and only the titles (a frame's font would pass to everything in it).
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    fraTop = new QGroupBox(QStringLiteral("IconBar Alignment View"), this);
    fraTop->setObjectName(QStringLiteral("fraTop"));
    fraTop->setFont(frameFont());
    services::placeTwips(fraTop, 150, 75, 2640, 2670);
    optCC2Alignment = option(fraTop, "optCC2Alignment", QStringLiteral("CC2 IconBar Alignment"), 330);
    optShowLoadedAlignment = option(fraTop, "optShowLoadedAlignment", QStringLiteral("Show Loaded IconBars"), 795);
    optShowAllAlignment = option(fraTop, "optShowAllAlignment", QStringLiteral("Show All IconBars"), 1245);
    optHideAllAlignment = option(fraTop, "optHideAllAlignment", QStringLiteral("Hide All IconBars"), 1710);
    optCustomAlignment = option(fraTop, "optCustomAlignment", QStringLiteral("Custom IconBar Alignment"), 2160);
    // Selected when the view is none of the five, so that no visible option shows selected.
    optAsIsAlignment = option(fraTop, "optAsIsAlignment", QStringLiteral("Current IconBar Alignment"), 2580);
    optAsIsAlignment->setToolTip(QStringLiteral("No Change"));
    optAsIsAlignment->hide();
    // Runs after all six options exist, so each of them gets the small font back while fraTop
    // keeps the larger title font.
    for (QWidget* w : fraTop->findChildren<QWidget*>())
        w->setFont(small);
    // A QButtonGroup is exclusive by default, so checking any option unchecks the rest; the hidden
    // optAsIsAlignment is a member so that checking it clears every visible option.
    m_options = new QButtonGroup(this);
    for (QPushButton* b : {optCC2Alignment, optShowLoadedAlignment, optShowAllAlignment, optHideAllAlignment,
             optCustomAlignment, optAsIsAlignment})
        m_options->addButton(b);
    // buttonClicked is emitted on user clicks, not on setChecked, so the check made in Form_Load
    // does not start a view change.
    connect(m_options, &QButtonGroup::buttonClicked, this, &frmAlign::option_Click);

    fraCustom = new QGroupBox(QStringLiteral("IconBar Alignment"), this);
    fraCustom->setObjectName(QStringLiteral("fraCustom"));
    fraCustom->setFont(frameFont());
    services::placeTwips(fraCustom, 150, 2835, 2640, 3435);
    for (const Row& row : kRows) {
        auto* pic = new QToolButton(fraCustom);
        pic->setObjectName(QStringLiteral("picAlign(%1)").arg(row.bar));
        pic->setAutoRaise(true);
        pic->setIconSize(QSize(16, 16));
        // The palette's highlighted-text colour and no border, so the arrow picture sits on a flat
        // square.
        pic->setStyleSheet(QStringLiteral("QToolButton { background: palette(highlighted-text); border: none; }"));
        services::placeTwips(pic, 240, row.pictureTop, 300, 300);
        // The bar index is captured by value, so each picture reports its own bar whatever its
        // row.
        connect(pic, &QToolButton::clicked, this, [this, bar = row.bar] { picAlign_Click(bar); });
        picAlign[std::size_t(row.bar)] = pic;
        auto* label = new QLabel(QString::fromLatin1(row.label), fraCustom);
        label->setObjectName(QString::fromLatin1(row.labelName));
        services::placeTwips(label, 645, row.labelTop, 1845, 255);
    }

    // Must follow the row loop: the pictures and labels created there get the small font here,
    // leaving only the frame title large.
    for (QWidget* w : fraCustom->findChildren<QWidget*>())
        w->setFont(small);
    cmdSaveAsCustom = new QPushButton(QStringLiteral("Save as Custom"), this);
    cmdSaveAsCustom->setObjectName(QStringLiteral("cmdSaveAsCustom"));
    services::placeTwips(cmdSaveAsCustom, 165, 6390, 1410, 375);
    connect(cmdSaveAsCustom, &QPushButton::clicked, this, &frmAlign::SaveAsCustomAlignment);
    cmdHelp = new QPushButton(this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(QStringLiteral("Alignment Help"));
    cmdHelp->setIcon(
        programPicture(QStringLiteral("AlignHelp.bmp"), QSize(16, 16), QStringLiteral("frmAlign.Form_Load")));
    services::placeTwips(cmdHelp, 1620, 6390, 420, 375);
    connect(cmdHelp, &QPushButton::clicked, this,
        [] { modHelp::RunHelp(QStringLiteral("Alignment"), QStringLiteral("Alignment")); });
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    services::placeTwips(cmdClose, 2085, 6390, 690, 375);
    // Close only rejects; view changes and picture clicks have already been applied, so nothing is
    // undone.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // m_arrows[i] is the picture for code i, so bLoadPicAlign and picAlign_Click index it directly
    // with a bar's code.
    for (std::size_t i = 0; i < m_arrows.size(); ++i)
        m_arrows[i] = programPicture(
            QString::fromLatin1(kArrowFiles[i]), QSize(16, 16), QStringLiteral("frmAlign.bLoadPicAlign()"));
    // No default button: Return on a bar's picture changes no view.
    services::setDefaultButton(*this);
    // Runs last, after every control and arrow picture exists, since it checks an option and sets
    // the pictures.
    Form_Load();
}

frmAlign::~frmAlign() = default;

// ShowCurrentView returns, say, "Loaded", which is upper-cased to "LOADED" and checks
// optShowLoadedAlignment; an empty or unknown view leaves the hidden optAsIsAlignment checked.
// m_loading stays true throughout, so option_Click ignores any click that arrives meanwhile.
void frmAlign::Form_Load()
{
    m_loading = true;
    modUtilPos::CenterFormInWorkArea(*this);
    const QString view = ShowCurrentView().toUpper();
    QPushButton* chosen = optAsIsAlignment;
    if (view == QLatin1String("CUSTOM"))
        chosen = optCustomAlignment;
    else if (view == QLatin1String("CC2"))
        chosen = optCC2Alignment;
    else if (view == QLatin1String("ALL"))
        chosen = optShowAllAlignment;
    else if (view == QLatin1String("LOADED"))
        chosen = optShowLoadedAlignment;
    else if (view == QLatin1String("HIDE"))
        chosen = optHideAllAlignment;
    chosen->setChecked(true);
    bLoadPicAlign();
    ShowCurrentView();
    m_loading = false;
}

// Reads View from the ALIGNMENT section and normalises it: "cc2" in any case gives "CC2", "loaded"
// gives "Loaded", "ALL" gives "All". It sets the caption and returns the normalised text, which is
// empty when nothing is stored.
QString frmAlign::ShowCurrentView()
{
    const QString stored
        = modIniUtil::sGetStringFromIni(QStringLiteral("View"), QString(), QStringLiteral("ALIGNMENT"));
    QString text;
    if (stored.toUpper() == QLatin1String("CC2"))
        text = QStringLiteral("CC2");
    else if (!stored.isEmpty())
        text = stored.left(1).toUpper() + stored.mid(1).toLower();
    // No view chosen yet: the bars stand as the set placed them, which the status bar calls
    // the default view; the caption names it too rather than ending in nothing.
    setWindowTitle(QStringLiteral("Current View: ") + (text.isEmpty() ? QStringLiteral("Default") : text));
    return text;
}

void frmAlign::bLoadPicAlign()
{
    // picAlign and giBarAlign share bar indexes, so picture i shows bar i's code; a code outside 0
    // to 4 has no arrow, and that picture keeps whatever icon it had.
    for (std::size_t i = 0; i < picAlign.size(); ++i) {
        const int code = giBarAlign[i];
        if (code >= 0 && code <= 4)
            picAlign[i]->setIcon(m_arrows[std::size_t(code)]);
    }
}

void frmAlign::option_Click(QAbstractButton* option)
{
    if (m_loading)
        return;
    // Each option hands the change to modMain, which can rewrite the bar codes and the stored
    // view; the hidden optAsIsAlignment falls through to the final else and changes nothing.
    if (option == optCC2Alignment)
        modMain::GetAndSetCC2IconBarAlignment();
    else if (option == optShowLoadedAlignment)
        modMain::ShowLoadedIconBars();
    else if (option == optShowAllAlignment)
        modMain::ShowAllIconBars();
    else if (option == optHideAllAlignment)
        modMain::HideAllIconBars();
    else if (option == optCustomAlignment)
        modMain::GetAndSetCustomIconBarAlignment();
    else
        return;
    // Read again because the modMain call may have changed every bar's code and the stored view.
    bLoadPicAlign();
    ShowCurrentView();
}

void frmAlign::picAlign_Click(int Index)
{
    // Checks the index against the eight pictures before it is used to index giBarAlign.
    if (Index < 0 || Index >= int(picAlign.size()))
        return;
    qint16& code = giBarAlign[std::size_t(Index)];
    if (code >= 0 && code <= 4) {
        // Steps hidden, left, top, right, bottom and back to hidden: code 4 gives (4+1)%5 = 0,
        // hidden; code 2 gives 3, right.
        code = qint16((code + 1) % 5);
        picAlign[std::size_t(Index)]->setIcon(m_arrows[std::size_t(code)]);
    }
    // Stored even when the code was outside 0 to 4 and so left unchanged, in which case the value
    // is written as it stands.
    modMain::SetIniCustomAlignment(qint16(Index), code);
    // With no main window, only the stored value changes; otherwise the bars re-dock at once with
    // every placed bar visible.
    if (frmMain* form = frmMain::instance())
        form->AlignBars(true);
}

void frmAlign::SaveAsCustomAlignment()
{
    // Any answer but Yes leaves the stored custom alignment untouched.
    if (msgHandler().Message(QStringLiteral("Set the current IconBar alignment as your custom alignment?"),
            modPrompt::vbYesNo + modPrompt::vbQuestion)
        != modPrompt::vbYes)
        return;
    // operation lives until the function returns, so it spans all eight writes below.
    modIniUtil::CIniWrite operation;
    // Writes all eight current codes as the custom alignment, whichever option produced them.
    for (std::size_t i = 0; i < giBarAlign.size(); ++i)
        modMain::SetIniCustomAlignment(qint16(i), giBarAlign[i]);
}

void frmAlign::keyPressEvent(QKeyEvent* event)
{
    // Esc and F6 close the dialog whatever the shift state.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F6) {
        reject();
        return;
    }
    // All other keys go to QDialog's own handling.
    QDialog::keyPressEvent(event);
}
