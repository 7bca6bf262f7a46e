// The list window's operations: grid clicks and group edits, the list files, the scan, the
// menu fragment and the master command list.
#include "commands/frmScriptCommandsList.h"

#include "commands/CommandGrid.h"
#include "commands/ScriptMasterList.h"
#include "commands/core/MenuFragment.h"
#include "commands/core/ScriptList.h"
#include "commands/core/ScriptMaster.h"
#include "commands/core/ScriptScan.h"
#include "grid/GridView.h"
#include "grid/core/GridModel.h"
#include "grid/core/modUtilSpread.h"
#include "grid/frmFilterOptions.h"
#include "commands/scriptlistform.h"
#include "commands/scriptlists.h"

#include "services/core/CMessageHandler.h"
#include "services/core/appinfo.h"
#include "services/core/filetext.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/mousepointer.h"
#include "services/core/pathtext.h"
#include "services/core/vbruntime.h"
#include "services/modFrmMainPaths.h"
#include "services/modHelp.h"
#include "services/modPrompt.h"

#include "platform/fileops.h"

#include <QPushButton>

using namespace scriptlist;

using namespace scriptlistform;

// Joins the program folder, the [CMDBLDR] CmdDir setting (default "Cmd") and the [SCRIPTS]
// ScriptsFile setting (default "scripts.qsc"), so with both defaults it gives <program
// folder>\Cmd\scripts.qsc. Unlike folderSetting, a CmdDir that holds a backslash is still put
// below the program folder.
QString frmScriptCommandsList::scriptListPath()
{
    QString cmdDir
        = modIniUtil::sGetStringFromIni(QStringLiteral("CmdDir"), QStringLiteral("Cmd"), QStringLiteral("CMDBLDR"));
    return programFolder() + QLatin1Char('\\') + cmdDir + QLatin1Char('\\')
        + ini(QStringLiteral("ScriptsFile"), QStringLiteral("scripts.qsc"));
}

// Grid coordinates are 1-based, with row 0 the header. A header click sorts by that column. A Sep
// cell toggles and an Order cell steps up. A Use cell does nothing here. Any other cell opens its
// editor at the model index one less each way, so column 3, row 2 edits model index (1, 2).
void frmScriptCommandsList::sprCmds_Click(int col, int row)
{
    if (row == 0) {
        headerSort(col);
        return;
    }
    if (col == colSep) {
        ToggleSeparator(row);
    } else if (col == colOrder) {
        StepOrder(row, true);
    } else if (col != colUse) {
        sprCmds->edit(m_spr.model().index(row - 1, col - 1));
    }
}

// A right-click on the header opens the filter form for that column, at the grid's left edge on
// the screen. On an Order cell it steps the order down, the opposite of a left click.
void frmScriptCommandsList::sprCmds_RightClick(int col, int row)
{
    if (row == 0) {
        if (mfrmFilterOptions)
            mfrmFilterOptions->ShowFilterForm(this, &m_spr, col, 0, sprCmds->mapToGlobal(QPoint(0, 0)).x());
        return;
    }
    if (col == colOrder)
        StepOrder(row, false);
}

// After rows move, this selects again the row whose Name matches. When the name is no longer found
// and the list has rows, row 1 is selected instead.
void frmScriptCommandsList::reselect(const QString& name)
{
    if (!modUtilSpread::bFindAndSelectInSpread(m_spr, colName, name, 1, true, true, true) && m_spr.MaxRows() > 0)
        modUtilSpread::SelectSprRow(m_spr, 1, -1, false);
}

// Nothing happens without the filter form or for a column below 1. The active row's name is read
// before the sort, because its row number changes with the sort. Each header click toggles the
// sort order and then sorts, so a second click on a column reverses it.
void frmScriptCommandsList::headerSort(int col)
{
    if (!mfrmFilterOptions || col < 1)
        return;
    const QString name = m_spr.GetText(colName, m_spr.ActiveRow());
    FilterEngine& tool = mfrmFilterOptions->engine();
    tool.SetCurFormAndSpr(this, &m_spr);
    tool.SetCurColAndRow(0, col);
    tool.ToggleSortOrder();
    tool.SortSprByRow();
    reselect(name);
}

