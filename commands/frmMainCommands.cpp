/*
 * Controls the command builder panel. It owns the three Spread models, builds the fraCommands
 * panel on them inside the host's pool frame, and connects each panel control to a handler.
 * Checking the host's box creates fresh sort and filter tools, loads the command list and the .mnc
 * menu files, and applies the narrow or wide layout saved in the CMDBLDR ini section. Row drags
 * begin in an event filter on each grid's viewport: a click on a data row arms that grid's flag,
 * and the next mouse move builds the row's MIME data and calls dragStarter. The constructor
 * registers this object as the global command grid source and as the scan front, and the
 * destructor unregisters it.
 */
#include "commands/frmMainCommands.h"

#include "commands/scriptlists.h"

#include "commands/CommandGrid.h"
#include "commands/builderpictures.h"
#include "commands/fraCommands.h"
#include "grid/GridView.h"
#include "grid/core/modUtilSpread.h"

#include "buttonedit/core/commandrow.h"
#include "buttonedit/frmMainCommandDrop.h"
#include "buttonedit/modFrmMainPopup.h"
#include "files/cDir.h"
#include "files/frmExlusionList.h"
#include "files/modFrmMainScans.h"
#include "files/scanbars.h"
#include "services/core/CMessageHandler.h"
#include "services/core/commandlisttext.h"
#include "services/core/filetext.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/modUtilFile.h"
#include "services/core/mousepointer.h"
#include "services/core/pathtext.h"
#include "services/core/vbkeys.h"
#include "services/core/vbruntime.h"
#include "services/modFrmMainNotepad.h"
#include "services/modHelp.h"
#include "services/modPrompt.h"
#include "services/twipsgeometry.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDrag>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

// Ini section for Mode, CB_Overwrite, CB_DragCat and MNCDir.
const QString kSection = QStringLiteral("CMDBLDR");
const QString kWide = QStringLiteral("Wide");
const QString kNarrow = QStringLiteral("Narrow");
// The key code of X, as the grid reports it.
constexpr int kKeyX = 88;

// Scoped busy pointer: the default pointer comes back on every exit from the scope, early returns
// included.
struct PanelHourglass {
    PanelHourglass() { services::setHourglass(true); }
    ~PanelHourglass() { services::restoreDefaultPointer(); }
};

// Rounds to whole pixels before the horizontal twips conversion, then rounds the result.
int twips(double pixels) { return int(std::lround(services::twipsX(int(std::lround(pixels))))); }

// Reads a control's current geometry back into twips. Visibility is !isHidden, so a control not
// hidden itself counts as shown even while an ancestor is hidden.
services::Place present(const QWidget* w)
{
    const QRect g = w->geometry();
    return {int(std::lround(services::twipsX(g.x()))), int(std::lround(services::twipsY(g.y()))),
        int(std::lround(services::twipsX(g.width()))), int(std::lround(services::twipsY(g.height()))), !w->isHidden()};
}

// Applies position and size only; the Place's visible flag is ignored.
void place(QWidget* w, const services::Place& p) { services::placeTwips(w, p.left, p.top, p.width, p.height); }

// Like place, but it also applies the visible flag.
void placeShown(QWidget* w, const services::Place& p)
{
    place(w, p);
    w->setVisible(p.visible);
}

// Left and width only; the top and height stay as designed.
void placeAcross(QWidget* w, int left, int width)
{
    const services::Place now = present(w);
    services::placeTwips(w, left, now.top, width, now.height);
}

// Keeps the current left, top and height.
void setWidth(QWidget* w, int width)
{
    const services::Place now = present(w);
    services::placeTwips(w, now.left, now.top, width, now.height);
}

// Frame first, then its three children, each placed relative to the frame.
void placeGroup(QWidget* frame, QWidget* find, QWidget* box, QWidget* filter, const narrowbuilder::FindGroup& g)
{
    place(frame, g.frame);
    place(find, g.find);
    place(box, g.box);
    place(filter, g.filter);
}

// The modifier list of the form's design: text, description, position.
const char* const kModifierRows[][3] = {
    {"~", "Don't cancel prev cmd", "first"},
    {"|", "Cancel previous cmd", "first"},
    {"#", "CC2 install directory", ""},
    {"$", "Current directory", ""},
    {";^D", "User Prompt, backward", "last"},
};

}  // namespace

// What the script and menu list windows read of the command grid: whether it shows, its
// rows, and its reload after they rewrote the master command list.
class frmMainCommands::BuilderGridSource : public CommandGridSource
{
public:
    // Holds a reference and reads live builder state on each call, so the answers follow the panel
    // as it opens and closes.
    explicit BuilderGridSource(frmMainCommands& builder) : m_builder(builder) { }
    bool commandsShown() const override { return m_builder.shown(); }
    const Spread* commandGrid() const override { return &m_builder.sprCommands(); }
    void ReloadCommandListKeepRow() override { m_builder.ReloadCommandListKeepRow(); }

private:
    frmMainCommands& m_builder;
};

