#pragma once

#include "commands/core/ScriptList.h"

#include "platform/vberror.h"

#include <QList>
#include <QString>
#include <QStringList>

// The menu fragment: lines in the host's menu syntax that add a main menu, its sub menus,
// separators and one item per ticked row to a host menu file, and its writing into such a
// file, which may be the one the host is running with.
namespace menufragment {

// The separator line of a host menu.
inline constexpr char kSeparatorLine[] = "--------------:";

// The command a row's item runs: its script command ("|ScriptM " and the path) when it
// has a script path, else the command line of column 2 (a row taken from the command grid).
QString itemCommand(const scriptlist::ListRow& row);

// The fragment of the rows in their order. A new main menu (also on an unticked row)
// writes its line; a ticked row with a new sub menu writes a separator when the ticked row
// before it had Sep "1", then the sub-menu line; each ticked row writes its item.
QStringList fragmentLines(const QList<scriptlist::ListRow>& rows);

// The first name of the rows that the fragment's lines cannot hold (cellRefusal): a main
// menu, which every row may write, or a ticked row's sub menu, label (its description, else
// its column 2) or script path, its item's command. Its row (1-based, as the grid counts) and
// column; row 0 for none.
struct NameCell {
    int row = 0;
    int col = 0;
};
NameCell firstUnwrittenName(const QList<scriptlist::ListRow>& rows);
// The box's text for a cell's text written into the fragment's lines: a script's path
// (column 8) by the marks of an item's command, any other cell by those of a menu's name;
// "" for a text the lines hold.
QString cellRefusal(int col, QStringView text);

// Writes the fragment into the host menu file. An existing file is first copied into the
// backup folder (created when missing) under its own name; without that copy the file is not
// touched. With replace the file then holds the fragment alone; otherwise the fragment follows
// its last line, a line end added first when the file does not end with one. The file is
// replaced whole, never left half-written.
// The backup is not refreshed while it keeps what the file held before the fragment writes
// began: as long as the file holds just what the last fragment write left there and the
// backup what that write kept, or when the file holds this fragment alone. So a second write
// that replaces the file never puts a fragment where the user's set was kept.
plat::Status writeFragment(const QString& winPath, const QStringList& lines, bool replace, const QString& backupFolder);

}  // namespace menufragment