// Rows outside 1..MaxRows are ignored. The new value comes from steppedOrder on the cell's current
// text: up for a left click, down for a right click.
void frmScriptCommandsList::StepOrder(int row, bool bUp)
{
    if (row < 1 || row > m_spr.MaxRows())
        return;
    ListWait wait;
    setGroupCell(m_spr, row, colOrder, steppedOrder(m_spr.GetText(colOrder, row), bUp));
}

// Only a trimmed "1" counts as on. A cell holding "1" becomes "0", and any other text, blank
// included, becomes "1".
void frmScriptCommandsList::ToggleSeparator(int row)
{
    if (row < 1 || row > m_spr.MaxRows())
        return;
    ListWait wait;
    const bool on = vb::trim(m_spr.GetText(colSep, row)) != QLatin1String("1");
    setGroupCell(m_spr, row, colSep, on ? QStringLiteral("1") : QStringLiteral("0"));
}

// Selects the cells from firstCol through colSubMenu on each row in the range, and makes the first
// of them the active cell.
void frmScriptCommandsList::SelectRowCells(int firstRow, int lastRow, int firstCol)
{
    m_spr.ClearSelection();
    m_spr.SelectBlock(firstCol, colSubMenu, firstRow, lastRow);
    m_spr.SetActiveCell(firstCol, firstRow);
}

// After a delete, the selection goes to the row that took the deleted row's place. When the last
// row was deleted, it goes to the new last row: deleting row 5 of 5 selects row 4. Deleting the
// only row selects nothing. The row count is written even when there was no valid active row.
void frmScriptCommandsList::cmdDeleteCmd_Click()
{
    ListWait wait;
    int row = m_spr.ActiveRow();
    if (row >= 1 && row <= m_spr.MaxRows()) {
        modUtilSpread::DeleteRow(m_spr, row, false, false);
        m_spr.setChangeMade(true);
        if (row > m_spr.MaxRows())
            row = m_spr.MaxRows();
        if (row >= 1)
            SelectRowCells(row, row, 1);
    }
    writeRowCount();
}

// An empty list, or a No answer, leaves the grid as it is.
void frmScriptCommandsList::cmdClear_Click()
{
    if (m_spr.MaxRows() < 1 || !ask(QStringLiteral("Clear the list?")))
        return;
    m_spr.model().removeAllRows();
    writeRowCount();
}

// Both modes give the same help topics, ordered with this mode's own topic first.
void frmScriptCommandsList::cmdHelp_Click()
{
    if (mbScript)
        modHelp::RunHelp(QStringLiteral("Scripts;Command;Scan;Menu"), QStringLiteral("Script Commands List"));
    else
        modHelp::RunHelp(QStringLiteral("Menu;Command;Script;Scan"), QStringLiteral("Menu Fragment Command List"));
}

// The list files

void frmScriptCommandsList::cmdSaveList_Click()
{
    // An empty list is saved only after a Yes answer; a list with rows is saved without any
    // question.
    if (m_spr.MaxRows() < 1
        && !ask(mbScript ? QStringLiteral("Script List is empty! Save anyway?")
                         : QStringLiteral("Menu Fragment Commands List is empty! Save anyway?")))
        return;
    SaveList();
}

// Script mode always writes the fixed list path. Menu mode asks for a file, and a cancelled dialog
// gives an empty path, so nothing is written.
void frmScriptCommandsList::SaveList()
{
    const QString path = mbScript ? scriptListPath() : sGetQmfFileName(true);
    if (path.isEmpty())
        return;
    ListWait wait;
    // The flag goes only with a written file: a failed save still asks before closing.
    if (const plat::Status s = saveListFile(path, rowsOf(m_spr)); !s) {
        msgHandler().ErrorHandler(s.error(), loc("SaveList"), QStringLiteral("File: ") + path);
        return;
    }
    // The change flag is cleared only here, after a successful write, and the caption then shows
    // the file.
    m_spr.setChangeMade(false);
    setCaptionPath(path);
}