// The panel is created hidden under the host's pool frame; chkCommands_Click shows it.
frmMainCommands::frmMainCommands(const Host& host, QObject* parent)
    : QObject(parent), m_host(host), m_commands(5), m_mnc(2), m_modifiers(3)
{
    setObjectName(QStringLiteral("frmMainCommands"));
    m_panel = new fraCommands(m_commands, m_mnc, m_modifiers, host.fraPool);
    m_panel->hide();
    m_grid = new CommandGrid(m_commands, this);
    m_gridSource = std::make_unique<BuilderGridSource>(*this);
    // Script and menu list windows read the command grid through this source; the destructor
    // clears it only if it is still this one.
    scriptlists::setCommandGridSource(m_gridSource.get());
    // Single is row selection; setEditMode switches a grid to Normal when a cell is to be edited.
    for (Spread* s : {&m_commands, &m_mnc, &m_modifiers})
        s->setOperationMode(GridModel::Single);
    m_commands.setColWidth(1, 3);
    m_commands.setColWidth(2, 18);
    m_commands.setColWidth(3, 18);
    m_commands.setColWidth(4, 12);
    m_mnc.SetText(1, 0, QStringLiteral("MNC"));
    m_mnc.SetText(2, 0, QStringLiteral("Path") + QString(39, QLatin1Char(' ')) + QLatin1Char('.'));
    m_mnc.setColWidth(1, 12);
    m_mnc.setColWidth(2, 30);
    fillModifiers();

    // The scan bar is given the progress bar, the command grid and the controls the bar replaces,
    // then becomes the front that modFrmMain scans report to.
    m_scanBar = std::make_unique<modFrmMain::BuilderScanBar>(
        m_panel->pbCmdBldrProgress, m_panel->sprCommands, m_panel->progressControls());
    modFrmMain::setBuilderFront(m_scanBar.get());

    // Default drag: a copy-only QDrag with the row picture, run by exec until the drop ends. It is
    // a member so it can be replaced, and startRowDrag calls it only when one is set.
    dragStarter = [](QWidget* source, QMimeData* data) {
        auto* drag = new QDrag(source);
        drag->setMimeData(data);
        drag->setPixmap(builderpictures::rowDragPicture());
        drag->exec(Qt::CopyAction);
    };
    // setChecked emits toggled but not clicked, so applying the stored options in
    // SetCommandListOptions does not write them back to the ini through the radio and check box
    // handlers connected here.
    connectPanel();
    SetCommandListOptions();
}

fraCommands* frmMainCommands::panel() const { return m_panel; }

// The destructor removes the global registrations before it deletes the panel.
frmMainCommands::~frmMainCommands()
{
    // Each global is cleared only if it still points at this object's, so a later registration is
    // left alone.
    if (scriptlists::commandGridSource() == m_gridSource.get())
        scriptlists::setCommandGridSource(nullptr);
    if (&modFrmMain::builderFront() == m_scanBar.get())
        modFrmMain::setBuilderFront(nullptr);
    // The grids show this controller's rows: they go first.
    delete m_panel.data();
}

// Row 0 is the header; rows 1 to 5 take text, description and position from kModifierRows, one per
// column.
void frmMainCommands::fillModifiers()
{
    m_modifiers.SetText(2, 0, QStringLiteral("Command"));
    m_modifiers.SetText(3, 0, QStringLiteral("Position"));
    // Five rows; setMaxRows is called before the loop so every row exists when SetText writes it.
    const int rows = int(std::size(kModifierRows));
    m_modifiers.setMaxRows(rows);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 3; ++c)
            m_modifiers.SetText(c, r, QString::fromLatin1(kModifierRows[r - 1][c - 1]));
    m_modifiers.setColWidth(1, 4);
    m_modifiers.setColWidth(2, 20);
}

QList<GridView*> frmMainCommands::grids() const
{
    return {m_panel->sprCommands, m_panel->sprMNC, m_panel->sprModifiers};
}

QString frmMainCommands::caption() const { return QStringLiteral("frmMain"); }

