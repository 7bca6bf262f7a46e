/*
 * Reads picture files at Windows-form paths through the platform layer and decodes them from
 * memory, letting the content decide the format, and builds paths into the program picture folder
 * from the ini setting. appPicture puts a per-path cache over readPictureFile. mayBeLibraryName
 * judges a path string by its characters alone and never touches the disk.
 */
#include "iconviews/picturefile.h"

#include "services/core/appinfo.h"
#include "services/core/modIniUtil.h"

#include "platform/fileops.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>

#include <algorithm>

namespace iconviews {

// A function-local static sets the decoder's allocation limit once, on the first call. The file is
// read whole, up to kMaxPictureFileBytes. Read errors pass through from plat::readRegularFile, and
// a decode that yields a null image becomes vbErrInvalidPicture.
plat::Result<QImage> readPictureFile(const QString& winPath)
{
    // Bounds what a header may make the decoder allocate, for every reader of the process.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(kPictureAllocationLimitMB);
        return true;
    }();
    Q_UNUSED(limited);
    const plat::Result<QByteArray> data = plat::readRegularFile(winPath, kMaxPictureFileBytes);
    if (!data)
        return data.error();
    // Copied because QBuffer needs a modifiable QByteArray and data is const.
    QByteArray bytes = data.value();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The content wins over the extension, so a ".gif" that holds PNG bytes still decodes.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        return plat::VbError(plat::vbErrInvalidPicture);
    return image;
}

QString appPicsFolder(const QString& defaultFolder)
{
    return services::appInfo().programFolder + QLatin1Char('\\')
        + modIniUtil::sGetStringFromIni(QStringLiteral("AppPics"), defaultFolder, QStringLiteral("PICS"));
}

QImage appPicture(const QString& fileName)
{
    static QHash<QString, QImage> cache;
    const QString path = appPicsFolder() + QLatin1Char('\\') + fileName;
    // Lower-cased so paths that differ only in case share one entry. Only successful reads are
    // kept, so a failed picture is read again on the next call.
    const QString key = path.toLower();
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const plat::Result<QImage> img = readPictureFile(path);
    if (!img)
        return QImage();
    cache.insert(key, img.value());
    return img.value();
}

// For example, "Tree" and "#101" pass; "a#1" fails because its "#" does not lead, "#" fails on
// length, and "#1a" fails on the digit test.
bool mayBeLibraryName(const QString& path)
{
    if (path.isEmpty() || path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char(':'))
        || path.contains(QLatin1Char('?')))
        return false;
    if (!path.contains(QLatin1Char('#')))
        return true;
    if (path.size() < 2 || path.front() != QLatin1Char('#'))
        return false;
    return std::all_of(path.cbegin() + 1, path.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace iconviews