void frmScriptCommandsList::cmdLoadListFromFile_Click()
{
    // The question is asked only when the grid holds rows that the load would replace.
    if (m_spr.MaxRows() > 0) {
        QString question;
        if (mbScript)
            question = QStringLiteral("This will clear the list and load ")
                + ini(QStringLiteral("ScriptsFile"), QStringLiteral("scripts.qsc"));
        else
            question = QStringLiteral("This will clear the list and load a saved ") + QString(vb::vbCrLf)
                + QStringLiteral("Menu Fragment Command List view");
        question += crLf2() + QStringLiteral("Continue?");
        if (!ask(question))
            return;
    }
    LoadCommandsFromFile();
}

// A cancelled dialog or a missing file leaves the grid untouched. A read error is reported and
// also leaves the grid as it was. The row count is written in every case.
void frmScriptCommandsList::LoadCommandsFromFile()
{
    const QString path = mbScript ? scriptListPath() : sGetQmfFileName(false);
    ListWait wait;
    if (!path.isEmpty() && plat::pathExists(path)) {
        const plat::Result<QList<ListRow>> rows = readListFile(path);
        if (rows) {
            setRows(m_spr, rows.value());
            setCaptionPath(path);
        } else {
            msgHandler().ErrorHandler(rows.error(), loc("LoadCommandsFromFile"), QStringLiteral("File: ") + path);
        }
    }
    writeRowCount();
}

// The same dialog serves opening and saving; save picks the mode. The start folder is the folder
// chosen earlier in this window, or else the LastCmdDir setting, or else Cmd below the program
// folder. A chosen path is stored in [SCRIPTS] for the next time.
QString frmScriptCommandsList::sGetQmfFileName(bool save)
{
    modPrompt::FileDialogCall call;
    // A list is saved under a new name as well as an old one; an old file goes to its
    // ".bak" copy, so the dialog asks nothing about replacing it.
    call.save = save;
    call.confirmOverwrite = false;
    // Names the ".bak" copy that a save to the chosen file also writes.
    call.alsoWritten = [](const QString& chosen) { return QStringList{listBackupPath(chosen)}; };
    call.caption = QStringLiteral("QVN Command Files");
    call.filter
        = QStringLiteral("QVN Menu Fragment (*.qmf)|*.qmf|QVN Script Commands (*.qsc)|*.qsc|All Files (*.*)|*.*");
    call.defaultExt = QStringLiteral("qmf");
    call.folder = msLastListDir.isEmpty()
        ? folderSetting(QStringLiteral("LastCmdDir"), programFolder() + QStringLiteral("\\Cmd"))
        : msLastListDir;
    call.fileName = ini(QStringLiteral("LastQmfFile"), QString());
    const QString path = modPrompt::fileDialog(call, nullptr, this);
    // The path goes into the settings; one they cannot hold is refused, as a cancel.
    if (path.isEmpty() || !pathtext::heldOrRefused(path, pathtext::Kind::File))
        return QString();
    // Keeps the text before the last backslash: "C:\Q\Cmd\a.qmf" gives "C:\Q\Cmd".
    msLastListDir = folderOf(path);
    modIniUtil::WriteToIni(QStringLiteral("LastCmdDir"), modIniUtil::folderValue(msLastListDir), kScripts);
    modIniUtil::WriteToIni(QStringLiteral("LastQmfFile"), path, kScripts);
    return path;
}

// The scan

void frmScriptCommandsList::cmdScanForScripts_Click()
{
    // Only script mode scans. The question is asked only when the list already has rows.
    if (!mbScript)
        return;
    if (m_spr.MaxRows() > 0
        && !ask(QStringLiteral("This will load to the list any missing scripts from your CC2 folder and subfolders.")
            + crLf2() + QStringLiteral("Continue?")))
        return;
    ScanForScriptCommands();
}