// Wires every panel control, and the host's check box if there is one, to its handler.
void frmMainCommands::connectPanel()
{
    fraCommands& p = *m_panel;
    if (m_host.chkCommands)
        connect(m_host.chkCommands, &QAbstractButton::toggled, this, [this] { chkCommands_Click(); });
    connect(p.cmdOpenCmdBldr, &QPushButton::clicked, this, [this] { WideViewCmdBldr(true, false); });
    for (int i = 0; i < p.optDragOption.size(); ++i)
        connect(p.optDragOption[i], &QRadioButton::clicked, this, [this, i] {
            modIniUtil::WriteToIni(QStringLiteral("CB_Overwrite"), QString::number(i), kSection);
            g_iCBOverwrite = qint16(i);
        });
    connect(p.chkDragCat, &QCheckBox::clicked, this, [this](bool on) {
        modIniUtil::WriteToIni(QStringLiteral("CB_DragCat"), on ? QStringLiteral("1") : QStringLiteral("0"), kSection);
    });
    connect(p.cmdClearCmd, &QPushButton::clicked, this, &frmMainCommands::cmdClearCmd_Click);
    connect(p.cmdDeleteCmd, &QPushButton::clicked, this, &frmMainCommands::cmdDeleteCmd_Click);
    connect(p.cmdAddCmd, &QPushButton::clicked, this, &frmMainCommands::cmdAddCmd_Click);

    // Column numbers of the command grid: 2 is searched from the command box, 3 from the tooltip
    // box and 4 from the category box.
    connect(p.txtFindCommand, &QLineEdit::textChanged, this, [this](const QString& t) { find(2, t); });
    connect(p.txtFindTooltip, &QLineEdit::textChanged, this, [this](const QString& t) { find(3, t); });
    // Typing finds as it goes; picking an entry from the list waits for a button.
    connect(p.cbFindCat->lineEdit(), &QLineEdit::textEdited, this, [this] { find(4, categoryText()); });
    connect(p.cmdFindCommand, &QPushButton::clicked, this, [this] { findNext(2, m_panel->txtFindCommand->text()); });
    connect(p.cmdFindTooltip, &QPushButton::clicked, this, [this] { findNext(3, m_panel->txtFindTooltip->text()); });
    connect(p.cmdFindCat, &QPushButton::clicked, this, [this] { findNext(4, categoryText()); });
    connect(
        p.cmdFilterCommand, &QPushButton::clicked, this, [this] { filter(2, m_panel->txtFindCommand->text(), false); });
    connect(
        p.cmdFilterTooltip, &QPushButton::clicked, this, [this] { filter(3, m_panel->txtFindTooltip->text(), false); });
    connect(p.cmdFilterCat, &QPushButton::clicked, this, [this] { filter(4, categoryText(), true); });
    // Column 1 is filtered by the text "1" for user commands; the non-user button filters by empty
    // text with allowEmpty set.
    connect(p.cmdShowUserCommands, &QPushButton::clicked, this, [this] {
        PanelHourglass hourglass;
        filter(1, QStringLiteral("1"), false);
    });
    connect(p.cmdShowNonUserCommands, &QPushButton::clicked, this, [this] {
        PanelHourglass hourglass;
        filter(1, QString(), true);
    });
    // Shows everything again by reloading the full list, with the active command kept selected.
    connect(p.cmdShowAllCommands, &QPushButton::clicked, this, &frmMainCommands::ReloadCommandListKeepRow);
    connect(p.cmdExclusionList, &QPushButton::clicked, this, [this] {
        frmExlusionList dialog(m_panel->window());
        modPrompt::showModal(dialog);
    });
    // The button raises a signal, and this object handles that signal by opening the list, so
    // other receivers can connect to the same request.
    connect(p.cmdMenuFragment, &QPushButton::clicked, this, &frmMainCommands::menuFragmentRequested);
    connect(this, &frmMainCommands::menuFragmentRequested, this,
        [this] { scriptlists::OpenList(false, m_panel->window()); });
    connect(p.cmdHelpCmdBldr, &QPushButton::clicked, this,
        [] { modHelp::RunHelp(QStringLiteral("Command;Scan"), QStringLiteral("Command Line List")); });
    // The button's index is the scan mode; the list is reloaded afterwards so the grid shows what
    // the scan wrote.
    for (int i = 0; i < p.cmdScan.size(); ++i)
        connect(p.cmdScan[i], &QPushButton::clicked, this, [this, i] {
            modFrmMain::bScanForCommands(qint16(i));
            LoadCommandList();
        });

    connect(p.sprCommands, &GridView::Click, this, &frmMainCommands::sprCommands_Click);
    connect(p.sprCommands, &GridView::DblClick, this, &frmMainCommands::sprCommands_DblClick);
    connect(p.sprCommands, &GridView::RightClick, this, &frmMainCommands::sprCommands_RightClick);
    connect(p.sprCommands, &GridView::KeyDown, this, &frmMainCommands::sprCommands_KeyDown);
    connect(p.sprMNC, &GridView::Click, this, &frmMainCommands::sprMNC_Click);
    connect(p.sprMNC, &GridView::DblClick, this, &frmMainCommands::sprMNC_DblClick);
    connect(p.sprMNC, &GridView::KeyDown, this, &frmMainCommands::sprMNC_KeyDown);
    connect(p.sprMNC, &GridView::LetterTyped, this, &frmMainCommands::sprMNC_Letter);
    // Only data rows arm a modifier drag, and only when the grid reports an active row.
    connect(p.sprModifiers, &GridView::Click, this, [this](int, int row) {
        if (row > 0)
            m_modifierArmed = m_modifiers.ActiveRow() != 0;
    });
    // Mouse events arrive at the viewports, not at the grids, so the drag filter watches the
    // viewports.
    for (GridView* g : grids())
        g->viewport()->installEventFilter(this);
}

// A null action is stored too, which leaves the builder with no menu check mark to update.
void frmMainCommands::attachMenuItem(QAction* mnuCommandList)
{
    m_menuItem = mnuCommandList;
    if (!mnuCommandList)
        return;
    mnuCommandList->setCheckable(true);
    mnuCommandList->setChecked(shown());
    mnuCommandList->setEnabled(true);
    connect(mnuCommandList, &QAction::triggered, this, &frmMainCommands::mnuCommandList_Click);
}

// Flipping the check box emits toggled, which runs chkCommands_Click, where the panel is actually
// shown or hidden.
void frmMainCommands::mnuCommandList_Click()
{
    if (m_host.chkCommands)
        m_host.chkCommands->setChecked(!m_host.chkCommands->isChecked());
    // The check mark follows the panel, whichever way the flip went.
    if (m_menuItem)
        m_menuItem->setChecked(shown());
}

