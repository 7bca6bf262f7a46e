/*
 * Finds the .scr files under the host folder and turns them into list rows. listScripts drives a
 * recursive Walk that collects paths and logs folders it cannot read. newRows refuses paths with
 * backticks, checks each path against fileForm and skips names already taken. fileForm applies the
 * item-command rule to the part after the host folder and the menu-name rule to the script's name.
 */
#include "commands/core/ScriptScan.h"

#include "setspools/core/MenuFile.h"

#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/pathtext.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <algorithm>

namespace scriptscan {
namespace {

// Every attribute is requested, so hidden, system and read-only files and folders are listed too.
constexpr int kEveryEntry
    = plat::attrReadOnly | plat::attrHidden | plat::attrSystem | plat::attrDirectory | plat::attrArchive;

struct Walk {
    const QString& location;
    QStringList found;

    void list(const QString& folder)
    {
        const plat::Result<QList<plat::FileInfo>> r
            = plat::listFolder(folder, QStringLiteral("*.*"), kEveryEntry, plat::ListDetail::NamesOnly);
        if (!r) {
            msgHandler().ErrorHandlerLog(r.error(), location, QStringLiteral("Path = ") + folder);
            return;
        }
        const QList<plat::FileInfo>& entries = r.value();
        // Files are taken in a first pass and folders in a second, so a folder's scripts come
        // before those of its sub folders. Entries whose details could not be read are skipped.
        for (const plat::FileInfo& e : entries) {
            if (!e.statOk || (e.attributes & plat::attrDirectory))
                continue;
            if (plat::wildcardMatch(QStringLiteral("*.scr"), e.name))
                found.append(folder + e.name);
        }
        for (const plat::FileInfo& e : entries) {
            if (!e.statOk || !(e.attributes & plat::attrDirectory) || e.link || e.name.startsWith(QLatin1Char('.')))
                continue;
            list(folder + e.name + QLatin1Char('\\'));
        }
    }
};

// Where the path as a row holds it starts to be written: after the host folder, which the
// row writes "#"; a path elsewhere is written whole.
qsizetype writtenFrom(QStringView path)
{
    const qsizetype host = gsCC2Path.size();
    // The host folder must be followed by a backslash and is compared without case. With gsCC2Path
    // "C:\CC2", "c:\cc2\Sub\a.scr" gives 7, while "C:\CC2x\a.scr" gives 0.
    if (host > 0 && path.size() > host && path.at(host) == u'\\'
        && path.left(host).compare(gsCC2Path, Qt::CaseInsensitive) == 0)
        return host + 1;
    return 0;
}

qsizetype firstMarkInFile(QStringView path)
{
    const qsizetype written = writtenFrom(path);
    // A position found in the written part is shifted back into the full path. The earlier of the
    // two marks wins, and a negative result means neither check found one.
    qsizetype first = menufile::firstMarkInItemCommand(path.mid(written));
    if (first >= 0)
        first += written;
    // scriptName keeps the start of the file name, so an index into the name plus nameStart lands
    // on the same character of the path.
    const qsizetype nameStart = std::max(path.lastIndexOf(u'\\') + 1, written);
    const QString name = scriptName(path.toString());
    if (const qsizetype inName = menufile::firstMarkInMenuName(name);
        inName >= 0 && (first < 0 || nameStart + inName < first))
        first = nameStart + inName;
    return first;
}

}  // namespace

const pathtext::LineForm& fileForm()
{
    static const pathtext::LineForm form{
        &firstMarkInFile, &menufile::menuLinesRead, &menufile::menuLinesLeftOutHead, &writtenFrom};
    return form;
}

QStringList listScripts(const QString& hostFolder, const QString& location)
{
    Walk w{location, {}};
    QString root = hostFolder;
    // Walk joins names directly onto the folder, so the root needs its trailing backslash.
    if (!root.endsWith(QLatin1Char('\\')))
        root += QLatin1Char('\\');
    w.list(root);
    return w.found;
}

QString scriptName(const QString& fullPath)
{
    const QString file = fullPath.mid(fullPath.lastIndexOf(QLatin1Char('\\')) + 1);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString name = dot < 0 ? file : file.left(dot);
    // A file name like ".scr" has an empty name before its dot, so it is kept whole.
    return name.isEmpty() ? file : name;
}

QString pathWithoutExtension(const QString& fullPath)
{
    const qsizetype dot = fullPath.lastIndexOf(QLatin1Char('.'));
    const QString path = dot < 0 ? fullPath : fullPath.left(dot);
    return path.isEmpty() ? fullPath : path;
}

QList<scriptlist::ListRow> newRows(const QStringList& files, QSet<QString>& names, const QString& menu,
    const std::function<QString(const QString&)>& putPound, QStringList* refused, QStringList* unheld)
{
    QList<scriptlist::ListRow> rows;
    for (const QString& file : files) {
        if (file.contains(QLatin1Char('`'))) {
            if (refused)
                refused->append(file);
            continue;
        }
        const QString name = scriptName(file);
        const QString path = putPound(pathWithoutExtension(file));
        // The code page's rule asks the part the row writes, the form's the name and the path.
        if (!pathtext::firstUnheld(file, fileForm()).isEmpty()) {
            if (unheld)
                unheld->append(file);
            continue;
        }
        if (names.contains(name))
            continue;
        names.insert(name);
        scriptlist::ListRow row;
        row.cell(scriptlist::colUse) = QStringLiteral("1");
        row.cell(scriptlist::colName) = name;
        row.cell(scriptlist::colMainMenu) = menu;
        row.cell(scriptlist::colOrder) = QStringLiteral("99");
        row.cell(scriptlist::colScriptPath) = path;
        rows.append(row);
    }
    return rows;
}

}  // namespace scriptscan