// The grid is hidden while rows are added and shown again at the end, whatever the scan found.
void frmScriptCommandsList::ScanForScriptCommands()
{
    ListWait wait;
    showGrid(false);
    const QStringList files = scriptscan::listScripts(gsCC2Path, loc("ScanForScriptCommands"));
    // Reads the Menu key of the [Scripts] section, default "Scripts".
    const QString menu = ini(QStringLiteral("Menu"), QStringLiteral("Scripts"), QStringLiteral("Scripts"));
    // The setting names the main menu of every row the scan adds: one the fragment's lines
    // cannot hold would give rows that can never be written, each to be mended by hand.
    const QString menuRefused = files.isEmpty() ? QString() : menufragment::cellRefusal(colMainMenu, menu);
    if (!menuRefused.isEmpty())
        msgHandler().Message(QStringLiteral("The setting [Scripts] Menu \"") + menu + QStringLiteral("\": ")
                + menuRefused + crLf2() + QStringLiteral("No script was listed."),
            modPrompt::vbInformation, filetext::refusalTitle());
    if (!files.isEmpty() && menuRefused.isEmpty()) {
        // The names already listed go to newRows with the files, which is how the scan adds only
        // missing scripts.
        QSet<QString> names;
        for (int r = 1; r <= m_spr.MaxRows(); ++r)
            names.insert(m_spr.GetText(colName, r));
        QStringList refused;
        QStringList unheld;
        // newRows fills refused and unheld with the files it leaves out; the report below is built
        // from them.
        appendRows(m_spr, scriptscan::newRows(files, names, menu, &modFrmMain::sPutPound, &refused, &unheld));
        // One report for every file left out.
        QStringList report;
        // The report has up to two parts, with a blank line between them.
        if (!refused.isEmpty())
            report << GridModel::refusedCharacterReason() + QStringLiteral(" Not listed:") + QString(vb::vbCrLf)
                    + refused.join(QString(vb::vbCrLf));
        if (!unheld.isEmpty())
            report << pathtext::leftOutReport(unheld, scriptscan::fileForm());
        if (!report.isEmpty())
            msgHandler().Message(report.join(QString(vb::vbCrLf) + QString(vb::vbCrLf)), modPrompt::vbInformation,
                filetext::refusalTitle());
    }
    writeRowCount();
    m_spr.setTopRow(1);
    showGrid(true);
}

// The menu fragment

void frmScriptCommandsList::SortForMenuFragment()
{
    // Keeps the active command selected through the sort and scrolls back to the top.
    ListWait wait;
    const QString name = m_spr.GetText(colName, m_spr.ActiveRow());
    sortForMenuFragment(m_spr);
    reselect(name);
    m_spr.setTopRow(1);
}

// Returns true when no row lacks a description (firstMissingDescription gives 0). Otherwise it
// scrolls to the first such cell, selects it and focuses the grid. With bAsk false it only informs
// and returns true. With bAsk true it returns the user's answer.
bool frmScriptCommandsList::bMissingDescriptions(bool bAsk)
{
    ListWait wait;
    const int row = firstMissingDescription(m_spr);
    if (row == 0)
        return true;
    m_spr.setTopRow(row);
    modUtilSpread::SelectSprCell(m_spr, colDescription, row);
    sprCmds->setFocus();
    const QString text = QStringLiteral("Some of the command lines are missing tooltip/descriptions.")
        + QString(vb::vbCrLf)
        + QStringLiteral("These will be replaced with the script name in the CC2 menu structure.");
    if (!bAsk) {
        msgHandler().Message(text, modPrompt::vbInformation);
        return true;
    }
    return ask(text + crLf2() + QStringLiteral("Continue anyway?"));
}

// A trial run of the fragment's sort and description check that writes no file and asks nothing.
void frmScriptCommandsList::cmdTestMenuFragmentSort_Click()
{
    if (m_spr.MaxRows() < 1)
        return;
    SortForMenuFragment();
    bMissingDescriptions(false);
}

