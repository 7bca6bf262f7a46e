#pragma once

#include "platform/fileops.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

// What the two file listers share: the walk over a folder and the folders below it, and
// the extension list of their multiple patterns.
namespace files {

// One listed folder: its path in Windows form ending in "\" and its entries (files and
// folders, hidden ones too), in name order.
using FolderVisit = std::function<void(const QString& folder, const QList<plat::FileInfo>& entries)>;

// Lists root (its path ending in "\") and, when recurse is set, every folder below it,
// depth first: a folder is handed to visit before any folder below it, and its sub
// folders follow in name order, each with the path folder & name & "\". Names starting
// with "." are not entered.
//
// A folder that cannot be read, an entry whose link leads nowhere (or round in circles)
// and a link back to a folder the walk is already inside are left out with a log line
// under location, so a bad tree never ends the walk or makes it endless. A root that
// cannot be listed visits nothing, logs nothing and gives false: that is the listers'
// validity test of their search folder.
// detail says how much each folder's listing reads of its files.
bool walkFolders(const QString& root, bool recurse, const QString& location, const FolderVisit& visit,
    plat::ListDetail detail = plat::ListDetail::Full);

// The extensions of ";"-separated patterns: each pattern's text after its first ".";
// "*.bmp;*.mnu" gives BMP and MNU, "*.tar.gz" gives TAR.GZ, and a pattern without "."
// gives the empty extension (which accepts every name). The text is used as given: the
// caller has already put it in the case it compares in.
QStringList parseMultiSpec(const QString& multiSpec);

// True when the name, in the case of the extensions, ends in any of them. No "." is
// required before the extension, so BMP accepts XBMP; an empty list accepts nothing.
bool matchMultiSpec(const QString& nameInCase, const QStringList& extensions);

// Which file names a lister keeps: those the pattern matches (letters without regard to
// case) and, while the pattern is exactly "*.*" and a multiple pattern is set, only those
// ending in one of its extensions, compared in the extensions' case.
class NameFilter
{
public:
    NameFilter(const QString& pattern, const QString& multiSpec, const QStringList& extensions, bool upperCase);
    bool accepts(const QString& name) const;

private:
    QString m_pattern;
    bool m_allNames;
    bool m_byExtension;
    const QStringList& m_extensions;
    bool m_upper;
};

// Reorders items by their keys (keys[i] belongs to items[i]), ascending and stable: equal
// keys keep their order.
template <class T, class Key> void stableSortByKeys(QList<T>& items, const QList<Key>& keys)
{
    std::vector<qsizetype> order(size_t(items.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) { return keys.at(a) < keys.at(b); });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (const qsizetype i : order)
        sorted.append(std::move(items[i]));
    items = std::move(sorted);
}

}  // namespace files