// Without a host check box the panel never counts as shown.
bool frmMainCommands::shown() const { return m_host.chkCommands && m_host.chkCommands->isChecked(); }

// A ">" caption means the wide view; the caption is set by WideViewCmdBldr and chkCommands_Click.
bool frmMainCommands::wide() const { return m_panel->cmdOpenCmdBldr->text() == QLatin1String(">"); }

// The mode stored in the ini defaults to Narrow, so Wide counts only when it was saved and the
// panel is shown.
bool frmMainCommands::wideModeOpen() const
{
    return shown() && modIniUtil::sGetStringFromIni(QStringLiteral("Mode"), kNarrow, kSection) == kWide;
}

bool frmMainCommands::dragCategory() const { return m_panel->chkDragCat->isChecked(); }

// Both lambdas read the current values at each drop rather than copying them now.
void frmMainCommands::attachDropTarget(frmMainCommandDrop& target)
{
    target.dropMode = [this] { return commanddrop::modeFromNumber(g_iCBOverwrite); };
    target.dragCategory = [this] { return dragCategory(); };
}

// Runs after the toggle, so shown() already reports the new state.
void frmMainCommands::chkCommands_Click()
{
    PanelHourglass hourglass;
    if (shown()) {
        m_panel->hide();
        const QString mode = modIniUtil::sGetStringFromIni(QStringLiteral("Mode"), kNarrow, kSection);
        // The modifier grid's third column, the position, stays hidden while the builder shows.
        m_modifiers.setColHidden(3, true);
        // Fresh tools each opening: their sort direction starts anew, ascending, as the
        // tool stands after its own loading.
        g_frmCommandSortForm = std::make_unique<FilterEngine>();
        // The sort tool is bound to the command grid and to this object; filter and headerSort do
        // nothing while these tools are absent.
        g_frmCommandSortForm->InitData(this, &m_commands, 1);
        g_frmCommandSortForm->setSortOrder(QStringLiteral("ASCENDING"));
        g_frmMncSortForm = std::make_unique<FilterEngine>();
        g_frmMncSortForm->InitData(this, &m_mnc, 1);
        g_frmMncSortForm->setSortOrder(QStringLiteral("ASCENDING"));
        // Both lists are loaded while the panel is hidden, before any layout runs.
        LoadCommandList();
        LoadRightClickMenus();
        // With the caption at "<" the panel reads as narrow; a wide start passes bForceWide, which
        // sets ">" again.
        m_panel->cmdOpenCmdBldr->setText(QStringLiteral("<"));
        QCoreApplication::processEvents();
        // In narrow mode the panel is up before alignBars runs; in wide mode it is shown only once
        // WideViewCmdBldr has placed it.
        if (mode != kWide) {
            m_panel->show();
            m_panel->raise();
        }
        if (m_host.alignBars)
            m_host.alignBars(true);
        if (mode == kWide)
            WideViewCmdBldr(true, true);
        m_panel->show();
        m_panel->raise();
    } else {
        // Closing drops both tools, so header sorts and filters are ignored until the panel is
        // opened again.
        m_panel->hide();
        g_frmCommandSortForm.reset();
        g_frmMncSortForm.reset();
        if (m_host.poolView)
            m_host.poolView->show();
        if (m_host.alignBars)
            m_host.alignBars(true);
    }
    if (m_menuItem)
        m_menuItem->setChecked(shown());
}

// Applies the stored drop mode and drag-category flag. "abc" is not numeric, so it is reported and
// the mode becomes 0 while the radios keep their current state. "1" checks Overwrite. "5" becomes
// the mode but clears all three radios and reports a missing element.
void frmMainCommands::SetCommandListOptions()
{
    const QString location = QStringLiteral("frmMain.SetCommandListOptions");
    const QString stored = modIniUtil::sGetStringFromIni(QStringLiteral("CB_Overwrite"), QStringLiteral("0"), kSection);
    g_iCBOverwrite = 0;
    // Parsing is attempted only for numeric text, and a value outside the int16 range also fails.
    bool ok = vb::isNumeric(stored);
    const qint16 mode = ok ? vb::toInt16(vb::val(stored), &ok) : 0;
    if (!ok) {
        msgHandler().ErrorHandler(
            plat::VbError(plat::vbErrTypeMismatch), location, QStringLiteral("CB_Overwrite=") + stored);
    } else {
        g_iCBOverwrite = mode;
        if (mode >= 0 && mode < m_panel->optDragOption.size()) {
            m_panel->optDragOption[mode]->setChecked(true);
        } else {
            for (QRadioButton* r : std::as_const(m_panel->optDragOption)) {
                // An auto-exclusive button refuses to uncheck the last checked one, so exclusivity
                // is lifted for the clear and then restored.
                r->setAutoExclusive(false);
                r->setChecked(false);
                r->setAutoExclusive(true);
            }
            msgHandler().ErrorHandler(
                plat::VbError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(mode)), location,
                QStringLiteral("CB_Overwrite=") + stored);
        }
    }
    const QString dragCat = modIniUtil::sGetStringFromIni(QStringLiteral("CB_DragCat"), QStringLiteral("0"), kSection);
    // Only a value equal to 1 checks the box; a missing key reads as "0".
    m_panel->chkDragCat->setChecked(vb::val(dragCat) == 1);
    SetCommandGridOptions();
}

