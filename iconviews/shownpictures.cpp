/*
 * Caches decoded pictures per record number, one hash for picture files and one for library
 * pictures. An entry is handed out only while its stamp or library object still matches. Pass
 * makes openLibrary reuse one opened library for a whole layout, and keepAround trims entries to
 * the records in sight. The counters count real reads and decodes across every instance.
 */
#include "iconviews/shownpictures.h"

#include "iconviews/modBitmap.h"
#include "iconviews/picturefile.h"

#include "services/core/globals.h"

#include "platform/fileops.h"

namespace {

quint64 gFileReads = 0;
quint64 gLibraryDecodes = 0;

}  // namespace

QImage ShownPictures::file(qint32 record, const QString& path, const plat::FileInfo* info)
{
    // Without a valid modification time nothing shows the file is unchanged, so the cache is
    // neither consulted nor filled.
    const bool stamped = info && info->modified.isValid();
    if (stamped) {
        const auto it = m_files.constFind(record);
        if (it != m_files.constEnd() && it->path == path && it->size == info->size && it->modified == info->modified)
            return it->picture;
    }
    ++gFileReads;
    const plat::Result<QImage> pic = iconviews::readPictureFile(path);
    // A failed or unstamped read drops the record's entry so a stale picture is never handed out
    // later.
    if (!pic || !stamped) {
        m_files.remove(record);
        return pic ? pic.value() : QImage();
    }
    m_files.insert(record, File{path, info->size, info->modified, pic.value()});
    return pic.value();
}

bool ShownPictures::library(qint32 record, const QString& sDll, const QString& sBmp, QImage& pic)
{
    const std::shared_ptr<const plat::pe::PeFile> lib = openLibrary(sDll);
    if (!lib)
        return false;
    // An expired weak_ptr locks to null and so never equals lib.
    const auto it = m_library.constFind(record);
    // The surface follows the screen's twips per pixel, read at every drawing.
    if (it != m_library.constEnd() && it->name == sBmp && it->icons == bPicsAreIcons && it->library.lock() == lib
        && it->picture.size() == modBitmap::dllPicSurfaceSize()) {
        pic = it->picture;
        return true;
    }
    ++gLibraryDecodes;
    // A failed draw drops the entry, so the next call tries again.
    if (!modBitmap::bLoadDllPic(*lib, sBmp, pic)) {
        m_library.remove(record);
        return false;
    }
    m_library.insert(record, LibraryPicture{sBmp, lib, bPicsAreIcons, pic});
    return true;
}

std::shared_ptr<const plat::pe::PeFile> ShownPictures::openLibrary(const QString& sDll)
{
    if (!m_inPass)
        return modBitmap::dllForPics(sDll);
    // Within a pass the library is reopened only when the name changes; a failed open is
    // remembered too, through m_passOpened, and not retried in that pass.
    if (!m_passOpened || m_passDll != sDll) {
        m_passLibrary = modBitmap::dllForPics(sDll);
        m_passDll = sDll;
        m_passOpened = true;
    }
    return m_passLibrary;
}

void ShownPictures::keepAround(qint32 lo, qint32 hi, qsizetype inSight)
{
    // For example, inSight 1500 gives a bound of 3000; inSight 100 gives 2048. When the bound is
    // passed, every record outside lo..hi goes, which is all of them when lo > hi.
    const qsizetype bound = std::max<qsizetype>(kKept, 2 * inSight);
    if (size() <= bound)
        return;
    const auto outside = [lo, hi](qint32 record) { return record < lo || record > hi; };
    m_files.removeIf([&outside](QHash<qint32, File>::iterator it) { return outside(it.key()); });
    m_library.removeIf([&outside](QHash<qint32, LibraryPicture>::iterator it) { return outside(it.key()); });
}

void ShownPictures::clear()
{
    m_files.clear();
    m_library.clear();
}

quint64 ShownPictures::fileReads() { return gFileReads; }
quint64 ShownPictures::libraryDecodes() { return gLibraryDecodes; }
