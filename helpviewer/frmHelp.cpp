/*
 * Runs the help topic list window: a five-column grid of topic, key, HelpID, related topics and
 * content type, filled from the help source's recordset. Buttons, two text boxes, a right-click
 * menu, keys and the wheel drive it. Filtering, finding and sorting go through the engine of the
 * shared filter-options form, which InitVars creates, so Form_Load must run before any of them.
 * Opening a row hands its key and related list to the text or picture window chosen by column 5,
 * then hides this window. Field pairs such as msTopic and msLastTopic keep the current and
 * previous topic, find, filter and related text.
 */
#include "helpviewer/frmHelp.h"

#include "helpviewer/core/helpglobals.h"
#include "helpviewer/core/modMainCleanup.h"
#include "helpviewer/core/modMainHelpDB.h"
#include "helpviewer/core/modMainSettings.h"
#include "helpviewer/frmOptions.h"
#include "helpviewer/frmPicture.h"
#include "helpviewer/frmRichTextBox.h"
#include "helpviewer/helpforms.h"
#include "helpviewer/helpkeys.h"
#include "helpviewer/helpsettings.h"
#include "helpviewer/modUtilPosViewer.h"

#include "grid/GridView.h"
#include "grid/core/modUtilSpread.h"
#include "grid/frmFilterOptions.h"
#include "services/defaultbutton.h"
#include "services/dropguards.h"
#include "services/core/CMessageHandler.h"
#include "services/core/mousepointer.h"
#include "services/core/vbkeys.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"
#include "wheelcontrol/Rotavex.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

// When Tag equals this, a related view given "-" takes its words from the picture window's Tag
// instead of the text window's.
const QString kListPictureSource = QStringLiteral("SRC:PIC");
// Captions for grid columns 1 to 5, in the same order as kFields, the recordset fields copied into
// those columns.
const QStringList kHeaders{QStringLiteral("Help Topic"), QStringLiteral("Key"), QStringLiteral("HelpID"),
    QStringLiteral("Related Topics"), QStringLiteral("Content Type")};
const QStringList kFields{QStringLiteral("HelpTopic"), QStringLiteral("HelpContentKey"), QStringLiteral("HelpID"),
    QStringLiteral("RelatedTopics"), QStringLiteral("ContentType")};