void frmMainCommands::SetCommandGridOptions() { m_grid->SetCommandGridOptions(); }

// Reloads the command grid and then refills the category box from the categories the grid
// collected.
void frmMainCommands::LoadCommandList()
{
    m_grid->LoadCommandList();
    QComboBox* cb = m_panel->cbFindCat;
    // A list that could not be read leaves the category list as it was.
    if (m_grid->categories().isEmpty())
        return;
    // Clearing and refilling the box would otherwise emit its change signals.
    const QSignalBlocker quiet(cb);
    cb->clear();
    cb->addItems(m_grid->categories());
    // The first category is selected and the cursor moved to the start, so a long name shows from
    // its beginning.
    cb->setCurrentIndex(0);
    cb->lineEdit()->setCursorPosition(0);
}

// Rebuilds the right-click menu grid from the .mnc files in the MNCDir folder under gsCC2Path,
// without recursing into subfolders.
void frmMainCommands::LoadRightClickMenus()
{
    PanelHourglass hourglass;
    m_mnc.model().removeAllRows();
    const QString dir = modIniUtil::sGetStringFromIni(QStringLiteral("MNCDir"), QStringLiteral("System"), kSection);
    // Writes the value back, so the "System" default is stored in the ini after the first load.
    modIniUtil::WriteToIni(QStringLiteral("MNCDir"), dir, kSection);
    cDir lister;
    lister.setSearchDir(modUtilFile::joinPath(gsCC2Path, dir));
    lister.setSearchSpec(QStringLiteral("*.mnc"));
    lister.setRecurse(false);
    lister.Refresh();
    // A row's file goes into a button's command, which a menu file holds, by its whole path
    // under the host folder (the row's folder and name) or by MNCDir and its name: a file
    // whose path the menu file cannot hold, or the master command list the command goes into,
    // is left out, and one box names it. The list is read at each opening of the builder: the
    // same files left out are named once a run, and logged each time.
    const pathtext::LineForm& form = commandlisttext::commandPathForm();
    // Holds the lister indices of the files that are kept, so each grid row can read its file's
    // name and path back from the lister.
    QList<int> listed;
    QStringList leftOut;
    for (int i = 0; i < lister.Count(); ++i) {
        const QString file = lister.File(i);
        if (pathtext::firstUnheld(file, form).isEmpty())
            listed << i;
        else
            leftOut << file;
    }
    if (!leftOut.isEmpty()) {
        const QString report = pathtext::leftOutReport(leftOut, form);
        // The same list as last time is only logged; a different list is shown in a box and
        // remembered.
        if (leftOut == m_leftOutTold) {
            msgHandler().LogMessage(report);
        } else {
            m_leftOutTold = leftOut;
            msgHandler().MessageAndLog(report, modPrompt::vbInformation, filetext::refusalTitle());
        }
    }
    // The grid has exactly one row per kept file, so an empty folder leaves no rows.
    m_mnc.setMaxRows(int(listed.size()));
    for (int row = 1; row <= listed.size(); ++row) {
        const int i = listed.at(row - 1);
        m_mnc.SetText(1, row, lister.FileName(i));
        // The folder ends in a backslash, so the double-click handler can join folder and name
        // directly.
        m_mnc.SetText(2, row, lister.FilePath(i) + QLatin1Char('\\'));
    }
    if (g_frmMncSortForm)
        g_frmMncSortForm->SortSprByRow();
    // The header shows the row count, for example "MNC (12)".
    m_mnc.SetText(1, 0, QStringLiteral("MNC (%1)").arg(m_mnc.MaxRows()));
}

// Reloads the list and reselects the command that was active by its text; if it is gone, row 1 is
// selected when any rows remain.
void frmMainCommands::ReloadCommandListKeepRow()
{
    const QString command = m_commands.GetText(CommandGrid::colCommand, m_commands.ActiveRow());
    LoadCommandList();
    if (!modUtilSpread::bFindAndSelectInSpread(m_commands, CommandGrid::colCommand, command, 1, true, true, true)
        && m_commands.MaxRows() > 0)
        modUtilSpread::SelectSprRow(m_commands, 1, -1, false);
}

void frmMainCommands::HideControlsForProgress(bool bVisible) { m_scanBar->hideControlsForProgress(bVisible); }

void frmMainCommands::cmdAddCmd_Click() { m_grid->cmdAddCmd_Click(); }

void frmMainCommands::cmdClearCmd_Click() { m_grid->cmdClearCmd_Click(); }

void frmMainCommands::cmdDeleteCmd_Click() { m_grid->cmdDeleteCmd_Click(); }

void frmMainCommands::setRowMode(Spread& spr) { spr.setOperationMode(GridModel::Single); }

void frmMainCommands::setEditMode(Spread& spr) { spr.setOperationMode(GridModel::Normal); }

