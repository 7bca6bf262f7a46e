/*
 * Builds the list window: an eight-column grid (Use, Name, Tooltip, Main Menu, Sub-Menu, Sep,
 * Order, Script File Location), a toolbar of square buttons placed in twips along the top edge, a
 * small delete button laid over the grid, and a wheel helper for scrolling. The constructor
 * creates and wires every control and then runs Form_Load, which binds the filter dialog, empties
 * the grid and restores the shared window placement. InitForm, called afterwards, switches between
 * script and menu mode by relabelling columns, hiding buttons and sizing the grid. Resizing,
 * losing activation and closing save the placement only while mbKeepsPlacement is set, and closing
 * asks first if the grid has unsaved changes.
 */
#include "commands/frmScriptCommandsList.h"

#include "commands/ScriptMasterList.h"
#include "commands/core/MenuFragment.h"
#include "commands/core/ScriptList.h"
#include "commands/core/ScriptMaster.h"
#include "commands/core/ScriptScan.h"
#include "grid/GridView.h"
#include "grid/core/modUtilSpread.h"
#include "grid/frmFilterOptions.h"
#include "commands/scriptlistform.h"
#include "commands/scriptlists.h"

#include "iconviews/picturefile.h"
#include "services/defaultbutton.h"
#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/mousepointer.h"
#include "services/core/vbruntime.h"
#include "services/drawnart.h"
#include "services/filetextbox.h"
#include "services/modFrmMainPaths.h"
#include "services/modHelp.h"
#include "services/modPrompt.h"
#include "services/modUtilPos.h"
#include "services/twipsgeometry.h"

#include "wheelcontrol/Rotavex.h"

#include "platform/fileops.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyledItemDelegate>

using namespace scriptlist;

using namespace scriptlistform;

namespace {

// Sizes in twips: each toolbar button is a kButton square at the top edge, so the grid starts
// directly below the toolbar because kGridTop equals kButton.
constexpr double kButton = 435;
constexpr double kGridLeft = 30;
constexpr double kGridTop = 435;

// Sep and Order are never typed into, and the Sep check box is not toggled by the view:
// their clicks change the whole sub-menu group.
class NoEditDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Returning no editor means the view never opens a text editor in these columns.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

protected:
    // Returning false leaves the view's default handling undone, so the Sep check box changes only
    // through code such as ToggleSeparator.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override
    {
        return false;
    }
};

// The toolbar's pictures are files of the program picture folder, drawn by the artwork
// tool; a missing one leaves its button the letter it stands for.
void showPicture(QPushButton* button, const QString& fileName, const QString& letter)
{
    // The path is the picture folder joined with a backslash; a failed read leaves the button
    // showing only its letter.
    const plat::Result<QImage> pic
        = iconviews::readPictureFile(iconviews::appPicsFolder() + QLatin1Char('\\') + fileName);
    if (!pic) {
        button->setText(letter);
        return;
    }
    button->setIcon(QIcon(QPixmap::fromImage(pic.value())));
    // The icon is shown at the picture's own size, with no scaling.
    button->setIconSize(pic.value().size());
}

}  // namespace

