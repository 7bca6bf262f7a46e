#include "platform/peimages.h"
#include "platform/lebytes.h"

#include <QSet>

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace plat::pe {
namespace {

constexpr quint32 kBiRgb = 0;
constexpr quint32 kBiRle8 = 1;
constexpr quint32 kBiRle4 = 2;
constexpr quint32 kBiBitfields = 3;
constexpr quint32 kBiAlphaBitfields = 6;
constexpr int kCoreHeader = 12;
constexpr int kInfoHeader = 40;
constexpr int kV5Header = 124;
// A group announces at most this many images worth trying; a file may claim thousands.
constexpr int kMaxIconTries = 64;

using le::u16;
using le::u32;

quint32 be32(const QByteArray& d, qint64 off)
{
    const auto* p = reinterpret_cast<const uchar*>(d.constData()) + off;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// One colour channel of a 16- or 32-bit pixel, widened to 8 bits by repeating its bits
// (31 of 5 bits gives 255), as the display drivers widen 5-6-5 and 5-5-5 pixels.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(quint32 m = 0) : mask(m)
    {
        if (m == 0)
            return;
        shift = std::countr_zero(m);
        bits = std::bit_width(m >> shift);
        if (bits > 8) {
            // Only the top eight bits of a wide channel matter.
            shift += bits - 8;
            bits = 8;
        }
    }
    int value(quint32 pixel) const
    {
        if (bits == 0)
            return 0;
        quint32 v = (pixel >> shift) & ((1u << bits) - 1);
        int filled = bits;
        quint32 out = v << (8 - bits);
        while (filled < 8) {
            out |= out >> filled;
            filled *= 2;
        }
        return int(out & 0xff);
    }
};

struct DibLayout {
    qint64 width = 0;
    qint64 height = 0;  // of the whole stored image (for icons: colour and mask)
    bool topDown = false;
    int bpp = 0;
    quint32 compression = kBiRgb;
    Channel red, green, blue, alpha;
    bool core = false;
    QList<QRgb> palette;
    qint64 bitsOffset = 0;
};

qint64 strideOf(qint64 width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

std::optional<DibLayout> readLayout(const QByteArray& d)
{
    if (d.size() < 4)
        return std::nullopt;
    const quint32 headerSize = u32(d, 0);
    DibLayout l;
    qint64 clrUsed = 0;
    qint64 tableStart = headerSize;
    if (headerSize == kCoreHeader) {
        if (d.size() < kCoreHeader)
            return std::nullopt;
        l.core = true;
        l.width = u16(d, 4);
        l.height = u16(d, 6);
        l.bpp = u16(d, 10);
    } else if (headerSize >= kInfoHeader && headerSize <= kV5Header) {
        if (d.size() < qint64(headerSize))
            return std::nullopt;
        l.width = qint32(u32(d, 4));
        const qint64 h = qint32(u32(d, 8));
        l.topDown = h < 0;
        l.height = std::abs(h);
        l.bpp = u16(d, 14);
        l.compression = u32(d, 16);
        clrUsed = u32(d, 32);
    } else {
        return std::nullopt;
    }
    if (l.width <= 0 || l.height <= 0 || l.width > kMaxPictureSide || l.height > 2 * kMaxPictureSide)
        return std::nullopt;
    if (l.bpp != 1 && l.bpp != 4 && l.bpp != 8 && l.bpp != 16 && l.bpp != 24 && l.bpp != 32)
        return std::nullopt;

    if (l.compression == kBiBitfields || l.compression == kBiAlphaBitfields) {
        if (l.bpp != 16 && l.bpp != 32)
            return std::nullopt;
        const int maskCount = l.compression == kBiAlphaBitfields ? 4 : 3;
        // The masks stand inside the longer headers, else right after the short one.
        qint64 maskAt = kInfoHeader;
        if (headerSize < quint32(kInfoHeader + 4 * maskCount))
            tableStart = headerSize + 4 * maskCount;
        if (d.size() < maskAt + 4 * maskCount)
            return std::nullopt;
        l.red = Channel(u32(d, maskAt));
        l.green = Channel(u32(d, maskAt + 4));
        l.blue = Channel(u32(d, maskAt + 8));
        if (maskCount == 4)
            l.alpha = Channel(u32(d, maskAt + 12));
        else if (headerSize >= 56)
            l.alpha = Channel(u32(d, maskAt + 12));
    } else if (l.compression == kBiRle8 || l.compression == kBiRle4) {
        // Run-length data is stored bottom-up only, each kind at its one depth.
        if (l.topDown || l.bpp != (l.compression == kBiRle8 ? 8 : 4))
            return std::nullopt;
    } else if (l.compression == kBiRgb) {
        if (l.bpp == 16) {
            l.red = Channel(0x7c00);
            l.green = Channel(0x03e0);
            l.blue = Channel(0x001f);
        } else if (l.bpp == 32) {
            l.red = Channel(0x00ff0000);
            l.green = Channel(0x0000ff00);
            l.blue = Channel(0x000000ff);
            l.alpha = Channel(0xff000000);
        }
    } else {
        return std::nullopt;
    }

    // The colour table: a full one for the core header; for the others as many entries as
    // the header says (all 2^bpp when it says 0), also ahead of 16- to 32-bit pixels.
    qint64 entries = 0;
    if (l.core)
        entries = l.bpp <= 8 ? (1 << l.bpp) : 0;
    else if (clrUsed != 0)
        entries = clrUsed;
    else if (l.bpp <= 8)
        entries = 1 << l.bpp;
    if (entries > 256)
        return std::nullopt;
    const int entrySize = l.core ? 3 : 4;
    if (d.size() < tableStart + entries * entrySize)
        return std::nullopt;
    if (l.bpp <= 8) {
        l.palette.reserve(1 << l.bpp);
        for (qint64 i = 0; i < entries && i < (1 << l.bpp); ++i) {
            const qint64 at = tableStart + i * entrySize;
            const auto* p = reinterpret_cast<const uchar*>(d.constData()) + at;
            l.palette.append(qRgb(p[2], p[1], p[0]));
        }
    }
    l.bitsOffset = tableStart + entries * entrySize;
    return l;
}

// Whether rows [0, rows) of that width and depth lie inside the data from offset on. The
// last row need not carry its padding.
bool rowsFit(const QByteArray& d, qint64 offset, qint64 width, qint64 rows, int bpp)
{
    const qint64 needed = strideOf(width, bpp) * (rows - 1) + (width * bpp + 7) / 8;
    return offset >= 0 && needed >= 0 && offset <= d.size() && needed <= d.size() - offset;
}

// Decodes `rows` rows of the colour image into img (already width x rows). keepAlpha
// takes the alpha channel of 16- and 32-bit pixels; the result tells whether any pixel
// had alpha other than 0.
bool decodePixels(const QByteArray& d, const DibLayout& l, qint64 rows, bool keepAlpha, QImage& img)
{
    const qint64 stride = strideOf(l.width, l.bpp);
    const auto* base = reinterpret_cast<const uchar*>(d.constData()) + l.bitsOffset;
    const int paletteSize = int(l.palette.size());
    bool anyAlpha = false;
    for (qint64 y = 0; y < rows; ++y) {
        const qint64 srcRow = l.topDown ? y : rows - 1 - y;
        const uchar* s = base + srcRow * stride;
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(int(y)));
        for (qint64 x = 0; x < l.width; ++x) {
            QRgb c = qRgb(0, 0, 0);
            switch (l.bpp) {
            case 1:
            case 4:
            case 8: {
                const qint64 bit = x * l.bpp;
                const int shift = 8 - l.bpp - int(bit % 8);
                const int index = (s[bit / 8] >> shift) & ((1 << l.bpp) - 1);
                if (index < paletteSize)
                    c = l.palette.at(index);
                break;
            }
            case 16:
            case 32: {
                const uchar* p = s + x * (l.bpp / 8);
                const quint32 px = l.bpp == 16
                    ? quint32(p[0] | p[1] << 8)
                    : quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
                const int a = keepAlpha ? l.alpha.value(px) : 255;
                if (keepAlpha && a != 0)
                    anyAlpha = true;
                c = qRgba(l.red.value(px), l.green.value(px), l.blue.value(px), a);
                break;
            }
            case 24: {
                const uchar* p = s + x * 3;
                c = qRgb(p[2], p[1], p[0]);
                break;
            }
            default:
                break;
            }
            out[x] = c;
        }
    }
    return anyAlpha;
}

bool isRunLength(const DibLayout& l) { return l.compression == kBiRle8 || l.compression == kBiRle4; }

// Decodes run-length data (BI_RLE8 or BI_RLE4) into img, which stays black where the data
// leaves pixels out (a delta, lines ended early, data that stops short), as a new bitmap
// the data is drawn into would. Nothing in the stream is trusted: runs that pass the row's end are cut
// there, a move below the picture's top ends it, and no byte past the data is read.
void decodeRunLength(const QByteArray& d, const DibLayout& l, QImage& img)
{
    const bool four = l.compression == kBiRle4;
    img.fill(qRgb(0, 0, 0));
    const auto colour = [&l](int index) { return index < l.palette.size() ? l.palette.at(index) : qRgb(0, 0, 0); };
    const auto* p = reinterpret_cast<const uchar*>(d.constData());
    qint64 at = l.bitsOffset;
    const qint64 end = d.size();
    qint64 x = 0;
    qint64 y = 0;  // from the bottom row up
    const auto set = [&](int index) {
        if (x < l.width && y < l.height)
            reinterpret_cast<QRgb*>(img.scanLine(int(l.height - 1 - y)))[x] = colour(index);
        ++x;
    };
    while (at + 1 < end && y < l.height) {
        const int count = p[at];
        const int value = p[at + 1];
        at += 2;
        if (count > 0) {
            // Past the row's end nothing more of the run can show: stop counting there.
            const int shown = int(std::min<qint64>(count, std::max<qint64>(0, l.width - x)));
            for (int i = 0; i < shown; ++i)
                set(four ? ((i % 2 == 0) ? value >> 4 : value & 0x0f) : value);
            x += count - shown;
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            ++y;
            break;
        case 1:  // end of bitmap
            return;
        case 2:  // delta: right and up
            if (at + 1 >= end)
                return;
            x += p[at];
            y += p[at + 1];
            at += 2;
            break;
        default: {  // absolute run, padded to a 16-bit boundary
            const qint64 bytes = four ? (value + 1) / 2 : value;
            const qint64 available = std::min<qint64>(bytes, end - at);
            for (qint64 i = 0; i < value; ++i) {
                const qint64 byteAt = four ? i / 2 : i;
                if (byteAt >= available)
                    break;
                const int b = p[at + byteAt];
                set(four ? ((i % 2 == 0) ? b >> 4 : b & 0x0f) : b);
            }
            at += bytes + (bytes & 1);
            break;
        }
        }
    }
}

QImage decodePng(const QByteArray& data)
{
    // Refuse a picture too large before the decoder allocates it: IHDR is the first chunk.
    if (data.size() < 24 || data.mid(12, 4) != "IHDR")
        return QImage();
    const quint32 w = be32(data, 16);
    const quint32 h = be32(data, 20);
    if (w == 0 || h == 0 || w > quint32(kMaxPictureSide) || h > quint32(kMaxPictureSide))
        return QImage();
    QImage img = QImage::fromData(data, "PNG");
    if (img.isNull())
        return img;
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Bits a group entry stands for, for choosing the deepest image.
int depthOf(const GroupIconEntry& e)
{
    if (e.bitCount > 0)
        return e.bitCount;
    if (e.colorCount > 0)
        return std::bit_width(unsigned(e.colorCount)) - 1;
    return 8;
}

}  // namespace

QImage decodeDib(const QByteArray& dib)
{
    const std::optional<DibLayout> l = readLayout(dib);
    if (!l || l->height > kMaxPictureSide)
        return QImage();
    if (isRunLength(*l)) {
        if (l->bitsOffset > dib.size())
            return QImage();
        QImage img(int(l->width), int(l->height), QImage::Format_RGB32);
        if (!img.isNull())
            decodeRunLength(dib, *l, img);
        return img;
    }
    if (!rowsFit(dib, l->bitsOffset, l->width, l->height, l->bpp))
        return QImage();
    QImage img(int(l->width), int(l->height), QImage::Format_RGB32);
    if (img.isNull())
        return img;
    decodePixels(dib, *l, l->height, false, img);
    return img;
}

QImage decodeIconImage(const QByteArray& data)
{
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    if (data.startsWith(pngSignature))
        return decodePng(data);
    std::optional<DibLayout> l = readLayout(data);
    // Icons carry no run-length images.
    if (!l || isRunLength(*l))
        return QImage();
    // The stored height covers the colour image and the mask below it.
    const qint64 rows = l->height / 2;
    if (rows <= 0 || rows > kMaxPictureSide || !rowsFit(data, l->bitsOffset, l->width, rows, l->bpp))
        return QImage();
    QImage img(int(l->width), int(rows), QImage::Format_ARGB32);
    if (img.isNull())
        return img;
    const bool hasAlpha = decodePixels(data, *l, rows, l->bpp == 32, img);
    if (hasAlpha)
        return img;

    const qint64 maskOffset = l->bitsOffset + strideOf(l->width, l->bpp) * rows;
    const bool maskThere = rowsFit(data, maskOffset, l->width, rows, 1);
    const qint64 maskStride = strideOf(l->width, 1);
    const auto* mask = reinterpret_cast<const uchar*>(data.constData()) + (maskThere ? maskOffset : 0);
    for (qint64 y = 0; y < rows; ++y) {
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(int(y)));
        const uchar* m = mask + (l->topDown ? y : rows - 1 - y) * maskStride;
        for (qint64 x = 0; x < l->width; ++x) {
            const bool transparent = maskThere && (m[x / 8] >> (7 - x % 8)) & 1;
            out[x] = transparent ? qRgba(0, 0, 0, 0) : (out[x] | 0xff000000u);
        }
    }
    return img;
}

QList<GroupIconEntry> parseGroupIcon(const QByteArray& data)
{
    QList<GroupIconEntry> entries;
    if (data.size() < 6 || u16(data, 0) != 0 || u16(data, 2) != 1)
        return entries;
    const qint64 count = std::min<qint64>(u16(data, 4), (data.size() - 6) / 14);
    entries.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = 6 + i * 14;
        const auto* p = reinterpret_cast<const uchar*>(data.constData()) + at;
        GroupIconEntry e;
        e.width = p[0] ? p[0] : 256;
        e.height = p[1] ? p[1] : 256;
        e.colorCount = p[2];
        e.bitCount = u16(data, at + 6);
        e.bytes = u32(data, at + 8);
        e.id = u16(data, at + 12);
        entries.append(e);
    }
    return entries;
}