// Design places in twips.
constexpr double kGridLeft = 0, kGridTop = 360, kGridWidth = 6255, kGridHeight = 6480;
constexpr double kButtonTop = 6855, kButtonHeight = 360;
// Lowest window height in twips; Form_Resize keeps the buttons on the bottom edge at any height
// above it.
constexpr double kMinHeight = 2800;

}  // namespace

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window), m_spr(5)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Lexovia"));
    // There is no maximize button, matching the fixed width set at the end of the constructor.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    setFont(f);
    // On the application, so that the boxes of every window of the viewer answer drags as
    // Quorvane's do; they go with the list window, the viewer's main one.
    dropguards::install(this);

    cmdFilter = button(
        "cmdFilter", QStringLiteral("Filter"), QStringLiteral("Show only this help topic"), 0, 0, 690, 360, 11.25);
    txtFilter = new QLineEdit(this);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    // The two boxes stand in the row of the buttons beside them, inside the window's top.
    services::placeTwips(txtFilter, 675, 0, 2415, 360);
    cmdFind = button("cmdFind", QStringLiteral("Find"), QStringLiteral("Find help topic"), 3180, 0, 630, 360, 11.25);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    services::placeTwips(txtFind, 3795, 0, 2460, 360);

    m_spr.setObjectName(QStringLiteral("sprHelp"));
    // Row 0 is the header row; cell (0, 0) is later used by WriteRowCount for the row count.
    for (int c = 1; c <= 5; ++c)
        m_spr.SetText(c, 0, kHeaders.at(c - 1));
    m_spr.setOperationMode(GridModel::Single);
    // The design content, until the first load that succeeds.
    m_spr.setMaxRows(1);
    m_spr.SetText(1, 1, QStringLiteral("This is some sample TEXT."));
    sprHelp = new GridView(m_spr, this);
    sprHelp->setObjectName(QStringLiteral("sprHelp"));
    services::placeTwips(sprHelp, kGridLeft, kGridTop, kGridWidth, kGridHeight);
    // Column 1 takes the grid's width less 1000 twips, converted by the view into column units;
    // the four other columns get 12 each.
    m_spr.setColWidth(1, sprHelp->twipsToColWidth(kGridWidth - 1000));
    for (int c = 2; c <= 5; ++c)
        m_spr.setColWidth(c, 12);

    cmdDisplay = button("cmdDisplay", QStringLiteral("&Display"), QStringLiteral("Open selected topic"), 0, kButtonTop,
        1095, kButtonHeight, 12);
    cmdShowAll = button(
        "cmdShowAll", QStringLiteral("&All"), QStringLiteral("Show all topics"), 1110, kButtonTop, 1095, 360, 11.25);
    cmdRelatedTopics = button("cmdRelatedTopics", QStringLiteral("&Related"), QStringLiteral("Show all related topics"),
        2220, kButtonTop, 1095, kButtonHeight, 12);
    cmdOptions = button("cmdOptions", QStringLiteral("&Options"), QStringLiteral("Change help options"), 3855,
        kButtonTop, 1035, kButtonHeight, 12);
    // It ends with the window, not a pixel past it.
    cmdClose = button(
        "cmdClose", QStringLiteral("&Close"), QStringLiteral("Close Help"), 5235, kButtonTop, 1020, kButtonHeight, 12);

    timKeyDown = new QTimer(this);
    timKeyDown->setObjectName(QStringLiteral("timKeyDown"));
    // Form_KeyDown sets m_bKeyRepeat and starts this timer after a key it acts on. Until the tick
    // clears the flag, further keys are refused.
    connect(timKeyDown, &QTimer::timeout, this, [this] {
        timKeyDown->stop();
        m_bKeyRepeat = false;
    });

    rvHelp = new Rotavex(this);
    rvHelp->setObjectName(QStringLiteral("rvHelp"));
    // Only wheel turns over the grid are acted on; rvHelp_WheelRotate checks the widget under the
    // pointer.
    rvHelp->registerControl(sprHelp);
    connect(rvHelp, &Rotavex::WheelRotate, this,
        [this](qint16 amount, int, int, int, QWidget* over) { rvHelp_WheelRotate(amount, over); });

    mnuRelatedTopics = new QMenu(this);
    mnuRelatedTopics->setObjectName(QStringLiteral("mnuRelatedTopics"));
    // These two fixed items are indexes 0 and 1, which mnuRelatedTopicsItem_Click maps to Show All
    // and to the current row's related list. Related words are added from index 2.
    const QStringList fixed{QStringLiteral("All Topics"), QStringLiteral("All Related")};
    for (int i = 0; i < fixed.size(); ++i) {
        QAction* a = mnuRelatedTopics->addAction(fixed.at(i));
        a->setObjectName(QStringLiteral("mnuRelatedTopicsItem(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnuRelatedTopicsItem_Click(i); });
    }
    // The words' items go once the popup has closed and its choice has run.
    connect(mnuRelatedTopics, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            const QList<QAction*> items = mnuRelatedTopics->actions();
            // From index 2 on, so the two fixed items stay; deleteLater keeps each action alive
            // until control returns to the event loop.
            for (int i = 2; i < items.size(); ++i) {
                mnuRelatedTopics->removeAction(items.at(i));
                items.at(i)->deleteLater();
            }
        });
    });

    connect(cmdFilter, &QPushButton::clicked, this, &frmHelp::cmdFilter_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmHelp::cmdFind_Click);
    // Return in either box runs the same slot as the button beside it.
    connect(txtFilter, &QLineEdit::returnPressed, this, &frmHelp::cmdFilter_Click);
    connect(txtFind, &QLineEdit::returnPressed, this, &frmHelp::cmdFind_Click);
    connect(cmdDisplay, &QPushButton::clicked, this, &frmHelp::cmdDisplay_Click);
    connect(cmdShowAll, &QPushButton::clicked, this, &frmHelp::cmdShowAll_Click);
    connect(cmdRelatedTopics, &QPushButton::clicked, this, &frmHelp::ShowRelatedOfCurrentRow);
    connect(cmdOptions, &QPushButton::clicked, this, &frmHelp::cmdOptions_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmHelp::cmdClose_Click);
    connect(sprHelp, &GridView::Click, this, &frmHelp::sprHelp_Click);
    connect(sprHelp, &GridView::DblClick, this, &frmHelp::sprHelp_DblClick);
    connect(sprHelp, &GridView::RightClick, this, &frmHelp::sprHelp_RightClick);
    connect(sprHelp, &GridView::KeyDown, this, &frmHelp::sprHelp_KeyDown);
    connect(sprHelp, &GridView::LetterTyped, this, &frmHelp::sprHelp_LetterTyped);

    // The callback's result says whether the key was used; Form_KeyDown returns false while a key
    // repeat is being held back.
    m_keys = new helpkeys::KeyPreview(*this, [this](int code, int shift) { return Form_KeyDown(code, shift); });
    // Return in the Find and Filter boxes and in the grid has its own work; elsewhere it
    // presses the button that has the keyboard.
    services::setDefaultButton(*this);
    // Lets eventFilter see the Find box's focus events.
    txtFind->installEventFilter(this);

    setMinimumHeight(services::pixelsY(kMinHeight));
    setFixedWidth(services::pixelsX(kGridLeft + kGridWidth));
    // Starts 7215 twips tall, which puts the buttons at the design's kButtonTop.
    resize(width(), services::pixelsY(7215));
}

