/*
 * Collects full file paths into m_paths. Refresh walks SearchDir, and the folders below it when
 * Recurse is set, and keeps each non-folder entry the NameFilter accepts; Count then follows the
 * list. File moves the cursor and RemoveItem shrinks the list. RunFileCount recounts only the top
 * folder and leaves the stored paths alone.
 */
#include "files/cDir.h"

#include "files/folderwalk.h"

#include "services/core/CMessageHandler.h"
#include "services/core/modUtil_2.h"
#include "services/core/vbruntime.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <utility>

// The default search folder is the first three characters of the current folder.
cDir::cDir() { m_searchDir = plat::currentFolder().left(3); }

void cDir::setSearchDir(const QString& value)
{
    m_searchDir = vb::trim(value);
    if (!m_searchDir.endsWith(QLatin1Char('\\')))
        m_searchDir += QLatin1Char('\\');
}

void cDir::setSearchSpec(const QString& value) { m_searchSpec = vb::trim(value); }

void cDir::setSearchMultiSpec(const QString& value)
{
    // The text is lower-cased before parsing because NameFilter is built with upperCase false and
    // compares lower-cased names.
    m_searchMultiSpec = vb::trim(value).toLower();
    m_extensions = files::parseMultiSpec(m_searchMultiSpec);
}

QString cDir::File(qint32 nIndex)
{
    if (nIndex == kCurrentFile)
        return m_curFile >= 0 && m_curFile < m_paths.size() ? m_paths.at(m_curFile) : QString();
    // Never past the stored paths: after RunFileCount the count may admit more.
    if (nIndex < 0 || nIndex >= m_count || nIndex >= m_paths.size())
        return QString();
    m_curFile = nIndex;
    return m_paths.at(nIndex);
}

QString cDir::FilePath(qint32 nIndex)
{
    return modUtil_2::sGetTextBeforeDelimiterFromRight(File(nIndex), QStringLiteral("\\"));
}

QString cDir::FileName(qint32 nIndex)
{
    return modUtil_2::sGetTextAfterDelimiterFromRight(File(nIndex), QStringLiteral("\\"));
}

void cDir::Refresh()
{
    m_paths.clear();
    m_count = 0;
    m_curFile = -1;
    m_paths.reserve(2000);
    const files::NameFilter filter(m_searchSpec, m_searchMultiSpec, m_extensions, false);
    files::walkFolders(
        m_searchDir, m_recurse, QStringLiteral("cDir.GetAllFiles"),
        [&](const QString& folder, const QList<plat::FileInfo>& entries) {
            for (const plat::FileInfo& e : entries) {
                // walkFolders asks for every attribute, so hidden and system files reach the
                // filter; only folders are skipped here.
                if (e.attributes & plat::attrDirectory)
                    continue;
                if (!filter.accepts(e.name))
                    continue;
                m_paths.append(folder + e.name);
            }
        },
        plat::ListDetail::NamesOnly);
    m_paths.squeeze();
    m_count = qint32(m_paths.size());
}

void cDir::RunFileCount()
{
    m_count = 0;
    // No attributes requested, so hidden and system files are not counted.
    const plat::Result<QList<plat::FileInfo>> r
        = plat::listFolder(m_searchDir, m_searchSpec, 0, plat::ListDetail::NamesOnly);
    if (!r) {
        msgHandler().ErrorHandler(
            r.error(), QStringLiteral("cDir.RunFileCount"), QStringLiteral("Path = ") + m_searchDir);
        return;
    }
    const files::NameFilter filter(m_searchSpec, m_searchMultiSpec, m_extensions, false);
    for (const plat::FileInfo& e : r.value())
        if (e.statOk && filter.accepts(e.name))
            ++m_count;
}

QString cDir::SortFiles()
{
    QStringList keys;
    keys.reserve(m_paths.size());
    for (const QString& p : std::as_const(m_paths))
        keys.append(p.toLower());
    files::stableSortByKeys(m_paths, keys);
    return QString();
}

void cDir::RemoveItem(qint32 nItem)
{
    if (nItem < 0 || nItem >= m_count || nItem >= m_paths.size())
        return;
    m_paths.removeAt(nItem);
    --m_count;
    if (m_count == 0) {
        m_curFile = -1;
        return;
    }
    m_paths.squeeze();
    // The cursor stays at the removed index, which now holds the next entry, or moves to the new
    // last entry. For example, with 3 entries, removing index 2 leaves the cursor at 1.
    m_curFile = nItem < m_count ? nItem : m_count - 1;
}
