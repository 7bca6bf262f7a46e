#pragma once

#include "platform/pefile.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

// The pictures of a library read as data: bitmap resources and group icons turned into
// QImage without running anything of the library. Nothing in the resource is trusted:
// dimensions are capped and every size is checked against the bytes that are there; a
// malformed or unsupported picture reads as a null image.
namespace plat::pe {

// Pictures larger than this on either side are refused, whatever the resource claims.
inline constexpr int kMaxPictureSide = 4096;

// A device-independent bitmap as a bitmap resource stores it (a BMP file without its
// 14-byte file header): BITMAPCOREHEADER, BITMAPINFOHEADER or one of its longer forms;
// 1, 4, 8, 16, 24 or 32 bits per pixel with a palette or channel masks (BI_RGB,
// BI_BITFIELDS); bottom-up or top-down. Opaque (Format_RGB32), as a bitmap is drawn:
// a 32-bit bitmap's fourth byte is not alpha. Run-length compressed bitmaps (BI_RLE8 at 8
// bits, BI_RLE4 at 4, bottom-up) are decoded too; pixels their data leaves out are black.
QImage decodeDib(const QByteArray& dib);

// One image of an icon (an RT_ICON resource or an icon file's image): a DIB of twice the
// picture's height holding the colour image and then the 1-bit AND mask, or a PNG file.
// ARGB32: a 32-bit image with any alpha keeps it, every other takes its transparency from
// the AND mask (opaque when the mask is cut off).
QImage decodeIconImage(const QByteArray& data);

// One entry of a group icon (RT_GROUP_ICON): the size and depth it announces and the
// identifier of its RT_ICON resource. A width or height of 0 means 256.
struct GroupIconEntry {
    int width = 0;
    int height = 0;
    int colorCount = 0;
    int bitCount = 0;
    quint32 bytes = 0;
    quint16 id = 0;
};
// The entries that lie wholly inside the data; none for data that is no group icon.
QList<GroupIconEntry> parseGroupIcon(const QByteArray& data);

// Why some pictures of that kind cannot be read (PeFile::damage): kind rtBitmap looks at
// the bitmaps, rtGroupIcon at the group icons and the icons they name; nothing else of the
// file counts. Nothing when every one of them can be read.
std::optional<QString> pictureDamage(const PeFile& pe, ResourceType kind);

// The bitmap resource of that name, decoded; null when the library has none or it does
// not decode.
QImage loadBitmap(const PeFile& pe, const ResourceId& name);

// The group icon of that name at the given size: the image of exactly that size where the
// group has one (the deepest colour first), else the nearest larger one (else the largest)
// scaled to the size. Entries that do not decode are passed over; null when none does.
QImage loadIcon(const PeFile& pe, const ResourceId& name, const QSize& size);

}  // namespace plat::pe