frmHelp::~frmHelp() = default;

// Copies the window's Arial font at the given point size, so a button differs from the window only
// in size. Positions are in twips.
QPushButton* frmHelp::button(const char* name, const QString& caption, const QString& tip, double left, double top,
    double width, double height, double pointSize)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    QFont f = font();
    f.setPointSizeF(pointSize);
    b->setFont(f);
    services::placeTwips(b, left, top, width, height);
    return b;
}

// Splits on ";" and drops only one trailing empty part. For example, "A;B;" gives A and B, "A;;B"
// keeps the empty middle word, and "" gives no words.
QStringList frmHelp::relatedWords(const QString& related)
{
    QStringList words = related.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (!words.isEmpty() && words.last().isEmpty())
        words.removeLast();
    return words;
}

// InitVars must come first because it creates the filter form and hides the grid. The last-value
// fields start equal to the current ones. msTopic takes row 1's topic. m_bLoaded is set last, so
// changeEvent saves the position only once loading is done.
void frmHelp::Form_Load()
{
    InitVars();
    // Any other setting value hides columns 2 to 5, since InitVars has just cleared
    // m_bShowAllCols.
    if (modMain::sHelpValue(modMain::helpkey::COL) == QLatin1String("ALL"))
        m_bShowAllCols = true;
    else
        ShowHideColumns();
    LoadHelpTopics();
    msFind = msLastFind = txtFind->text();
    msFilter = msLastFilter = txtFilter->text();
    msTopic = msLastTopic = m_spr.GetText(1, 1);
    m_bLoaded = true;
}

