/*
 * Ties a Spread grid to the master command list file. The constructor writes the header row, makes
 * Usr a check-box column and routes every grid Change to sprCommands_Change, which writes the
 * edited row back to the file at once through cmdlist::replaceRow. LoadCommandList rebuilds the
 * grid and the category list from the whole file, with each row's hidden FileLine holding its
 * 1-based line in the file. Deleting removes the file line first and then the grid row, then
 * renumbers the FileLine of the rows below. Each public operation ends by writing the row count
 * into cell (0, 0).
 */
#include "commands/CommandGrid.h"

#include "grid/core/Spread.h"
#include "grid/core/modUtilSpread.h"

#include "files/modFrmMainScans.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/core/msgbox.h"
#include "services/core/mousepointer.h"
#include "services/core/vbruntime.h"

#include "platform/fileops.h"

#include <QSet>

namespace {

// Location names passed to ErrorHandler to tell where a failure was met.
const QString kLoad = QStringLiteral("frmMain.LoadCommandList");
const QString kReplace = QStringLiteral("frmMain.ReplaceRowInFile ");
const QString kDelete = QStringLiteral("frmMain.cmdDeleteCmd_Click");

// The hourglass for the length of an operation, whichever way it ends.
struct Hourglass {
    Hourglass() { services::setHourglass(true); }
    ~Hourglass() { services::restoreDefaultPointer(); }
};

}  // namespace

CommandGrid::CommandGrid(Spread& sprCommands, QObject* parent) : QObject(parent), m_spr(sprCommands)
{
    // Only grows the column count, to at least the five the grid uses, and never removes extra
    // columns.
    if (m_spr.MaxCols() < colFileLine)
        m_spr.setMaxCols(colFileLine);
    m_spr.model().setColCheckBox(colUsr, true);
    m_spr.SetText(colUsr, 0, QStringLiteral("Usr"));
    m_spr.SetText(colCommand, 0, QStringLiteral("Command"));
    m_spr.SetText(colTooltip, 0, QStringLiteral("Tooltip"));
    m_spr.SetText(colCategory, 0, QStringLiteral("Category"));
    m_spr.SetText(colFileLine, 0, QStringLiteral("FileLine"));
    connect(&m_spr.model(), &GridModel::Change, this, &CommandGrid::sprCommands_Change);
}

void CommandGrid::SetCommandGridOptions() { m_spr.setColHidden(colFileLine, true); }

// Every access builds the path anew from the settings and keeps the file's name in them.
QString CommandGrid::listPath() const
{
    const QString path = modFrmMain::sMasterCommandListPath();
    // Stores the part after the last backslash. "C:\lists\cmds.txt" gives "cmds.txt", and a path
    // without a backslash gives -1 + 1 = 0, so the whole path is stored.
    modIniUtil::WriteToIni(QStringLiteral("MasterCommandFile"), path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1),
        QStringLiteral("CMDBLDR"));
    return path;
}

void CommandGrid::writeRowCount() { m_spr.SetText(0, 0, QString::number(m_spr.MaxRows())); }

void CommandGrid::LoadCommandList()
{
    Hourglass hourglass;
    // Rows are cleared before the read, so a failed or missing file leaves an empty grid.
    m_spr.model().removeAllRows();
    const QString path = listPath();
    const plat::Result<QStringList> read = cmdlist::readLines(path);
    if (!read) {
        const int n = read.error().number();
        // A list not made yet, or its folder gone: an empty grid, nothing to say.
        if (n != plat::vbErrFileNotFound && n != plat::vbErrPathNotFound)
            msgHandler().ErrorHandler(read.error(), kLoad, QStringLiteral("File: ") + path);
        writeRowCount();
        return;
    }
    const QStringList& lines = read.value();
    const int cols = m_spr.MaxCols();
    // One flat row-major buffer. Column c of file line i sits at index i * cols + c - 1, and
    // columns past FileLine stay empty.
    std::vector<QString> cells(std::size_t(lines.size()) * std::size_t(cols));
    // The blank entry is always in the list and is sorted along with the rest.
    QStringList categories{blankCategory()};
    QSet<QString> seen;
    const QString ticked = QStringLiteral("1");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        cmdlist::CommandLine line = cmdlist::parseLine(lines.at(i));
        QString* row = cells.data() + std::size_t(i) * std::size_t(cols);
        if (!line.category.isEmpty()) {
            // Case-folded keys keep one entry per category. With "Tools" then "TOOLS", only
            // "Tools" is listed.
            const QString key = line.category.toCaseFolded();
            if (!seen.contains(key)) {
                seen.insert(key);
                categories.append(line.category);
            }
        }
        // Usr holds "1" for a user's line and stays empty otherwise, matching the "1" test in
        // rowLine.
        if (line.user)
            row[colUsr - 1] = ticked;
        row[colCommand - 1] = std::move(line.command);
        row[colTooltip - 1] = std::move(line.tooltip);
        row[colCategory - 1] = std::move(line.category);
        row[colFileLine - 1] = QString::number(i + 1);
    }
    // All rows are handed to the model in one call, rather than cell by cell.
    m_spr.model().setRows(std::move(cells), int(lines.size()));
    // Stable and case-insensitive, so names that compare equal keep the order they were met in.
    std::stable_sort(categories.begin(), categories.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    m_categories = categories;
    writeRowCount();
}