std::optional<QString> pictureDamage(const PeFile& pe, ResourceType kind)
{
    const ResourceId type = ResourceId::fromNumber(kind);
    if (const std::optional<QString> d = pe.damage(type))
        return d;
    if (kind != rtGroupIcon)
        return std::nullopt;
    // The groups are whole: the icons they name are what an icon lookup reads.
    QList<ResourceId> icons;
    QSet<quint16> named;
    for (const ResourceId& group : pe.resourceNames(type)) {
        const std::optional<QByteArray> data = pe.resourceData(type, group);
        if (!data)
            continue;
        for (const GroupIconEntry& e : parseGroupIcon(*data)) {
            if (!named.contains(e.id)) {
                named.insert(e.id);
                icons.append(ResourceId::fromNumber(e.id));
            }
        }
    }
    if (icons.isEmpty())
        return std::nullopt;
    return pe.damage(ResourceId::fromNumber(rtIcon), icons);
}

QImage loadBitmap(const PeFile& pe, const ResourceId& name)
{
    const std::optional<QByteArray> data = pe.resourceData(ResourceId::fromNumber(rtBitmap), name);
    if (!data)
        return QImage();
    return decodeDib(*data);
}

QImage loadIcon(const PeFile& pe, const ResourceId& name, const QSize& size)
{
    if (size.isEmpty())
        return QImage();
    const std::optional<QByteArray> group = pe.resourceData(ResourceId::fromNumber(rtGroupIcon), name);
    if (!group)
        return QImage();
    QList<GroupIconEntry> entries = parseGroupIcon(*group);
    // Exact size first, then larger ones from the nearest up, then smaller ones from the
    // largest down; the deepest colour first within one size.
    const auto rank = [&size](const GroupIconEntry& e) {
        const qint64 area = qint64(e.width) * e.height;
        const qint64 wanted = qint64(size.width()) * size.height();
        if (e.width == size.width() && e.height == size.height())
            return std::pair<int, qint64>(0, 0);
        if (area >= wanted)
            return std::pair<int, qint64>(1, area);
        return std::pair<int, qint64>(2, -area);
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const GroupIconEntry& a, const GroupIconEntry& b) {
        const auto ra = rank(a), rb = rank(b);
        if (ra != rb)
            return ra < rb;
        return depthOf(a) > depthOf(b);
    });
    int tries = 0;
    for (const GroupIconEntry& e : std::as_const(entries)) {
        if (++tries > kMaxIconTries)
            break;
        const std::optional<QByteArray> data
            = pe.resourceData(ResourceId::fromNumber(rtIcon), ResourceId::fromNumber(e.id));
        if (!data)
            continue;
        const QImage img = decodeIconImage(*data);
        if (img.isNull())
            continue;
        if (img.size() == size)
            return img;
        return img.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return QImage();
}

}  // namespace plat::pe