void frmHelp::InitVars()
{
    msTopic.clear();
    msLastTopic.clear();
    msRelated.clear();
    msLastRelated.clear();
    msFind.clear();
    msLastFind.clear();
    msFilter.clear();
    msLastFilter.clear();
    mbFoundTopic = true;
    m_bShowAllCols = false;
    sprHelp->hide();
    // Any earlier filter form is deleted first; the QPointer becomes null once its form is
    // destroyed, and deleting null does nothing.
    delete g_frmHelpSortForm.data();
    g_frmHelpSortForm = new frmFilterOptions(this);
    g_frmHelpSortForm->InitData(this, &m_spr, 1);
    helpforms::forgetText();
    helpforms::forgetPicture();
    modUtilPos::RestoreOrSaveFormPosition(*this, QString());
}

// Copies every record into the grid only when the help database initializes and the source opens.
// Otherwise the grid keeps what it had, which is the sample row on a first failure. Closing the
// database, restoring the pointer and rewriting the row count happen in every case.
void frmHelp::LoadHelpTopics()
{
    if (modMain::bInitializeHelpDB()) {
        const QString source = QStringLiteral("frmHelp.LoadHelpTopics");
        if (!modMain::bOpenHelpSource(false, source)) {
            msgHandler().LogMessage(QStringLiteral("Error loading help topics [") + source
                + (gbUseXML ? QStringLiteral(":XML]") : QStringLiteral(":MDB]")));
        } else {
            const HelpRecordset& rs = *gAdoRS->mRS;
            // A negative record count is treated as no rows.
            const int rows = std::max(rs.RecordCount(), 0);
            std::array<int, 5> at{};
            for (int c = 0; c < 5; ++c)
                at[std::size_t(c)] = rs.fieldIndex(kFields.at(c));
            // The whole table goes into the grid as one change: a long list shows at once.
            std::vector<QString> cells(std::size_t(rows) * 5);
            for (int r = 0; r < rows; ++r) {
                const QStringList& row = rs.rows().at(r);
                for (int c = 0; c < 5; ++c) {
                    const int i = at[std::size_t(c)];
                    if (i >= 0 && i < row.size())
                        cells[std::size_t(r) * 5 + std::size_t(c)] = row.at(i);
                }
            }
            m_spr.model().setRows(std::move(cells), rows);
        }
    }
    modMain::CloseHelpDB();
    services::restoreDefaultPointer();
    WriteRowCount();
}

void frmHelp::ShowHideColumns()
{
    // The topic column is never hidden; F12 toggles only columns 2 to 5.
    m_spr.setColHidden(1, false);
    for (int c = 2; c <= 5; ++c)
        m_spr.setColHidden(c, !m_bShowAllCols);
}

void frmHelp::ToggleShowAllColumns()
{
    m_bShowAllCols = !m_bShowAllCols;
    ShowHideColumns();
}

void frmHelp::WriteRowCount() { m_spr.SetText(0, 0, QString::number(m_spr.MaxRows())); }

void frmHelp::FocusGrid()
{
    // Fails quietly while a modal window is open, or while the grid is hidden.
    if (!sprHelp->isHidden())
        sprHelp->setFocus();
}

// Selects msTopic's row in column 1. When asked, it then scrolls so that row sits five rows below
// the top: active row 12 gives top row 7, and active row 3 gives top row 1.
void frmHelp::SelectCurrentTopic(bool bScrollDown)
{
    modUtilSpread::bFindAndSelectInSpread(m_spr, 1, msTopic, 1, true, true, true);
    if (bScrollDown)
        m_spr.setTopRow(std::max(m_spr.ActiveRow() - 5, 1));
}

bool frmHelp::RefreshForm()
{
    LoadHelpTopics();
    update();
    SelectCurrentTopic(true);
    // Always reports success; callers ignore the load outcome.
    return true;
}