frmScriptCommandsList::frmScriptCommandsList(QWidget* parent) : QWidget(parent, Qt::Window), m_spr(kColumns)
{
    setObjectName(kForm);
    setAttribute(Qt::WA_DeleteOnClose);
    m_spr.setObjectName(QStringLiteral("sprCmds"));
    const QStringList headers{QStringLiteral("Use"), QStringLiteral("Name"), QStringLiteral("Tooltip or Description"),
        QStringLiteral("Main Menu"), QStringLiteral("Sub-Menu"), QStringLiteral("Sep"), QStringLiteral("Order"),
        QStringLiteral("Script File Location") + QString(34, QLatin1Char(' ')) + QLatin1Char('.')};
    // One width per column, indexed c - 1 because grid columns are numbered from 1 and row 0 holds
    // the headers; headers must likewise list kColumns names in column order.
    const double widths[kColumns] = {3.12, 18.25, 14.37, 8.75, 13.37, 3.12, 4.25, 27.87};
    for (int c = 1; c <= kColumns; ++c) {
        m_spr.SetText(c, 0, headers.at(c - 1));
        m_spr.setColWidth(c, widths[c - 1]);
    }
    // Use and Sep show check boxes instead of text.
    m_spr.model().setColCheckBox(colUse, true);
    m_spr.model().setColCheckBox(colSep, true);

    // The third argument is the button's left edge in twips.
    cmdSaveList = toolButton("cmdSaveList", QString(), 45);
    cmdSaveList->setIcon(art::buttonPicture(art::ButtonPicture::Save, 24));
    cmdClear = toolButton("cmdClear", QStringLiteral("Clear List"), 495);
    showPicture(cmdClear, QStringLiteral("ListClear.ico"), QStringLiteral("C"));
    cmdLoadListFromFile = toolButton("cmdLoadListFromFile", QStringLiteral("Load List From File"), 1035);
    showPicture(cmdLoadListFromFile, QStringLiteral("ListLoadFile.ico"), QStringLiteral("L"));
    cmdScanForScripts = toolButton("cmdScanForScripts", QStringLiteral("Scan For Scripts"), 1485);
    showPicture(cmdScanForScripts, QStringLiteral("ListScan.ico"), QStringLiteral("S"));
    // This button sits at the same left edge as Scan For Scripts; InitForm shows exactly one of
    // the two.
    cmdLoadFromCommandList = toolButton("cmdLoadFromCommandList", QStringLiteral("Load From Command List"), 1485);
    showPicture(cmdLoadFromCommandList, QStringLiteral("ListLoadCommands.ico"), QStringLiteral("CL"));
    cmdTestMenuFragmentSort
        = toolButton("cmdTestMenuFragmentSort", QStringLiteral("Test Sort for Menu Fragment"), 2025);
    showPicture(cmdTestMenuFragmentSort, QStringLiteral("ListTestSort.ico"), QStringLiteral("T"));
    cmdWriteMenuFragment = toolButton("cmdWriteMenuFragment", QStringLiteral("Write Menu Fragment"), 2475);
    showPicture(cmdWriteMenuFragment, QStringLiteral("ListWriteMenu.ico"), QStringLiteral("M"));
    cmdWriteToCommandList = toolButton("cmdWriteToCommandList", QStringLiteral("Write To Command List"), 3015);
    showPicture(cmdWriteToCommandList, QStringLiteral("ListWriteCommands.ico"), QStringLiteral("W"));
    cmdHelp = toolButton("cmdHelp", QStringLiteral("Script Commands List Help"), 3555);
    cmdHelp->setIcon(art::helpBadge());
    // In menu mode InitForm shifts Help and Close left to close the gap left by the hidden Write
    // To Command List button.
    cmdClose = toolButton("cmdClose", QStringLiteral("Close"), 4005);
    cmdClose->setIcon(art::buttonPicture(art::ButtonPicture::Close, 24));

    sprCmds = new GridView(m_spr, this);
    sprCmds->setObjectName(QStringLiteral("sprCmds"));
    // The cells are the fields of the list files' lines.
    filetext::guardEditors(*sprCmds);
    // And the names and paths of a menu fragment's lines: a menu, a sub menu, an item's label (a
    // script's name stands for a missing description; in a menu list column 2 is a command),
    // and a script's path, the item's command.
    m_spr.model().setEntryRule([this](int col, const QString& text) {
        // An empty refusal accepts the text. Name is checked only in script mode; mbScript is read
        // at each entry, so the rule follows the mode InitForm sets after construction.
        const bool written = col == colDescription || col == colMainMenu || col == colSubMenu
            || col == colScriptPath || (col == colName && mbScript);
        return written ? menufragment::cellRefusal(col, text) : QString();
    });
    // One delegate serves both columns and belongs to the grid. setItemDelegateForColumn counts
    // columns from 0, hence the - 1.
    auto* noEdit = new NoEditDelegate(sprCmds);
    sprCmds->setItemDelegateForColumn(colSep - 1, noEdit);
    sprCmds->setItemDelegateForColumn(colOrder - 1, noEdit);
    // Initial grid size: 10710 - 60 = 10650 twips wide and 9000 - 435 = 8565 high, matching the
    // 10710 by 9000 form that Form_Load sets; SetDimensions later fits the grid to the real
    // window.
    services::placeTwips(sprCmds, kGridLeft, kGridTop, 10710 - 2 * kGridLeft, 9000 - kGridTop);

    cmdDeleteCmd = new QPushButton(QStringLiteral("X"), this);
    cmdDeleteCmd->setObjectName(QStringLiteral("cmdDeleteCmd"));
    cmdDeleteCmd->setToolTip(QStringLiteral("Delete Command"));
    QFont bold = cmdDeleteCmd->font();
    bold.setBold(true);
    cmdDeleteCmd->setFont(bold);
    // The delete button never takes keyboard focus, so the grid keeps its active cell when the
    // button is clicked.
    cmdDeleteCmd->setFocusPolicy(Qt::NoFocus);

    connect(cmdSaveList, &QPushButton::clicked, this, &frmScriptCommandsList::cmdSaveList_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmScriptCommandsList::cmdClear_Click);
    connect(cmdLoadListFromFile, &QPushButton::clicked, this, &frmScriptCommandsList::cmdLoadListFromFile_Click);
    connect(cmdScanForScripts, &QPushButton::clicked, this, &frmScriptCommandsList::cmdScanForScripts_Click);
    connect(cmdLoadFromCommandList, &QPushButton::clicked, this, &frmScriptCommandsList::cmdLoadFromCommandList_Click);
    connect(
        cmdTestMenuFragmentSort, &QPushButton::clicked, this, &frmScriptCommandsList::cmdTestMenuFragmentSort_Click);
    connect(cmdWriteMenuFragment, &QPushButton::clicked, this, &frmScriptCommandsList::cmdWriteMenuFragment_Click);
    connect(cmdWriteToCommandList, &QPushButton::clicked, this, &frmScriptCommandsList::cmdWriteToCommandList_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmScriptCommandsList::cmdHelp_Click);
    // Close goes through close(), so the unsaved-list question in closeEvent applies to it too.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdDeleteCmd, &QPushButton::clicked, this, &frmScriptCommandsList::cmdDeleteCmd_Click);
    connect(sprCmds, &GridView::Click, this, &frmScriptCommandsList::sprCmds_Click);
    connect(sprCmds, &GridView::DblClick, this, [this](int col, int row) {
        // Double-clicking a header (row 0) sorts by that column; on a data row it acts like a
        // single click.
        if (row == 0)
            headerSort(col);
        else
            sprCmds_Click(col, row);
    });
    connect(sprCmds, &GridView::RightClick, this,
        [this](int col, int row, const QPoint&) { sprCmds_RightClick(col, row); });
    connect(sprCmds, &GridView::KeyDown, this, [this](int keyCode, int) {
        // Key code 32 is Space. On a Sep cell of a data row it toggles the separator, because the
        // delegate stops the view from toggling it.
        if (keyCode == 32 && m_spr.ActiveCol() == colSep && m_spr.ActiveRow() >= 1)
            ToggleSeparator(m_spr.ActiveRow());
    });
    // Header sections count rows from 0 and grid rows from 1, so a click selects the clicked row
    // from column 1 onward.
    connect(sprCmds->verticalHeader(), &QHeaderView::sectionClicked, this,
        [this](int section) { SelectRowCells(section + 1, section + 1, 1); });

    rvCmds = new Rotavex(this);
    rvCmds->setObjectName(QStringLiteral("rvCmds"));
    rvCmds->registerControl(sprCmds);
    connect(rvCmds, &Rotavex::WheelRotate, this, [this](qint16 amount, int, int, int, QWidget* over) {
        // Wheel turns over other controls, or over an empty grid, are ignored. A positive amount
        // moves the top row up: for example, amount 3 at top row 10 gives row 7.
        if (over != sprCmds || m_spr.MaxRows() < 1)
            return;
        // The grid keeps its top row within reach.
        m_spr.setTopRow(m_spr.TopRow() - amount);
    });
    services::setDefaultButton(*this);

    // Form_Load runs last because it places cmdDeleteCmd relative to the grid's position.
    Form_Load();
}