cmdlist::CommandLine CommandGrid::rowLine(int row) const
{
    cmdlist::CommandLine line;
    line.command = m_spr.GetText(colCommand, row);
    line.tooltip = m_spr.GetText(colTooltip, row);
    line.category = m_spr.GetText(colCategory, row);
    // Only the exact text "1" makes the row a user's.
    line.user = m_spr.GetText(colUsr, row) == QLatin1String("1");
    return line;
}

void CommandGrid::sprCommands_Change(int col, int row)
{
    if (col == colTooltip && m_spr.GetText(colTooltip, row).contains(QLatin1Char(';'))) {
        mbBadTooltipShown = true;
        modPrompt::msgBox(QStringLiteral("Semicolon cannot be used in a tooltip"), modPrompt::vbInformation,
            QStringLiteral("Bad Tooltip"));
        // Every semicolon is removed, so "a;b;" becomes "ab", and the message is shown once per
        // edit.
        m_spr.SetText(colTooltip, row, m_spr.GetText(colTooltip, row).remove(QLatin1Char(';')));
        // The cell keeps the rest of the edit, and so does the file: a cell that showed a text
        // the list does not hold would lose it at the next load.
    }
    // Any edit except a toggle of the Usr check box marks the row as the user's. An empty FileLine
    // converts to 0, which makes replaceRow append the row.
    ReplaceRowInFile(row, m_spr.GetText(colFileLine, row).toInt(), col != colUsr);
    // Each edit is written as it is made: the grid holds none unsaved.
    m_spr.setChangeMade(false);
}

void CommandGrid::ReplaceRowInFile(int row, int fileLine, bool bUser)
{
    // Rows outside 1 to MaxRows, including the header row 0, are ignored.
    if (row < 1 || row > m_spr.MaxRows())
        return;
    Hourglass hourglass;
    // Set before rowLine reads the row, so the written line carries the user mark.
    if (bUser)
        m_spr.SetText(colUsr, row, QStringLiteral("1"));
    const QString path = listPath();
    const plat::Result<int> written = cmdlist::replaceRow(path, rowLine(row), fileLine);
    if (!written) {
        msgHandler().ErrorHandler(written.error(), kReplace, QStringLiteral("File: ") + path);
        writeRowCount();
        return;
    }
    // replaceRow gives the line it wrote to. A row appended to a 40-line file gets 41, and that
    // number is kept so later edits replace that line.
    if (written.value() != fileLine)
        m_spr.SetText(colFileLine, row, QString::number(written.value()));
    writeRowCount();
}

void CommandGrid::cmdAddCmd_Click()
{
    // The new row is not written to the file until a cell of it is edited, and its FileLine stays
    // empty until then.
    const int row = m_spr.MaxRows() + 1;
    m_spr.setMaxRows(row);
    modUtilSpread::SelectSprRow(m_spr, row, -1, false);
    m_spr.setTopRow(row);
    // A row added here counts as the user's.
    m_spr.SetText(colUsr, row, QStringLiteral("1"));
    writeRowCount();
}

void CommandGrid::cmdClearCmd_Click()
{
    // Acts on the grid only. Nothing in this method touches the file.
    modUtilSpread::DeleteRow(m_spr, -1, false, false);
    writeRowCount();
}

void CommandGrid::cmdDeleteCmd_Click()
{
    // Only the active row can be deleted, and an out-of-range row does nothing.
    const int row = m_spr.ActiveRow();
    if (row < 1 || row > m_spr.MaxRows())
        return;
    Hourglass hourglass;
    const cmdlist::CommandLine line = rowLine(row);
    if (gbConfirmCommandListDeletes) {
        const QString question = QStringLiteral("Delete the command") + vb::vbCrLf + vb::vbCrLf + line.tooltip
            + vb::vbCrLf + vb::vbCrLf + QStringLiteral("at row #") + QString::number(row) + QLatin1Char('?');
        // Anything but Yes leaves both the file and the grid untouched.
        if (modPrompt::msgBox(
                question, modPrompt::vbYesNo | modPrompt::vbQuestion, QStringLiteral("Delete Command Row"))
            != modPrompt::vbYes) {
            writeRowCount();
            return;
        }
    }
    const QString path = listPath();
    // deleteRow gives the 1-based line it removed, 0 when it found no matching line, or an error.
    const plat::Result<int> removed = cmdlist::deleteRow(path, line, m_spr.GetText(colFileLine, row).toInt());
    if (!removed) {
        msgHandler().ErrorHandler(removed.error(), kDelete, QStringLiteral("File: ") + path);
        writeRowCount();
        return;
    }
    // A row whose line is gone from the file stays, so the user sees what was not deleted.
    if (removed.value() == 0) {
        modPrompt::msgBox(QStringLiteral("The command") + vb::vbCrLf + vb::vbCrLf + line.tooltip + vb::vbCrLf
                + vb::vbCrLf + QStringLiteral("is not in the command list file, so nothing was deleted."),
            modPrompt::vbExclamation, QStringLiteral("Delete Command Row"));
        writeRowCount();
        return;
    }
    modUtilSpread::DeleteRow(m_spr, row, false, false);
    const int gone = removed.value();
    for (int r = 1; r <= m_spr.MaxRows(); ++r) {
        const QString fileLine = m_spr.GetText(colFileLine, r);
        if (!fileLine.isEmpty() && fileLine.toInt() > gone)
            m_spr.SetText(colFileLine, r, QString::number(fileLine.toInt() - 1));
    }
    writeRowCount();
}
