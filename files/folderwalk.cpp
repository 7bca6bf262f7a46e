/*
 * walkFolders lists the root, then Walk::list hands each folder to the visitor and descends into
 * its sub folders. The device and inode of every folder on the current path are kept in a set, so
 * a link back up is skipped. parseMultiSpec turns the multiple pattern into extensions, which
 * NameFilter checks after its wildcard test.
 */
#include "files/folderwalk.h"

#include "services/core/CMessageHandler.h"

#include "platform/winpath.h"

#include <QSet>

#include <utility>

namespace files {
namespace {

// Every attribute bit is requested so that hidden, system and folder entries all come back.
constexpr int kEveryEntry
    = plat::attrReadOnly | plat::attrHidden | plat::attrSystem | plat::attrDirectory | plat::attrArchive;

using Identity = std::pair<quint64, quint64>;

struct Walk {
    bool recurse;
    plat::ListDetail detail;
    const QString& location;
    const FolderVisit& visit;
    QSet<Identity> inside;  // the folders from the root down to the one being listed

    void log(const QString& text) const { msgHandler().LogMessageBrief(location + QStringLiteral(": ") + text); }

    // The readable entries; a name whose link leads nowhere is dropped with a log line.
    QList<plat::FileInfo> readable(const QString& folder, QList<plat::FileInfo> entries) const
    {
        // Walking backwards lets removeAt drop an entry without skipping the one after it.
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            if (entries.at(i).statOk)
                continue;
            log(QStringLiteral("skipped ") + folder + entries.at(i).name
                + QStringLiteral(" (a link that leads nowhere or round in a circle)"));
            entries.removeAt(i);
        }
        return entries;
    }

    void list(const QString& folder, const QList<plat::FileInfo>& entries)
    {
        visit(folder, entries);
        if (!recurse)
            return;
        for (const plat::FileInfo& e : entries) {
            // The "." test skips "." and "..", and also any other folder whose name starts with a
            // dot.
            if (!(e.attributes & plat::attrDirectory) || e.name.startsWith(QLatin1Char('.')))
                continue;
            const QString sub = folder + e.name + QLatin1Char('\\');
            const Identity id{e.device, e.inode};
            // An identity is in the set only while a folder with that identity is being listed
            // higher up, so a folder reached through two separate branches is listed each time.
            if (inside.contains(id)) {
                log(QStringLiteral("skipped ") + sub + QStringLiteral(" (a link back to a folder being listed)"));
                continue;
            }
            const plat::Result<QList<plat::FileInfo>> r
                = plat::listFolder(sub, QStringLiteral("*.*"), kEveryEntry, detail);
            if (!r) {
                // A sub folder that cannot be listed is logged and skipped, and the walk goes on
                // with its siblings.
                msgHandler().ErrorHandlerLog(r.error(), location, QStringLiteral("Path = ") + sub);
                continue;
            }
            inside.insert(id);
            list(sub, readable(sub, r.value()));
            inside.remove(id);
        }
    }
};

}  // namespace

bool walkFolders(
    const QString& root, bool recurse, const QString& location, const FolderVisit& visit, plat::ListDetail detail)
{
    const plat::Result<QList<plat::FileInfo>> r = plat::listFolder(root, QStringLiteral("*.*"), kEveryEntry, detail);
    if (!r)
        return false;
    Walk w{recurse, detail, location, visit, {}};
    if (recurse) {
        const plat::Result<plat::FileInfo> self = plat::fileInfo(root);
        // The root's own identity is added when it can be read, so a link inside the root leading
        // back to it is caught; when fileInfo fails, that one check is absent.
        if (self)
            w.inside.insert({self.value().device, self.value().inode});
    }
    w.list(root, w.readable(root, r.value()));
    return true;
}

QStringList parseMultiSpec(const QString& multiSpec)
{
    QStringList extensions;
    QString rest = multiSpec;
    while (!rest.isEmpty()) {
        const qsizetype semi = rest.indexOf(QLatin1Char(';'));
        // For "*.bmp;*.mnu", the first item "*.bmp" gives "bmp". The remaining "*.mnu" has no ";",
        // so all of it is taken and gives "mnu". A leading ";" makes the item empty, so ";*.x" is
        // taken whole and gives "x".
        const QString item = semi < 0 ? QString() : rest.left(semi);
        QString whole;
        if (!item.isEmpty()) {
            whole = item;
            rest = rest.mid(semi + 1);
        } else {
            // No ";" left, or the text begins with one: the extension comes from all of it.
            whole = rest;
            rest.clear();
        }
        const qsizetype dot = whole.indexOf(QLatin1Char('.'));
        extensions.append(dot < 0 ? QString() : whole.mid(dot + 1));
    }
    return extensions;
}

NameFilter::NameFilter(const QString& pattern, const QString& multiSpec, const QStringList& extensions, bool upperCase)
    : m_pattern(pattern),
      m_allNames(pattern.isEmpty() || pattern == QLatin1String("*") || pattern == QLatin1String("*.*")),
      m_byExtension(pattern == QLatin1String("*.*") && !multiSpec.isEmpty()), m_extensions(extensions),
      m_upper(upperCase)
{ }

bool NameFilter::accepts(const QString& name) const
{
    if (!m_allNames && !plat::wildcardMatch(m_pattern, name))
        return false;
    return !m_byExtension || matchMultiSpec(m_upper ? name.toUpper() : name.toLower(), m_extensions);
}

bool matchMultiSpec(const QString& nameInCase, const QStringList& extensions)
{
    for (const QString& e : extensions)
        if (nameInCase.endsWith(e))
            return true;
    return false;
}

}  // namespace files