frmScriptCommandsList::~frmScriptCommandsList() = default;

QPushButton* frmScriptCommandsList::toolButton(const char* name, const QString& tip, double left)
{
    auto* b = new QPushButton(this);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::TabFocus);
    // TabFocus lets keyboard users reach the button, while a mouse click does not take focus from
    // the grid.
    services::placeTwips(b, left, 0, kButton, kButton);
    return b;
}

void frmScriptCommandsList::Form_Load()
{
    // While mbLoading is set, resizeEvent and changeEvent do not save the placement, so the moves
    // made below are not written back.
    mbLoading = true;
    mfrmFilterOptions = new frmFilterOptions(this);
    mfrmFilterOptions->InitData(this, &m_spr, 1);
    m_spr.model().removeAllRows();
    // Cell (0,0), the corner cell, shows the number of rows.
    writeRowCount();
    // The delete button is raised above the grid, one pixel below its top edge, 930 twips from the
    // left.
    cmdDeleteCmd->setGeometry(services::pixelsX(930), sprCmds->y() + 1, services::pixelsX(285), services::pixelsY(270));
    cmdDeleteCmd->raise();

    modUtilPos::moveForm(*this, 3270, 1000, 10710, 9000);
    // On the first run ("Virgin" missing or "1") the form is centred and saved, and the flag is
    // set to "0" so later runs restore the saved position. If reading that position fails, the
    // error is reported and the form stays where moveForm put it.
    if (ini(QStringLiteral("Virgin"), QStringLiteral("1")) == QLatin1String("1")) {
        modUtilPos::CenterFormInWorkArea(*this);
        modUtilPos::SaveFormPosition(*this, kForm);
        modIniUtil::WriteToIni(QStringLiteral("Virgin"), QStringLiteral("0"), kScripts);
    } else if (const plat::Status s = modUtilPos::GetFormPosition(*this, kForm, true); !s) {
        msgHandler().ErrorHandler(s.error(), loc("Form_Load"));
    }
    mbLoading = false;
}

