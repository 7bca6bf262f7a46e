#pragma once

#include "platform/vberror.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringView>

#include <array>

class Spread;

// The script-command and menu-command lists: the rows of a list window's grid, their line
// form in the list files (".qsc", ".qmf"), and the edits that keep Sep and Order equal
// within a sub-menu group.
//
// A list file holds one line per row, eight fields each followed by a backtick; the
// seventh field holds the script path (column 8) and the eighth the order (column 7), an
// order the program has always kept, so lists saved by earlier versions still load.
namespace scriptlist {

enum Column : int {
    colUse = 1,
    colName = 2,  // the script's name, or in a menu list the command line
    colDescription = 3,
    colMainMenu = 4,
    colSubMenu = 5,
    colSep = 6,
    colOrder = 7,
    colScriptPath = 8,  // without extension, a leading host folder written "#"
};
inline constexpr int kColumns = 8;

struct ListRow {
    std::array<QString, kColumns> cells;

    const QString& cell(int col) const { return cells[std::size_t(col - 1)]; }
    QString& cell(int col) { return cells[std::size_t(col - 1)]; }
    bool ticked() const { return cell(colUse) == QLatin1String("1"); }

    bool operator==(const ListRow&) const = default;
};

// The row's line in a list file, without its line end.
QString formatListLine(const ListRow& row);
// A line of a list file: each field the text before the next backtick, trimmed; a field
// without a backtick after it, and every field behind it, is empty.
ListRow parseListLine(QStringView line);

// The rows of a list file's text. An empty line is skipped: it ends nothing, so a later
// save keeps every row the file held after it.
QList<ListRow> parseListFile(const QByteArray& bytes);
plat::Result<QList<ListRow>> readListFile(const QString& winPath);
// The copy a save keeps of the list file it replaces: the file's path with ".bak" added.
QString listBackupPath(const QString& winPath);
// Saves the rows: an existing file is first copied to its ".bak", then replaced whole.
// A failed copy leaves the file untouched.
plat::Status saveListFile(const QString& winPath, const QList<ListRow>& rows);
QByteArray listFileBytes(const QList<ListRow>& rows);

// The grid's rows as list rows, and the grid filled with list rows.
ListRow rowOf(const Spread& spr, int row);
QList<ListRow> rowsOf(const Spread& spr);
void setRows(Spread& spr, const QList<ListRow>& rows);
void appendRows(Spread& spr, const QList<ListRow>& rows);

// The order one step up or down: 0 to 99 round, an empty or unreadable order counting 0.
QString steppedOrder(const QString& order, bool up);
// Sets a cell of a whole sub-menu group: every row whose trimmed Sub-Menu equals the
// row's, compared case-sensitively; a row without a Sub-Menu alone. Sets the grid's changed
// flag and gives the number of rows written.
int setGroupCell(Spread& spr, int row, int col, const QString& value);
// The rows of the sub menu (trimmed, case-sensitive) get the value in the column.
int setSubMenuCell(Spread& spr, const QString& subMenu, int col, const QString& value);

// Sorts the rows into menu order: by Order (as a number), Main Menu and Sub-Menu, and
// within that by Description, Use and Sep; stable.
void sortForMenuFragment(Spread& spr);
// The first ticked row without a description; 0 when there is none.
int firstMissingDescription(const Spread& spr);

}  // namespace scriptlist

Q_DECLARE_METATYPE(scriptlist::ListRow)
