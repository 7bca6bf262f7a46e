/*
 * Converts list rows to and from backtick-separated Windows-1252 lines, and saves a list file
 * after copying it to its ".bak". It also moves rows between the grid and ListRow values and edits
 * the grid by sub-menu group. Lines are built and read over the same kFieldColumn table, so each
 * field returns to the column it came from.
 */
#include "commands/core/ScriptList.h"

#include "grid/core/Spread.h"

#include "services/core/vbruntime.h"

#include "platform/fileops.h"
#include "platform/textfile.h"

#include <vector>

namespace scriptlist {
namespace {

// The separator follows every field, the last included, so a full line holds eight of them.
constexpr QChar kTick = QLatin1Char('`');

// The file's fields in order, as grid columns: the path comes before the order.
constexpr std::array<int, kColumns> kFieldColumn{
    colUse, colName, colDescription, colMainMenu, colSubMenu, colSep, colScriptPath, colOrder};

// A text field never goes out empty. A blank becomes one space, which parseListLine trims back to
// empty.
QString blankWhenEmpty(const QString& cell)
{
    const QString t = vb::trim(cell);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

}  // namespace

// Use defaults to "0", and Sep and Order go out untrimmed and may be empty. Example: Use "1", Name
// "Tree", Order "5" and every other cell empty give "1`Tree` ` ` ` `` `5`".
QString formatListLine(const ListRow& row)
{
    QString line;
    for (const int col : kFieldColumn) {
        switch (col) {
        case colUse:
            line += row.cell(col).isEmpty() ? QStringLiteral("0") : row.cell(col);
            break;
        case colSep:
        case colOrder:
            line += row.cell(col);
            break;
        default:
            line += blankWhenEmpty(row.cell(col));
            break;
        }
        line += kTick;
    }
    return line;
}

ListRow parseListLine(QStringView line)
{
    ListRow row;
    QStringView rest = line;
    for (const int col : kFieldColumn) {
        // A field without its closing backtick is dropped together with every field after it, and
        // those cells stay empty. Text after the eighth backtick is ignored.
        const qsizetype tick = rest.indexOf(kTick);
        if (tick < 0)
            break;
        row.cell(col) = vb::trim(rest.first(tick).toString());
        rest = rest.sliced(tick + 1);
    }
    return row;
}

QList<ListRow> parseListFile(const QByteArray& bytes)
{
    QList<ListRow> rows;
    for (const QString& line : plat::splitLines(plat::fromCp1252(bytes))) {
        const QString trimmed = vb::trim(line);
        if (trimmed.isEmpty())
            continue;
        rows.append(parseListLine(trimmed));
    }
    return rows;
}

plat::Result<QList<ListRow>> readListFile(const QString& winPath)
{
    const plat::Result<QByteArray> bytes = plat::readFile(winPath);
    if (!bytes)
        return bytes.error();
    return parseListFile(bytes.value());
}

QByteArray listFileBytes(const QList<ListRow>& rows)
{
    QByteArray out;
    for (const ListRow& r : rows) {
        out += plat::toCp1252(formatListLine(r));
        out += "\r\n";
    }
    return out;
}

QString listBackupPath(const QString& winPath) { return winPath + QStringLiteral(".bak"); }

plat::Status saveListFile(const QString& winPath, const QList<ListRow>& rows)
{
    // No copy is attempted for a missing path or for a folder.
    if (plat::pathExists(winPath) && !plat::isFolder(winPath)) {
        if (const plat::Status copied = plat::copyFile(winPath, listBackupPath(winPath)); !copied)
            return copied;
    }
    return plat::writeFileAtomic(winPath, listFileBytes(rows));
}

ListRow rowOf(const Spread& spr, int row)
{
    ListRow r;
    for (int c = 1; c <= kColumns; ++c)
        r.cell(c) = spr.GetText(c, row);
    return r;
}

QList<ListRow> rowsOf(const Spread& spr)
{
    QList<ListRow> rows;
    rows.reserve(spr.MaxRows());
    for (int r = 1; r <= spr.MaxRows(); ++r)
        rows.append(rowOf(spr, r));
    return rows;
}

void setRows(Spread& spr, const QList<ListRow>& rows)
{
    std::vector<QString> cells;
    // Cells are laid out row by row, MaxCols to a row. Columns past kColumns are filled empty, and
    // list columns past MaxCols are dropped.
    cells.reserve(std::size_t(rows.size()) * std::size_t(spr.MaxCols()));
    for (const ListRow& r : rows)
        for (int c = 1; c <= spr.MaxCols(); ++c)
            cells.push_back(c <= kColumns ? r.cell(c) : QString());
    spr.model().setRows(std::move(cells), int(rows.size()));
}

void appendRows(Spread& spr, const QList<ListRow>& rows)
{
    // With nothing to add, the grid is left alone rather than rebuilt.
    if (rows.isEmpty())
        return;
    QList<ListRow> all = rowsOf(spr);
    all += rows;
    setRows(spr, all);
}

QString steppedOrder(const QString& order, bool up)
{
    // "0" in front keeps an empty cell at 0, as the grid has always read it.
    bool ok = false;
    int value = QString(QStringLiteral("0") + vb::trim(order)).toInt(&ok);
    // After the prefix a negative order never parses ("0-3"), so it falls to 0, as text and values
    // above 99 do. Stepping then wraps: "" stepped down gives "99", and "99" stepped up gives "0".
    if (!ok || value < 0 || value > 99)
        value = 0;
    value += up ? 1 : -1;
    if (value > 99)
        value = 0;
    else if (value < 0)
        value = 99;
    return QString::number(value);
}

int setSubMenuCell(Spread& spr, const QString& subMenu, int col, const QString& value)
{
    int written = 0;
    const int rows = spr.MaxRows();
    for (int r = 1; r <= rows; ++r) {
        if (vb::trim(spr.GetText(colSubMenu, r)) != subMenu)
            continue;
        spr.SetText(col, r, value);
        ++written;
    }
    // The changed flag is set even when no row matched.
    spr.setChangeMade(true);
    return written;
}

int setGroupCell(Spread& spr, int row, int col, const QString& value)
{
    const QString subMenu = vb::trim(spr.GetText(colSubMenu, row));
    // An empty sub menu must not reach setSubMenuCell, which would then write every row that has
    // no sub menu.
    if (!subMenu.isEmpty())
        return setSubMenuCell(spr, subMenu, col, value);
    spr.SetText(col, row, value);
    spr.setChangeMade(true);
    return 1;
}

void sortForMenuFragment(Spread& spr)
{
    // Two stable passes: the minor keys first, then the major ones, which keep the order of
    // rows equal in them.
    spr.SortRows({colDescription, colUse, colSep}, true);
    spr.SortRows({colOrder, colMainMenu, colSubMenu}, true);
}

int firstMissingDescription(const Spread& spr)
{
    for (int r = 1; r <= spr.MaxRows(); ++r)
        if (spr.GetText(colUse, r) == QLatin1String("1") && vb::trim(spr.GetText(colDescription, r)).isEmpty())
            return r;
    return 0;
}

}  // namespace scriptlist
