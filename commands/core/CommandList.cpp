/*
 * Reads and writes the master command list, one command per line in the form
 * tooltip`command`category`user. An empty category is stored as "none", and the final field holds
 * "user" or nothing. parseLine and formatLine convert between a line and a CommandLine. replaceRow
 * and deleteRow read the whole file, change the line list in memory and write it all back through
 * the ".wrk" work copy. They return the 1-based line they acted on.
 */
#include "commands/core/CommandList.h"

#include "platform/fileops.h"
#include "platform/textfile.h"
#include "platform/workcopy.h"

namespace cmdlist {
namespace {

// Stored in place of an empty category, and read back as empty.
const QLatin1String kNone("none");
const QLatin1String kUser("user");
constexpr QChar kSeparator = QLatin1Char('`');

// The whole list through its work copy: written whole beside the list, then renamed over
// it, so the list is never missing or half-written.
plat::Status writeThroughWorkCopy(const QString& listPath, const QStringList& lines)
{
    QByteArray data;
    qsizetype total = 0;
    for (const QString& l : lines)
        total += l.size() + 2;
    data.reserve(total);
    for (const QString& l : lines) {
        data += plat::toCp1252(l);
        data += "\r\n";
    }
    return plat::replaceFileThroughWorkCopy(listPath, workCopyPath(listPath), data);
}

}  // namespace

// "Open`open %f`Files`user" gives tooltip "Open", command "open %f", category "Files" and user
// true. A line with no backtick gives empty fields.
CommandLine parseLine(QStringView line)
{
    CommandLine row;
    const qsizetype first = line.indexOf(kSeparator);
    if (first >= 0) {
        row.tooltip = line.first(first).toString();
        const qsizetype second = line.indexOf(kSeparator, first + 1);
        if (second >= 0) {
            row.command = line.sliced(first + 1, second - first - 1).toString();
            const qsizetype third = line.indexOf(kSeparator, second + 1);
            // A line without its closing backtick loses its category.
            if (third >= 0) {
                const QStringView category = line.sliced(second + 1, third - second - 1);
                if (category != kNone)
                    row.category = category.toString();
            }
        }
    }
    // Set whenever the line ends with "user", whatever the fields before it hold.
    row.user = line.endsWith(kUser);
    return row;
}

QString formatLine(const CommandLine& row)
{
    QString line;
    // The 12 spare characters cover the three separators and "none" or "user".
    line.reserve(row.tooltip.size() + row.command.size() + row.category.size() + 12);
    line += row.tooltip;
    line += kSeparator;
    line += row.command;
    line += kSeparator;
    // A row with tooltip "T", command "c", no category and no user mark is written as "T`c`none`".
    if (row.category.isEmpty())
        line += kNone;
    else
        line += row.category;
    line += kSeparator;
    if (row.user)
        line += kUser;
    return line;
}

QString workCopyPath(const QString& listPath)
{
    const qsizetype slash = listPath.lastIndexOf(QLatin1Char('\\'));
    const qsizetype dot = listPath.lastIndexOf(QLatin1Char('.'));
    // Only a dot after the last backslash counts as the extension. "C:\a.b\list.txt" gives
    // "C:\a.b\list.wrk", and "C:\a.b\list" gives "C:\a.b\list.wrk".
    if (dot > slash)
        return listPath.left(dot) + QStringLiteral(".wrk");
    return listPath + QStringLiteral(".wrk");
}

plat::Result<QStringList> readLines(const QString& listPath) { return plat::readTextLines(listPath); }

plat::Result<int> replaceRow(const QString& listPath, const CommandLine& row, int fileLine)
{
    plat::Result<QStringList> read = readLines(listPath);
    if (!read)
        return read.error();
    QStringList lines = read.value();
    int at = fileLine;
    if (at >= 1 && at <= lines.size()) {
        lines[at - 1] = formatLine(row);
    } else {
        lines.append(formatLine(row));
        at = int(lines.size());
    }
    if (const plat::Status written = writeThroughWorkCopy(listPath, lines); !written)
        return written.error();
    return at;
}

plat::Result<int> deleteRow(const QString& listPath, const CommandLine& row, int fileLine)
{
    plat::Result<QStringList> read = readLines(listPath);
    if (!read)
        return read.error();
    QStringList lines = read.value();
    int found = 0;
    // The expected line is used when it still parses to the same row. Otherwise the first line
    // that does is taken.
    if (fileLine >= 1 && fileLine <= lines.size() && parseLine(lines.at(fileLine - 1)) == row) {
        found = fileLine;
    } else {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (parseLine(lines.at(i)) == row) {
                found = int(i) + 1;
                break;
            }
        }
    }
    // No match gives 0 and leaves the file unwritten.
    if (found == 0)
        return 0;
    lines.removeAt(found - 1);
    if (const plat::Status written = writeThroughWorkCopy(listPath, lines); !written)
        return written.error();
    return found;
}

}  // namespace cmdlist