// Sorts a grid by a header column and keeps the same row selected through its keyCol text, falling
// back to row 1. With no tool, the grid only returns to row mode.
void frmMainCommands::headerSort(Spread& spr, FilterEngine* tool, int col, int keyCol)
{
    setRowMode(spr);
    const QString remembered = spr.GetText(keyCol, spr.ActiveRow());
    // The key text is read first, so even an early return leaves the grid in row mode.
    if (!tool)
        return;
    tool->SetCurFormAndSpr(this, &spr);
    tool->SetCurColAndRow(0, col);
    tool->ToggleSortOrder();
    tool->SortSprByRow();
    if (!modUtilSpread::bFindAndSelectInSpread(spr, keyCol, remembered, 1, true, true, true) && spr.MaxRows() > 0)
        modUtilSpread::SelectSprRow(spr, 1, -1, false);
}

// A header click sorts, a click in the user column allows editing, and any other cell arms a row
// drag.
void frmMainCommands::sprCommands_Click(int col, int row)
{
    if (row == 0) {
        m_commandArmed = false;
        headerSort(m_commands, g_frmCommandSortForm.get(), col, CommandGrid::colCommand);
    } else if (col == CommandGrid::colUsr) {
        setEditMode(m_commands);
    } else if (!m_grid->mbBadTooltipShown) {
        setRowMode(m_commands);
        m_commandArmed = true;
    }
    m_grid->mbBadTooltipShown = false;
}

void frmMainCommands::sprCommands_DblClick(int col, int row)
{
    if (row == 0) {
        m_commandArmed = false;
        headerSort(m_commands, g_frmCommandSortForm.get(), col, CommandGrid::colCommand);
        return;
    }
    // Only columns from colUsr to colCategory can be edited; a double-click elsewhere puts the
    // grid back in row mode.
    if (col < CommandGrid::colUsr || col > CommandGrid::colCategory) {
        setRowMode(m_commands);
        return;
    }
    setEditMode(m_commands);
    m_commandArmed = false;
    // The user column gets edit mode but no editor. The model index is zero-based: grid row 1,
    // column 2 is index (0, 1).
    if (col != CommandGrid::colUsr) {
        GridView* view = m_panel->sprCommands;
        view->edit(m_commands.model().index(row - 1, col - 1));
    }
}

// Opens a popup to edit a cell's text, except in an empty grid, in the header or in the user
// column.
void frmMainCommands::sprCommands_RightClick(int col, int row, const QPoint& globalPos)
{
    // The row is selected in edit mode before the popup opens.
    if (m_commands.MaxRows() == 0 || col == CommandGrid::colUsr || row == 0)
        return;
    setEditMode(m_commands);
    modUtilSpread::SelectSprRow(m_commands, row, col, false);
    // The popup opens at the click, as far down the screen as the click was.
    const qint32 top = qint32(std::lround(services::twipsY(globalPos.y())));
    // A popup closed with Esc, or whose text the grid refused, changes nothing.
    if (modFrmMain::ShowPopupText(m_commands, top, col, row))
        m_grid->sprCommands_Change(col, row);
}

// Delete deletes the row; X clears it only when Ctrl alone is held, so Ctrl+Shift+X does nothing.
void frmMainCommands::sprCommands_KeyDown(int keyCode, int shift)
{
    if (keyCode == vbkeys::vbKeyDelete)
        cmdDeleteCmd_Click();
    else if (keyCode == kKeyX && shift == vbkeys::vbCtrlMask)
        cmdClearCmd_Click();
}

// A header click sorts the menu grid by file name; a row click arms a drag when there is an active
// row.
void frmMainCommands::sprMNC_Click(int col, int row)
{
    if (row == 0) {
        m_mncArmed = false;
        headerSort(m_mnc, g_frmMncSortForm.get(), col, 1);
        return;
    }
    // The armed state is set from the active row the press left behind, not from the clicked row.
    m_mncArmed = m_mnc.ActiveRow() != 0;
}

// Opens the menu file in the notepad, its path being the row's folder followed by its name.
void frmMainCommands::sprMNC_DblClick(int col, int row)
{
    if (row == 0) {
        m_mncArmed = false;
        headerSort(m_mnc, g_frmMncSortForm.get(), col, 1);
        return;
    }
    // The row double-clicked, which the first press made the active one.
    if (row < 1 || row > m_mnc.MaxRows())
        return;
    modFrmMain::OpenGridFileInNotepad(m_mnc.GetText(2, row) + m_mnc.GetText(1, row));
}

// Enter acts as a double-click on the active row; row 0 or a row out of range is dropped by that
// handler's bounds check.
void frmMainCommands::sprMNC_KeyDown(int keyCode, int)
{
    if (keyCode == vbkeys::vbKeyReturn)
        sprMNC_DblClick(1, m_mnc.ActiveRow());
}

// Jumps to the next file name starting with the typed letter, wrapping round.
void frmMainCommands::sprMNC_Letter(QChar letter)
{
    const int active = m_mnc.ActiveRow();
    // With 10 rows, active row 4 searches from 5 and active row 10 from 1; a failed search repeats
    // from row 1.
    const int start = active >= m_mnc.MaxRows() ? 1 : active + 1;
    if (!modUtilSpread::nFindFirstCharacterAndSelectInSpread(m_mnc, 1, QString(letter), start, true))
        modUtilSpread::nFindFirstCharacterAndSelectInSpread(m_mnc, 1, QString(letter), 1, true);
}