void frmScriptCommandsList::InitForm(bool bScript)
{
    mbScript = bScript;
    if (bScript) {
        cmdSaveList->setToolTip(
            QStringLiteral("Save Layout To ") + ini(QStringLiteral("ScriptsFile"), QStringLiteral("scripts.qsc")));
        setWindowTitle(QStringLiteral("Script Commands List"));
        m_spr.setColHidden(colScriptPath, false);
    } else {
        cmdSaveList->setToolTip(QStringLiteral("Save Layout"));
        setWindowTitle(QStringLiteral("Menu Commands List"));
        // geometry().right() is the last pixel of a widget, so + 1 gives the first pixel after it:
        // Help sits 7 pixels past Write Menu Fragment, and Close 1 pixel past Help.
        cmdHelp->move(cmdWriteMenuFragment->geometry().right() + 1 + 7, cmdHelp->y());
        cmdClose->move(cmdHelp->geometry().right() + 1 + 1, cmdClose->y());
        m_spr.SetText(colName, 0, QStringLiteral("Command"));
        m_spr.SetText(colDescription, 0, QStringLiteral("Description"));
        m_spr.setColHidden(colScriptPath, true);
        // The menu columns take 5 extra width units each, since the path column is hidden in menu
        // mode.
        m_spr.setColWidth(colMainMenu, m_spr.ColWidth(colMainMenu) + 5);
        m_spr.setColWidth(colSubMenu, m_spr.ColWidth(colSubMenu) + 5);
    }
    cmdWriteToCommandList->setVisible(bScript);
    cmdScanForScripts->setVisible(bScript);
    cmdLoadFromCommandList->setVisible(!bScript);
    // The title is saved after the mode sets it, so setCaptionPath appends " - path" to the right
    // base title.
    msBaseTitle = windowTitle();
    SetDimensions();
}