// Reloads the full list first, so the related filter applies to all topics and not to what an
// earlier filter left. Given "-", the words come from whichever content window was showing, and
// Tag is cleared after that one use. An empty related text applies no filter and leaves the whole
// list. Without a known topic, the first row is selected and its topic becomes current.
void frmHelp::ExternalRelatedTopics(bool bExactFilter, QString sRelated)
{
    RefreshForm();
    msLastRelated = msRelated;
    if (sRelated != QLatin1String("-")) {
        msRelated = sRelated;
    } else if (Tag == kListPictureSource) {
        frmPicture* pic = helpforms::pictureIfLoaded();
        msRelated = pic ? pic->Tag : QString();
    } else {
        frmRichTextBox* text = helpforms::textIfLoaded();
        msRelated = text ? text->Tag : QString();
    }
    Tag.clear();
    if (frmPicture* pic = helpforms::pictureIfLoaded())
        pic->hide();
    if (frmRichTextBox* text = helpforms::textIfLoaded())
        text->hide();

    FilterEngine& tool = g_frmHelpSortForm->engine();
    // The engine filters on column 4, the related topics; exactness comes from the caller.
    tool.SetCurColAndRow(0, 4);
    // The search text is set only when it differs, so an unchanged text does not reset the
    // engine's state.
    if (tool.searchText() != msRelated)
        tool.setSearchText(msRelated);
    tool.m_bShowMsgs = true;
    tool.m_bExactFilter = bExactFilter;
    if (!tool.searchText().isEmpty())
        tool.cmdFilter_Click();
    // Keeps the active row but moves the active cell to the topic column.
    m_spr.SetActiveCell(1, m_spr.ActiveRow());
    FocusGrid();
    msLastRelated = msRelated;
    if (!msTopic.isEmpty()) {
        SelectCurrentTopic(true);
        msLastTopic = msTopic;
    } else {
        modUtilSpread::SelectSprRow(m_spr, 1, -1, false);
        msTopic = msLastTopic = m_spr.GetText(1, 1);
    }
    WriteRowCount();
}

// Reloading drops every filter, since filters only accumulate until a reload. bVisible sets the
// grid's visibility, and InitVars leaves the grid hidden until this runs.
void frmHelp::ShowAll(bool bVisible)
{
    // Every topic is back: no filter is in force, so the box shows none.
    txtFilter->clear();
    msLastFilter = msFilter;
    msFilter.clear();
    sprHelp->setVisible(bVisible);
    RefreshForm();
    if (frmPicture* pic = helpforms::pictureIfLoaded())
        pic->hide();
    if (frmRichTextBox* text = helpforms::textIfLoaded())
        text->hide();
    FocusGrid();
    SelectCurrentTopic(false);
    if (!msTopic.isEmpty())
        msLastTopic = msTopic;
    msRelated.clear();
}

// sRelated is taken by value, so msLastRelated is copied before ExternalRelatedTopics overwrites
// it.
void frmHelp::RunBack() { ExternalRelatedTopics(false, msLastRelated); }

void frmHelp::RunFind(const QString& sFind)
{
    // An empty argument repeats the last find text.
    if (!sFind.isEmpty())
        msFind = sFind;
    txtFind->setText(msFind);
    FindTopic(true);
}

// Searches the topic column first, with messages. If that fails, it searches the related column
// once more from the same start row, quietly and as a fresh search. m_nFindStartRow changes only
// on the second pass or on an empty text: a related hit at row 8 makes the next related search
// start at row 9, and a miss returns it to row 1.
void frmHelp::FindTopic(bool bExact)
{
    mbFoundTopic = true;
    FilterEngine& tool = g_frmHelpSortForm->engine();
    tool.SetCurColAndRow(m_nFindStartRow, 1);
    // Only a changed text starts afresh, so Find again steps to the next topic.
    if (tool.searchText() != txtFind->text())
        tool.setSearchText(txtFind->text());
    tool.m_bShowMsgs = true;
    tool.m_bExactFind = bExact;
    // Cleared so an earlier result cannot count when the text is empty and no search runs.
    tool.m_bFound = false;
    if (!tool.searchText().isEmpty())
        tool.cmdFind_Click();
    if (tool.m_bFound) {
        FocusGrid();
    } else if (tool.searchText().isEmpty()) {
        mbFoundTopic = false;
        m_nFindStartRow = 1;
    } else {
        // Then the related lists, silently.
        tool.SetCurColAndRow(m_nFindStartRow, 4);
        tool.setVirginSearch(true);
        tool.m_bShowMsgs = false;
        tool.cmdFind_Click();
        // Messages are turned back on so the next caller that does not set them gets them.
        tool.m_bShowMsgs = true;
        if (tool.m_bFound) {
            mbFoundTopic = true;
            m_nFindStartRow = tool.GetUseCurrentRow() + 1;
        } else {
            mbFoundTopic = false;
            m_nFindStartRow = 1;
        }
    }
    m_spr.SetActiveCell(1, m_spr.ActiveRow());
    msLastFind = msFind;
    msFind = txtFind->text();
}

