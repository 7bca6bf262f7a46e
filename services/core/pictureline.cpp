/*
 * Cuts the picture fields out of pool and button lines, and supplies the three LineForm rules that
 * pathtext uses to refuse or report picture paths and names. Each mark scan skips a leading
 * host-folder mark, then returns the first character a line's reader would take as one of its
 * marks. The forms bind these scans to reads and leftOutHead, and the path forms also bind
 * writtenFrom, so that pathtext's code-page check skips the host folder's own name.
 */
#include "services/core/pictureline.h"

#include "services/core/commandlisttext.h"
#include "services/core/globals.h"
#include "services/core/modUtil_2.h"

#include <algorithm>

namespace pictureline {
namespace {

using modUtil_2::afterFirst;
using modUtil_2::beforeFirst;

// Drops the ":" before "[" or the ";" at the line's end; an empty view stays empty instead of
// chopping past its start.
QStringView dropLast(QStringView text) { return text.isEmpty() ? text : text.chopped(1); }

bool endsField(QChar c) { return c == u'[' || c == u']'; }

QString reads(QChar mark)
{
    if (mark == commandlisttext::kSeparator)
        return QStringLiteral("this name becomes the picture's tooltip, whose line in the command list reads \"") + mark
            + QStringLiteral("\" as the end of a field");
    const QString lines = QStringLiteral("the pool and menu lines this name is saved in read \"");
    switch (mark.unicode()) {
    case u'[':
        return lines + QStringLiteral("[\" as the start of the picture's tooltip");
    case u']':
        return lines + QStringLiteral("]\" as the end of the picture's tooltip");
    default:
        return lines + mark + QStringLiteral("\" as the CC2 folder");
    }
}

QString leftOutHead()
{
    return QStringLiteral("Left out, as the pool and menu lines their names would be saved in read these characters "
                          "as marks of their own");
}

QString markHead(QChar mark)
{
    if (mark != commandlisttext::kSeparator)
        return QString();
    return QStringLiteral("Left out, as their names would become the pictures' tooltips, whose lines in the command "
                          "list read these characters as marks of their own");
}

}  // namespace

Fields cut(QStringView line, qsizetype bitmapStart)
{
    Fields f;
    if (bitmapStart >= 0)
        f.bitmap = dropLast(beforeFirst(line.mid(bitmapStart), u'[')).toString();
    f.tooltip = beforeFirst(afterFirst(line, u'['), u']').toString();
    f.command = dropLast(afterFirst(line, u']')).toString();
    return f;
}

namespace {

// Where the path starts after its host-folder mark, and whether that mark is a "#" (after
// which a "$" is a plain character) or a "$"; 0 for a path without one.
qsizetype afterMark(QStringView path, bool& pound)
{
    pound = false;
    const qsizetype host = gsCC2Path.size();
    if (path.startsWith(u'#') || path.startsWith(u'$')) {
        pound = path.startsWith(u'#');
        return 1;
    }
    // Covers a path spelled out under the host folder. With host "C:\CC2" (6 characters) and path
    // "C:\CC2\Icons\a.bmp", position 6 holds "\" and the prefix matches ignoring case. The scan
    // then starts at 7, and because the line writes this path with "#", a later "$" is plain.
    if (host > 0 && path.size() > host && path.at(host) == u'\\'
        && path.left(host).compare(gsCC2Path, Qt::CaseInsensitive) == 0) {
        pound = true;
        return host + 1;
    }
    return 0;
}

qsizetype firstMark(QStringView path, bool fields)
{
    bool pound = false;
    for (qsizetype i = afterMark(path, pound); i < path.size(); ++i) {
        const QChar c = path.at(i);
        // With fields false, "[" and "]" count as plain characters, for readers that only expand
        // the host-folder marks.
        if ((fields && endsField(c)) || c == u'#' || (c == u'$' && !pound))
            return i;
    }
    return -1;
}

qsizetype writtenFrom(QStringView path)
{
    bool pound = false;
    return afterMark(path, pound);
}

}  // namespace

qsizetype firstMarkInPath(QStringView path) { return firstMark(path, true); }

qsizetype firstHostFolderMark(QStringView path) { return firstMark(path, false); }

qsizetype firstMarkInName(QStringView name)
{
    // start is 0 when the name holds no "\", so a bare name is scanned whole.
    const qsizetype start = name.lastIndexOf(u'\\') + 1;
    // "#" and a number name a picture of the host's library by its resource number ("#101"),
    // which the lines hold as it is.
    if (name.size() > start + 1 && name.at(start) == u'#'
        && std::all_of(name.begin() + start + 1, name.end(), [](QChar c) { return c.isDigit(); }))
        return -1;
    for (qsizetype i = start; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (endsField(c) || c == u'#' || c == commandlisttext::kSeparator)
            return i;
    }
    return -1;
}

qsizetype firstMarkInFile(QStringView path)
{
    const qsizetype inPath = firstMarkInPath(path);
    const qsizetype inName = path.indexOf(commandlisttext::kSeparator, path.lastIndexOf(u'\\') + 1);
    // The separator is sought only in the last name. When one scan gives -1, the larger value is
    // the other's position, or -1 when both are; otherwise the earlier of the two wins.
    if (inPath < 0 || inName < 0)
        return std::max(inPath, inName);
    return std::min(inPath, inName);
}

const pathtext::LineForm& pathForm()
{
    // Positional fields: firstMark, reads, leftOutHead and writtenFrom. onlyAtEnds and markHead
    // stay null, so every mark found here goes under leftOutHead.
    static const pathtext::LineForm form{&firstMarkInPath, &reads, &leftOutHead, &writtenFrom};
    return form;
}

const pathtext::LineForm& fileForm()
{
    static const pathtext::LineForm form{&firstMarkInFile, &reads, &leftOutHead, &writtenFrom, nullptr, &markHead};
    return form;
}

const pathtext::LineForm& nameForm()
{
    // Without writtenFrom, the code page is asked about the whole name.
    static const pathtext::LineForm form{&firstMarkInName, &reads, &leftOutHead, nullptr, nullptr, &markHead};
    return form;
}

}  // namespace pictureline