void frmScriptCommandsList::SetDimensions()
{
    // The window's own size is its client area: no border or title bar to take off.
    const int w = std::max(width() - sprCmds->x() - 1, 0);
    const int h = std::max(height() - sprCmds->y(), 0);
    // The grid fills the space from its own position to the window's right and bottom edges, one
    // pixel short on the right, and never gets a negative size.
    sprCmds->resize(w, h);
    // The mode's widest column is set from the grid's width: a width of 10650 twips, for example,
    // gives 10650 / 310 ≈ 34.4 units.
    m_spr.setColWidth(mbScript ? colScriptPath : colName, services::twipsX(w) / 310.0);
    // Only the buttons visible in the current mode take part in tab focus.
    cmdWriteToCommandList->setFocusPolicy(mbScript ? Qt::TabFocus : Qt::NoFocus);
    cmdScanForScripts->setFocusPolicy(mbScript ? Qt::TabFocus : Qt::NoFocus);
    cmdLoadFromCommandList->setFocusPolicy(mbScript ? Qt::NoFocus : Qt::TabFocus);
}

void frmScriptCommandsList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A minimized window's size is skipped, so the grid keeps its layout and nothing is saved.
    if (isMinimized())
        return;
    SetDimensions();
    // The placement is saved only after loading, while visible, and for a window that keeps the
    // shared placement.
    if (!mbLoading && isVisible() && mbKeepsPlacement)
        modUtilPos::SaveFormPosition(*this, kForm);
}

void frmScriptCommandsList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Deactivation is one of the moments the placement is saved.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && !mbLoading && mbKeepsPlacement)
        modUtilPos::SaveFormPosition(*this, kForm);
}

void frmScriptCommandsList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape presses Clear as a click would, running Clear's handler.
        cmdClear->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmScriptCommandsList::closeEvent(QCloseEvent* event)
{
    // The question is about this list, also when the program's end asks it from the main
    // window: the box belongs to the list, and the desktop shows the two together.
    const modPrompt::AskingAbout about(this);
    // Declining the question ignores the event, which keeps the window open with its grid intact.
    if (m_spr.ChangeMade()
        && !ask(QStringLiteral("You have not saved the list!") + vb::vbCrLf + vb::vbCrLf
            + QStringLiteral("Do you really want to close this form?"))) {
        event->ignore();
        return;
    }
    // The filter dialog is deleted only when the close goes ahead.
    delete mfrmFilterOptions;
    mfrmFilterOptions = nullptr;
    if (mbKeepsPlacement)
        modUtilPos::SaveFormPosition(*this, kForm);
    // Each mode has its own global count of open windows; it is decremented here and never goes
    // below zero.
    qint16& count = mbScript ? g_iScriptListFormCount : g_iMenuListFormCount;
    if (count > 0)
        --count;
    // Because of WA_DeleteOnClose, accepting the close also deletes the window.
    event->accept();
}

void frmScriptCommandsList::writeRowCount() { m_spr.SetText(0, 0, QString::number(m_spr.MaxRows())); }

void frmScriptCommandsList::setCaptionPath(const QString& path)
{
    setWindowTitle(msBaseTitle + QStringLiteral(" - ") + path);
}

void frmScriptCommandsList::showGrid(bool on)
{
    // Hiding the grid disables the whole window; when shown again, the delete button is raised
    // back above the grid.
    setEnabled(on);
    sprCmds->setEnabled(on);
    sprCmds->setVisible(on);
    cmdDeleteCmd->setVisible(on);
    if (on)
        cmdDeleteCmd->raise();
}