void frmScriptCommandsList::cmdWriteMenuFragment_Click()
{
    if (m_spr.MaxRows() > 0)
        WriteMenuFragment();
}

// The Mnu folder is made first so that the dialog's default folder exists; its result is ignored.
// A chosen path is stored under LastDir and LastMnuFile.
QString frmScriptCommandsList::sGetMnuFileName()
{
    // Its usual failure is that the folder exists already.
    plat::createFolder(programFolder() + QStringLiteral("\\Mnu"));
    modPrompt::FileDialogCall call;
    // The fragment makes a new file or goes into an old one, after its own question.
    call.save = true;
    call.confirmOverwrite = false;
    call.caption = QStringLiteral("QVN Command Files");
    call.filter = QStringLiteral("CC2 Menu (*.mnu)|*.mnu|All Files (*.*)|*.*");
    call.defaultExt = QStringLiteral("mnu");
    call.folder = msLastMnuDir.isEmpty()
        ? folderSetting(QStringLiteral("LastDir"), programFolder() + QStringLiteral("\\mnu"))
        : msLastMnuDir;
    call.fileName = ini(QStringLiteral("LastMnuFile"), QString());
    const QString path = modPrompt::fileDialog(call, nullptr, this);
    if (path.isEmpty() || !pathtext::heldOrRefused(path, pathtext::Kind::File))
        return QString();
    msLastMnuDir = folderOf(path);
    modIniUtil::WriteToIni(QStringLiteral("LastDir"), modIniUtil::folderValue(msLastMnuDir), kScripts);
    modIniUtil::WriteToIni(QStringLiteral("LastMnuFile"), path, kScripts);
    return path;
}

// Returns true when firstUnwrittenName finds no cell (row 0). Otherwise it shows the offending
// cell, explains why it is refused, and returns false.
bool frmScriptCommandsList::bNamesWritable()
{
    const menufragment::NameCell cell = menufragment::firstUnwrittenName(rowsOf(m_spr));
    if (cell.row == 0)
        return true;
    m_spr.setTopRow(cell.row);
    modUtilSpread::SelectSprCell(m_spr, cell.col, cell.row);
    sprCmds->setFocus();
    const QString name = vb::trim(m_spr.GetText(cell.col, cell.row));
    // A header padded out with blanks to widen its column is named by its words.
    const QString column = vb::trim(m_spr.GetText(cell.col, 0).section(QStringLiteral("  "), 0, 0));
    msgHandler().Message(QStringLiteral("Row ") + QString::number(cell.row) + QStringLiteral(", ") + column
            + QStringLiteral(" \"") + name + QStringLiteral("\": ")
            + menufragment::cellRefusal(cell.col, name) + crLf2() + QStringLiteral("Nothing was written."),
        modPrompt::vbInformation, filetext::refusalTitle());
    return false;
}

// The window is disabled for the whole sequence and enabled again on every path. The sequence is:
// sort into menu order, accept missing descriptions, check the names, then choose the file. Each
// step runs only if the one before it succeeded.
void frmScriptCommandsList::WriteMenuFragment()
{
    setEnabled(false);
    SortForMenuFragment();
    if (bMissingDescriptions(true) && bNamesWritable()) {
        const QString path = sGetMnuFileName();
        if (!path.isEmpty()) {
            ListWait wait;
            // Yes empties a file that may be the host's set, so Return keeps it: No is the default.
            const bool replace = plat::pathExists(path)
                && msgHandler().Message(QStringLiteral("Delete ") + path + QStringLiteral(" before writing to it?"),
                       modPrompt::vbYesNo + modPrompt::vbQuestion + modPrompt::vbDefaultButton2)
                    == modPrompt::vbYes;
            // BackupDir in [MAIN] names a folder below the program folder: "Backup" gives <program
            // folder>\Backup. An empty value uses the program folder itself.
            const QString backupSub
                = modIniUtil::sGetStringFromIni(QStringLiteral("BackupDir"), QString(), QStringLiteral("MAIN"));
            const QString backup
                = backupSub.isEmpty() ? programFolder() : programFolder() + QLatin1Char('\\') + backupSub;
            const plat::Status s
                = menufragment::writeFragment(path, menufragment::fragmentLines(rowsOf(m_spr)), replace, backup);
            if (s)
                setCaptionPath(path);
            else
                msgHandler().ErrorHandler(s.error(), loc("WriteMenuFragment"), QStringLiteral("File: ") + path);
        }
    }
    setEnabled(true);
}

