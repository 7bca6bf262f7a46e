#include "commands/core/ScriptScan.h"

#include "services/core/CMessageHandler.h"
#include "services/core/pathtext.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

namespace scriptscan {
namespace {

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

}  // namespace

QStringList listScripts(const QString& hostFolder, const QString& location)
{
    Walk w{location, {}};
    QString root = hostFolder;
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
        if (!pathtext::firstUnheld(path).isEmpty()) {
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