// The blank category entry means an empty search.
QString frmMainCommands::categoryText() const
{
    const QString text = m_panel->cbFindCat->currentText();
    return text == CommandGrid::blankCategory() ? QString() : text;
}

// Searches from row 1 as the text is typed, so every keystroke restarts the search.
void frmMainCommands::find(int col, const QString& text)
{
    modUtilSpread::bFindAndSelectInSpreadLike(m_commands, col, text, 1, false, true, true);
}

void frmMainCommands::findNext(int col, const QString& text)
{
    modUtilSpread::FindNextInSpreadLike(m_commands, text, col);
}

// Nothing happens while the panel is closed and no tool exists; allowEmpty tells the tool whether
// an empty text is a value to match.
void frmMainCommands::filter(int col, const QString& text, bool allowEmpty)
{
    if (!g_frmCommandSortForm)
        return;
    g_frmCommandSortForm->setAllowEmptyString(allowEmpty);
    modUtilSpread::FilterSpreadByColumn(m_commands, *g_frmCommandSortForm, text, col);
}

void frmMainCommands::clearDragArmed() { m_commandArmed = m_modifierArmed = m_mncArmed = false; }

// Returns the grid that owns the viewport, or null for any other object.
GridView* frmMainCommands::viewOf(QObject* viewport) const
{
    for (GridView* g : grids())
        if (g->viewport() == viewport)
            return g;
    return nullptr;
}

// Each grid has its own flag, so arming one never starts a drag in another.
bool* frmMainCommands::armedFlag(QObject* viewport)
{
    if (viewport == m_panel->sprCommands->viewport())
        return &m_commandArmed;
    if (viewport == m_panel->sprModifiers->viewport())
        return &m_modifierArmed;
    if (viewport == m_panel->sprMNC->viewport())
        return &m_mncArmed;
    return nullptr;
}

bool frmMainCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Only the mouse counts; the grids also see events while they are taken down, when
    // nothing of the panel may be asked.
    const QEvent::Type type = event->type();
    // Every other kind of event passes on untouched before any panel control is looked up.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    // Events from objects that are not one of the three viewports are passed on.
    bool* armed = armedFlag(watched);
    if (!armed)
        return QObject::eventFilter(watched, event);
    if (type == QEvent::MouseMove) {
        GridView* view = viewOf(watched);
        // The flag is cleared on every move, so one click starts at most one drag.
        const bool start = *armed && view && view->spread().ActiveRow() > 0;
        *armed = false;
        if (start) {
            // The move is consumed, so the grid does not extend its selection while the drag runs.
            startRowDrag(view);
            return true;
        }
    } else {
        // The left button arms through the grid's click, once the press has moved the
        // active row; any other button disarms, and so does letting go.
        *armed = false;
    }
    return QObject::eventFilter(watched, event);
}

// Builds the dragged row from the active row of the grid it came from; a grid that is neither the
// command nor the modifier grid is taken to be the menu grid.
void frmMainCommands::startRowDrag(GridView* view)
{
    Spread& spr = view->spread();
    const int r = spr.ActiveRow();
    commandrow::Row row;
    if (&spr == &m_commands) {
        row.kind = commandrow::Kind::Command;
        row.command = spr.GetText(CommandGrid::colCommand, r);
        row.tooltip = spr.GetText(CommandGrid::colTooltip, r);
        row.category = spr.GetText(CommandGrid::colCategory, r);
    } else if (&spr == &m_modifiers) {
        row.kind = commandrow::Kind::Modifier;
        row.modifier = spr.GetText(1, r);
        row.position = spr.GetText(3, r);
    } else {
        row.kind = commandrow::Kind::MenuFile;
        row.menuFile = spr.GetText(1, r);
        row.folder = spr.GetText(2, r);
    }
    // commandrow::mimeData builds the drag's data from the filled row.
    if (dragStarter)
        dragStarter(view, commandrow::mimeData(row));
}

// Collects the command and modifier grid measures that the narrow layout works from, in twips.
narrowbuilder::Input frmMainCommands::narrowInput() const
{
    narrowbuilder::Input in;
    const GridView* g = m_panel->sprCommands;
    in.twipsPerColumnUnit = g->colWidthToTwips(1.0);
    // The row-number column's width counts only while the vertical header shows; otherwise it is
    // 0.
    in.commandsColumn0 = twips(g->verticalHeader()->isHidden() ? 0 : g->verticalHeader()->sizeHint().width());
    in.commandsColumn1 = int(std::lround(g->colWidthToTwips(m_commands.ColWidth(1))));
    in.modifiersWidth = present(m_panel->sprModifiers).width;
    in.modifiersColumn1 = m_modifiers.ColWidth(1);
    return in;
}