void frmHelp::cmdFilter_Click()
{
    FilterEngine& tool = g_frmHelpSortForm->engine();
    tool.SetCurColAndRow(0, 1);
    if (tool.searchText() != txtFilter->text())
        tool.setSearchText(txtFilter->text());
    tool.m_bShowMsgs = true;
    // The topic filter is never exact; only related views can ask for an exact match.
    tool.m_bExactFilter = false;
    // The rows left by the last filter are filtered again: filters add up until a reload.
    if (!tool.searchText().isEmpty())
        tool.cmdFilter_Click();
    m_spr.SetActiveCell(1, m_spr.ActiveRow());
    FocusGrid();
    msLastFilter = msFilter;
    msFilter = txtFilter->text();
    SelectCurrentTopic(false);
    WriteRowCount();
}

void frmHelp::cmdShowAll_Click()
{
    msRelated.clear();
    msLastRelated.clear();
    ShowAll(true);
}

// Uses the related text in column 4 of the active row.
void frmHelp::ShowRelatedOfCurrentRow() { ExternalRelatedTopics(false, m_spr.GetText(4, m_spr.ActiveRow())); }

void frmHelp::cmdDisplay_Click()
{
    // A grid's active cell is never above its first row: with none chosen (a related view
    // without the current topic) the first row is the active one. An empty list opens
    // nothing; row 0 would sort.
    int row = m_spr.ActiveRow();
    if (row < 1)
        row = 1;
    if (row > m_spr.MaxRows())
        return;
    // Opens the row the way a double-click would, in column 1 at the least.
    sprHelp_DblClick(std::max(m_spr.ActiveCol(), 1), row);
}

void frmHelp::cmdOptions_Click()
{
    frmOptions options(this);
    // Nothing is reloaded afterwards; changed options take effect only where later code reads
    // them.
    modPrompt::showModal(options);
}

void frmHelp::cmdClose_Click()
{
    // The list is hidden and its repaint flushed before the content windows close. Each one is
    // forgotten only after its close call. close() then reaches closeEvent and Form_Unload.
    hide();
    QCoreApplication::processEvents();
    if (frmRichTextBox* text = helpforms::textIfLoaded()) {
        text->close();
        helpforms::forgetText();
    }
    if (frmPicture* pic = helpforms::pictureIfLoaded()) {
        pic->close();
        helpforms::forgetPicture();
    }
    close();
}

void frmHelp::sprHelp_Click(int, int row)
{
    // A header click does not change the current topic.
    if (row < 1)
        return;
    msLastTopic = msTopic;
    msTopic = m_spr.GetText(1, row);
}

