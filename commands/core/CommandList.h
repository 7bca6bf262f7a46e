#pragma once

#include "platform/vberror.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The master command list: one line per command, four fields separated by backticks
// (tooltip, command, category, user marker), "none" for no category, "user" as the last
// text of a line the user made or changed. Blank lines are lines too. Every reader splits a
// line by the same rules and every writer builds one the same way; the file is rewritten
// whole through its work copy (".wrk"), which is renamed over it.
namespace cmdlist {

struct CommandLine {
    QString tooltip;
    QString command;
    QString category;  // "none" reads as empty
    bool user = false;

    bool operator==(const CommandLine&) const = default;
};

CommandLine parseLine(QStringView line);
// The row's line: "none" for an empty category, "user" at the end of a user row.
QString formatLine(const CommandLine& row);

// The list's path with its extension replaced by ".wrk" (added when it has none).
QString workCopyPath(const QString& listPath);

// The lines of the list: Windows-1252, any line end.
plat::Result<QStringList> readLines(const QString& listPath);

// Writes the row back: its line replaces line fileLine (1-based), or is appended when the
// row has no line yet (fileLine 0) or its line lies past the end. Gives the row's line
// number afterwards.
plat::Result<int> replaceRow(const QString& listPath, const CommandLine& row, int fileLine);

// Removes the row's line: the line at fileLine when it reads as the row, else the first
// line that does (fields compared exactly, an empty category equal to "none"). Gives the
// number of the line removed, or 0 when no line reads as the row: the file then stays as
// it was.
plat::Result<int> deleteRow(const QString& listPath, const CommandLine& row, int fileLine);

}  // namespace cmdlist