// Places the controls that the narrow and wide layouts both set, then the command grid's two text
// columns.
void frmMainCommands::applyInside(const narrowbuilder::Layout& out)
{
    fraCommands& p = *m_panel;
    place(p.fraMNC, out.fraMNC);
    place(p.fraUtil, out.fraUtil);
    for (QPushButton* b : std::as_const(p.cmdScan))
        setWidth(b, out.cmdScanWidth);
    // The menu grid takes only its left and width from the layout and keeps its top and height.
    placeAcross(p.sprMNC, out.sprMNC.left, out.sprMNC.width);
    m_modifiers.setColWidth(1, out.modifiersColumn1);
    m_modifiers.setColWidth(2, out.modifiersColumn2);
    place(p.cmdOpenCmdBldr, out.cmdOpenCmdBldr);
    place(p.fraDragOptions, out.fraDragOptions);
    place(p.cmdClearCmd, out.cmdClearCmd);
    place(p.cmdDeleteCmd, out.cmdDeleteCmd);
    place(p.cmdAddCmd, out.cmdAddCmd);
    place(p.chkDragCat, out.chkDragCat);
    place(p.cmdHelpCmdBldr, out.cmdHelpCmdBldr);
    placeGroup(p.picFindCmd, p.cmdFindCommand, p.txtFindCommand, p.cmdFilterCommand, out.findCommand);
    placeGroup(p.picFindTip, p.cmdFindTooltip, p.txtFindTooltip, p.cmdFilterTooltip, out.findTooltip);
    placeGroup(p.picFindCat, p.cmdFindCat, p.cbFindCat, p.cmdFilterCat, out.findCategory);
    placeShown(p.sprCommands, out.sprCommands);
    m_commands.setColWidth(2, out.commandsColumn2);
    m_commands.setColWidth(3, out.commandsColumn3);
}

// The narrow layout takes only the Modifiers frame's visibility, and the Scan frame's left, top
// and width.
void frmMainCommands::applyNarrow(const narrowbuilder::Layout& out)
{
    fraCommands& p = *m_panel;
    p.fraModifiers->setVisible(out.fraModifiers.visible);
    // The scan frame keeps its height.
    const services::Place scan = present(p.fraScan);
    // The height comes from the present geometry, not from the layout.
    services::placeTwips(p.fraScan, out.fraScan.left, out.fraScan.top, out.fraScan.width, scan.height);
    applyInside(out);
}

// Gathers the pool, panel and grid measures for widebuilder::layOut; without a pool frame or pool
// view, those fields stay as the Input type sets them.
widebuilder::Input frmMainCommands::wideInput() const
{
    widebuilder::Input in;
    in.px = {TPPx1, TPPx2, TPPx3, TPPx4, TPPx5};
    if (m_host.fraPool) {
        const services::Place pool = present(m_host.fraPool);
        in.poolWidth = pool.width;
        in.poolHeight = pool.height;
    }
    if (m_host.poolView)
        in.poolView = present(m_host.poolView);
    in.fraCommands = present(m_panel);
    in.utilWidth = present(m_panel->fraUtil).width;
    in.modifiersHeight = present(m_panel->fraModifiers).height;
    in.scanHeight = present(m_panel->fraScan).height;
    const narrowbuilder::Input narrow = narrowInput();
    in.twipsPerColumnUnit = narrow.twipsPerColumnUnit;
    in.commandsColumn0 = narrow.commandsColumn0;
    in.commandsColumn1 = narrow.commandsColumn1;
    in.modifiersColumn1 = m_modifiers.ColWidth(1);
    in.mncColumn1 = m_mnc.ColWidth(1);
    return in;
}

// Places the panel and shows the Modifiers frame; a layout marked stopped ends there, and nothing
// else is placed.
void frmMainCommands::applyWide(const widebuilder::Layout& out)
{
    fraCommands& p = *m_panel;
    place(&p, out.fraCommands);
    p.fraModifiers->setVisible(true);
    // The fields below are applied only when the layout was not stopped.
    if (out.stopped)
        return;
    place(p.fraModifiers, out.fraModifiers);
    place(p.fraScan, out.fraScan);
    placeAcross(p.sprModifiers, out.sprModifiers.left, out.sprModifiers.width);
    m_modifiers.setColHidden(3, true);
    m_mnc.setColWidth(1, out.mncColumn1);
    m_mnc.setColWidth(2, out.mncColumn2);
    m_commands.setColWidth(4, out.commandsColumn4);
    applyInside(out);
}

// Switches between the narrow and wide views and stores the choice as Mode.
void frmMainCommands::WideViewCmdBldr(bool bSetCaption, bool bForceWide)
{
    // A "<" caption means the view is narrow now, so the call goes wide; with ">" it goes narrow,
    // unless bForceWide is set.
    const bool toWide = m_panel->cmdOpenCmdBldr->text() == QLatin1String("<") || bForceWide;
    if (!toWide) {
        modIniUtil::WriteToIni(QStringLiteral("Mode"), kNarrow, kSection);
        // When bSetCaption is false the caption is left alone, so the next call still sees the old
        // state.
        if (bSetCaption)
            m_panel->cmdOpenCmdBldr->setText(QStringLiteral("<"));
        if (m_host.poolView)
            m_host.poolView->show();
        if (m_host.alignBars)
            m_host.alignBars(true);
        return;
    }
    modIniUtil::WriteToIni(QStringLiteral("Mode"), kWide, kSection);
    if (bSetCaption)
        m_panel->cmdOpenCmdBldr->setText(QStringLiteral(">"));
    if (m_host.poolView)
        m_host.poolView->hide();
    applyWide(widebuilder::layOut(wideInput()));
    m_panel->raise();
}