void frmHelp::sprHelp_DblClick(int col, int row)
{
    // On the header row, a double-click toggles the sort order of that column, then reselects the
    // current topic at its new place.
    if (row == 0) {
        FilterEngine& tool = g_frmHelpSortForm->engine();
        tool.SetCurFormAndSpr(this, &m_spr);
        tool.SetCurColAndRow(0, col);
        tool.ToggleSortOrder();
        tool.SortSprByRow();
        SelectCurrentTopic(false);
        return;
    }
    if (row < 1 || row > m_spr.MaxRows())
        return;
    // Column 5 picks the window: TXT loads from the database, RTF loads rich text, and PIC opens
    // the picture window. Any other type opens nothing. Each window receives the related list
    // (column 4) in Tag, which a later "-" related request reads, and the key from column 2.
    const QString type = m_spr.GetText(5, row);
    if (type == QLatin1String("TXT") || type == QLatin1String("RTF")) {
        frmRichTextBox& text = helpforms::text();
        text.SetHeaderText(m_spr.GetText(1, row));
        msTopic = m_spr.GetText(1, row);
        text.Tag = m_spr.GetText(4, row);
        text.ms_HelpContentKey = m_spr.GetText(2, row);
        if (type == QLatin1String("TXT"))
            text.bLoadFromDB();
        else
            text.bLoadFromRtf();
        // On a load error the list stays visible and nothing is shown.
        if (text.m_bErr)
            return;
        hide();
        if (helpsettings::bBoolSetting(helpsettings::kCenterText))
            modUtilPos::CenterFormInWorkArea(text, false, false, false, false);
        text.SetForeColor();
        text.show();
    } else if (type == QLatin1String("PIC")) {
        frmPicture& pic = helpforms::picture();
        msTopic = m_spr.GetText(1, row);
        pic.Tag = m_spr.GetText(4, row);
        pic.ms_HelpContentKey = m_spr.GetText(2, row);
        pic.bLoadFromPicture();
        if (pic.m_bErr)
            return;
        hide();
        if (helpsettings::bBoolSetting(helpsettings::kCenterPictures))
            modUtilPos::CenterFormInWorkArea(pic, false, false, false, false);
        pic.show();
    }
}