// The master command list

void frmScriptCommandsList::cmdLoadFromCommandList_Click()
{
    // Only menu mode loads from the master list. The question is asked only when the list has
    // rows.
    if (mbScript)
        return;
    if (m_spr.MaxRows() > 0
        && !ask(QStringLiteral("This will clear the list and load the command lines ") + QString(vb::vbCrLf)
            + QStringLiteral("currently visible in the Command Line List.") + crLf2() + QStringLiteral("Continue?")))
        return;
    LoadFromCommandList();
}

// Needs a registered source whose grid is shown; otherwise a message appears and the list is
// unchanged. Each grid row's command, tooltip and category become one list row, and the result
// replaces the whole list.
void frmScriptCommandsList::LoadFromCommandList()
{
    ListWait wait;
    CommandGridSource* source = scriptlists::commandGridSource();
    const Spread* grid = source && source->commandsShown() ? source->commandGrid() : nullptr;
    if (!grid) {
        msgHandler().Message(
            QStringLiteral("Load the Command Line List in the main application form first!"), modPrompt::vbExclamation);
        return;
    }
    showGrid(false);
    QList<ListRow> rows;
    const int count = grid->MaxRows();
    rows.reserve(count);
    for (int r = 1; r <= count; ++r)
        rows.append(scriptmaster::rowFromCommand(grid->GetText(CommandGrid::colCommand, r),
            grid->GetText(CommandGrid::colTooltip, r), grid->GetText(CommandGrid::colCategory, r)));
    setRows(m_spr, rows);
    writeRowCount();
    m_spr.setTopRow(1);
    showGrid(true);
}

void frmScriptCommandsList::cmdWriteToCommandList_Click()
{
    // Script mode only, and only with rows to append.
    if (!mbScript || m_spr.MaxRows() < 1)
        return;
    if (ask(QStringLiteral("This will append the Script Commands to the Command Line List.") + crLf2()
            + QStringLiteral("Continue?")))
        WriteToCommandList();
}

// Only rows whose Use cell is exactly "1" are written. An empty optional from addToMasterList
// means the write failed, and nothing is reported here. A count of 0 is still announced.
void frmScriptCommandsList::WriteToCommandList()
{
    setEnabled(false);
    SortForMenuFragment();
    if (bMissingDescriptions(true)) {
        ListWait wait;
        QStringList lines;
        for (int r = 1; r <= m_spr.MaxRows(); ++r)
            if (m_spr.GetText(colUse, r) == QLatin1String("1"))
                lines.append(scriptmaster::masterLine(rowOf(m_spr, r)));
        const std::optional<int> added = scriptmaster::addToMasterList(lines, loc("WriteToCommandList"));
        if (added) {
            CommandGridSource* source = scriptlists::commandGridSource();
            const bool shown = source && source->commandsShown();
            // The grid's rows write back by line number: it reloads before anything else.
            if (shown)
                source->ReloadCommandListKeepRow();
            msgHandler().Message(QString::number(*added) + QStringLiteral(" have been added to the Command Line List"),
                modPrompt::vbInformation);
            if (*added > 0 && shown)
                msgHandler().Message(QStringLiteral("The Command Line List has been updated.") + crLf2()
                        + QStringLiteral("You may want to reload All commands."),
                    modPrompt::vbQuestion);
        }
    }
    setEnabled(true);
}