void frmHelp::sprHelp_RightClick(int col, int row, const QPoint& globalPos)
{
    if (row == 0) {
        // A header right-click opens the filter form for that column, aligned with the grid's left
        // edge on screen.
        g_frmHelpSortForm->ShowFilterForm(this, &m_spr, col, 0, sprHelp->mapToGlobal(QPoint(0, 0)).x());
        return;
    }
    if (row < 1 || row > m_spr.MaxRows())
        return;
    // Old word items are cleared here as well, in case the deferred removal from the last popup
    // has not run yet.
    QList<QAction*> items = mnuRelatedTopics->actions();
    for (int i = 2; i < items.size(); ++i) {
        mnuRelatedTopics->removeAction(items.at(i));
        items.at(i)->deleteLater();
    }
    const QStringList words = relatedWords(m_spr.GetText(4, row));
    for (int i = 0; i < words.size(); ++i) {
        // The word as it is: "&" in it is no shortcut mark.
        QString caption = words.at(i);
        QAction* a = mnuRelatedTopics->addAction(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
        a->setObjectName(QStringLiteral("mnuRelatedTopicsItem(%1)").arg(i + 2));
        // The action's data keeps the word without the doubled "&"; that is the text filtered on.
        a->setData(words.at(i));
        const int index = i + 2;
        connect(a, &QAction::triggered, this, [this, index] { mnuRelatedTopicsItem_Click(index); });
    }
    mnuRelatedTopics->popup(globalPos);
}

void frmHelp::mnuRelatedTopicsItem_Click(int index)
{
    if (index == 0) {
        cmdShowAll_Click();
        return;
    }
    if (index == 1) {
        ShowRelatedOfCurrentRow();
        return;
    }
    const QList<QAction*> items = mnuRelatedTopics->actions();
    // An index past the menu's current items does nothing.
    if (index < items.size())
        ExternalRelatedTopics(false, items.at(index)->data().toString());
}

void frmHelp::sprHelp_KeyDown(int keyCode, int shift)
{
    // Ctrl or Alt alone blocks the key, but with Shift added it passes: Ctrl+Shift+Return still
    // opens the row.
    const bool ctrlOrAlt = shift & (vbkeys::vbCtrlMask | vbkeys::vbAltMask);
    if (ctrlOrAlt && !(shift & vbkeys::vbShiftMask))
        return;
    if (keyCode == vbkeys::vbKeyReturn)
        sprHelp_DblClick(1, m_spr.ActiveRow());
}

void frmHelp::sprHelp_LetterTyped(QChar letter)
{
    // The key's own text decides, so a letter typed on any keyboard layout finds its row.
    const int active = m_spr.ActiveRow();
    // The search starts after the active row and wraps to row 1 at the end. With 20 rows and row
    // 20 active, it starts at 1. A search that finds nothing returns 0, and the second call
    // retries from row 1.
    const int start = active >= m_spr.MaxRows() ? 1 : active + 1;
    int row = modUtilSpread::nFindFirstCharacterAndSelectInSpread(m_spr, 1, QString(letter), start, true);
    if (row == 0)
        row = modUtilSpread::nFindFirstCharacterAndSelectInSpread(m_spr, 1, QString(letter), 1, true);
    // Going through sprHelp_Click makes the found row the current topic.
    if (row > 0)
        sprHelp_Click(1, row);
}

void frmHelp::rvHelp_WheelRotate(qint16 iRotationAmount, QWidget* hWndRotatingOver)
{
    if (hWndRotatingOver != sprHelp || m_spr.MaxRows() <= 0)
        return;
    // The grid keeps its top row between the first row and the one that shows its last row
    // whole at the bottom.
    m_spr.setTopRow(m_spr.TopRow() - iRotationAmount);
}

bool frmHelp::Form_KeyDown(int keyCode, int shift)
{
    // While the repeat flag is set, every key is refused and reported as not taken.
    if (m_bKeyRepeat)
        return false;
    bool taken = false;
    if (keyCode == vbkeys::vbKeyF12) {
        ToggleShowAllColumns();
        taken = true;
    } else {
        taken = helpkeys::bWindowKey(*this, keyCode, shift);
    }
    // A held key acts once per tick of the timer.
    if (taken) {
        m_bKeyRepeat = true;
        timKeyDown->start(1);
    }
    return taken;
}

void frmHelp::Form_Resize()
{
    // The flag stops a nested call while the buttons and grid are being moved.
    if (m_bResizing)
        return;
    m_bResizing = true;
    const int buttonHeight = services::pixelsY(kButtonHeight);
    const int top = height() - buttonHeight;
    for (QPushButton* b : {cmdDisplay, cmdShowAll, cmdRelatedTopics, cmdOptions, cmdClose})
        b->move(b->x(), top);
    const int gridTop = services::pixelsY(kGridTop);
    // The grid runs from its fixed top to 15 twips above the buttons. Its height never goes below
    // zero when the window is very short.
    sprHelp->setGeometry(sprHelp->x(), gridTop, sprHelp->width(), std::max(top - gridTop - services::pixelsY(15), 0));
    m_bResizing = false;
}

void frmHelp::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmHelp::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The position is saved whenever the window stops being active, but only after loading and
    // while it is visible.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && m_bLoaded && isVisible())
        modUtilPos::SaveFormPosition(*this, QString());
}

bool frmHelp::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the Find box selects its text, so typing replaces it.
    if (watched == txtFind && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtFind, &QLineEdit::selectAll);
    return QWidget::eventFilter(watched, event);
}

void frmHelp::Form_Unload()
{
    modUtilPos::SaveFormPosition(*this, QString());
    // Deleting through the QPointer is harmless if the form is already gone, since it is then
    // null.
    delete g_frmHelpSortForm.data();
    modMain::CleanupViewer(QStringLiteral("frmHelp.Unload"));
}

void frmHelp::closeEvent(QCloseEvent* event)
{
    // Closing is never refused; the unload work always runs.
    event->accept();
    Form_Unload();
}
