/*
 * Builds Windows picture data in memory for tests: DIBs with their headers, palettes and rows, BMP
 * files around them, run-length bits, seeded random bits, icon images with their masks, PNG bytes,
 * icon group resources and a library full of bitmaps. dibOf and iconImage take a QImage to ARGB32,
 * let paletteOf fill the colour index that rowsOf then reads, and hand the result as a DibSpec to
 * dib, which lays out header, palette and bits in that order. So paletteOf must run before rowsOf,
 * or every indexed pixel comes out as 0. iconGroup and manyBitmapsLibrary wrap such images as
 * resources for qvtest::pe.
 */
#include "testsupport/dibbuilder.h"

#include "platform/lebytes.h"

#include <QBuffer>
#include <QHash>

#include <random>

namespace qvtest::img {
namespace {

using plat::le::append16;
using plat::le::append32;

// Rows of the picture at that depth, bottom-up; indexes into the palette for 1-8 bits.
QByteArray rowsOf(const QImage& img, int bpp, const QHash<QRgb, int>& index)
{
    // Picture row y goes to file row height-1-y: with 16 rows, y=0 starts at 15*s.
    const int s = stride(img.width(), bpp);
    QByteArray bits(qsizetype(s) * img.height(), '\0');
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<uchar*>(bits.data()) + qsizetype(img.height() - 1 - y) * s;
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            switch (bpp) {
            case 1:
            case 4:
            case 8: {
                // Alpha is forced to opaque to match paletteOf's keys; a colour left out of a full
                // palette becomes index 0.
                const int i = index.value(c | 0xff000000u, 0);
                const int bit = x * bpp;
                // Leftmost pixel in the high bits: at 4 bits, x=0 shifts by 4 and x=1 by 0 into
                // the same byte.
                row[bit / 8] |= uchar(i << (8 - bpp - bit % 8));
                break;
            }
            case 16: {
                // Five bits each of red, green and blue with the top bit clear, stored low byte
                // first.
                const quint32 v = quint32(qRed(c) >> 3) << 10 | quint32(qGreen(c) >> 3) << 5 | quint32(qBlue(c) >> 3);
                row[x * 2] = uchar(v & 0xff);
                row[x * 2 + 1] = uchar(v >> 8);
                break;
            }
            case 24:
                row[x * 3] = uchar(qBlue(c));
                row[x * 3 + 1] = uchar(qGreen(c));
                row[x * 3 + 2] = uchar(qRed(c));
                break;
            case 32:
                row[x * 4] = uchar(qBlue(c));
                row[x * 4 + 1] = uchar(qGreen(c));
                row[x * 4 + 2] = uchar(qRed(c));
                row[x * 4 + 3] = uchar(qAlpha(c));
                break;
            default:
                break;
            }
        }
    }
    return bits;
}

// Colours take indexes in the order they are first met, row by row; once 2^bpp are listed, later
// new colours are not indexed.
QList<QRgb> paletteOf(const QImage& img, int bpp, QHash<QRgb, int>& index)
{
    QList<QRgb> palette;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y) | 0xff000000u;
            if (!index.contains(c) && palette.size() < (1 << bpp)) {
                index.insert(c, int(palette.size()));
                palette.append(c);
            }
        }
    return palette;
}

}  // namespace

// Rows are padded to whole 4-byte words: width 17 at 1 bit gives 4 bytes, at 24 bits gives 52.
int stride(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

qint64 bitsOffset(const DibSpec& s)
{
    // Masks follow the header only when it is 40 bytes long; core headers have 3-byte palette
    // entries. A 40-byte header with 3 masks and 16 colours gives 40+12+64=116.
    const bool core = s.headerSize == 12;
    qint64 off = s.headerSize;
    if (!core && s.headerSize == 40)
        off += 4 * s.masks.size();
    off += qint64(s.palette.size()) * (core ? 3 : 4);
    return off;
}

QByteArray dib(const DibSpec& s)
{
    QByteArray b;
    append32(b, quint32(s.headerSize));
    // A 12-byte core header holds width and height in 16 bits and has no compression or colour
    // fields.
    if (s.headerSize == 12) {
        append16(b, quint32(s.width));
        append16(b, quint32(s.height));
        append16(b, 1);
        append16(b, quint32(s.bpp));
    } else {
        append32(b, quint32(s.width));
        // A negative height marks rows stored top-down.
        append32(b, quint32(s.topDown ? -s.height : s.height));
        append16(b, 1);
        append16(b, quint32(s.bpp));
        append32(b, s.compression);
        // The image size is whatever bits the spec holds, even when they are not stride*height.
        append32(b, quint32(s.bits.size()));
        // Horizontal and vertical resolution in pixels per metre.
        append32(b, 2835);
        append32(b, 2835);
        // A negative clrUsed means the palette's own size is written.
        append32(b, quint32(s.clrUsed >= 0 ? s.clrUsed : s.palette.size()));
        append32(b, 0);
        if (s.headerSize == 40) {
            for (const quint32 m : s.masks)
                append32(b, m);
        } else {
            // The longer headers hold the masks themselves, then zeros (colour space, ...).
            QByteArray rest(s.headerSize - 40, '\0');
            // Each mask goes low byte first into the next 4 bytes, as many as fit: a 52-byte
            // header keeps 3 masks, a 56-byte one 4.
            for (int i = 0; i < s.masks.size() && 4 * i + 4 <= rest.size(); ++i)
                for (int k = 0; k < 4; ++k)
                    rest[4 * i + k] = char((s.masks[i] >> (8 * k)) & 0xff);
            // Offset 16 of rest is byte 56 of the header.
            if (s.headerSize >= 108)
                rest[16] = 'B', rest[17] = 'G', rest[18] = 'R', rest[19] = 's';  // LCS_sRGB
            b += rest;
        }
    }
    // Entries are blue, green, red, plus a zero fourth byte outside core headers, the same sizes
    // bitsOffset counts.
    for (const QRgb c : s.palette) {
        b += char(qBlue(c));
        b += char(qGreen(c));
        b += char(qRed(c));
        if (s.headerSize != 12)
            b += '\0';
    }
    b += s.bits;
    return b;
}

// The 14-byte file header: total size, a zero reserved word, then where the bits start, which is
// the DIB's own offset (as bitsOffset gives it) plus these 14 bytes.
QByteArray bmpFile(const QByteArray& dibBytes, qint64 offset)
{
    QByteArray f("BM");
    append32(f, quint32(14 + dibBytes.size()));
    append32(f, 0);
    append32(f, quint32(14 + offset));
    return f + dibBytes;
}

// Takes one index byte per pixel in top-down rows of width bytes and writes rows bottom-up; each
// row ends with 0,0 and the last written row with 0,1.
QByteArray runLengthBits(int width, int height, const QByteArray& indexes, int bpp)
{
    const bool four = bpp == 4;
    QByteArray out;
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const uchar*>(indexes.constData()) + qsizetype(y) * width;
        int x = 0;
        while (x < width) {
            int same = 1;
            // A count is one byte, so runs stop at 255.
            while (x + same < width && same < 255 && row[x + same] == row[x])
                ++same;
            if (same >= 2) {
                out += char(same);
                // At 4 bits both nibbles hold the index, so the run repeats one colour.
                out += char(four ? (row[x] << 4 | row[x]) : row[x]);
                x += same;
                continue;
            }
            // Pixels up to the next repeat go out as one absolute run (at least 3 of them).
            int literal = 1;
            // The literal stops before any pixel that begins a pair: in row 1 2 3 3, x=0 takes a
            // literal of 2, then the two 3s go out as a run.
            while (x + literal < width && literal < 255
                && !(x + literal + 1 < width && row[x + literal] == row[x + literal + 1]))
                ++literal;
            // Absolute mode is left for 3 or more pixels, as 0 followed by 1 or 2 would read as
            // end of bitmap or a move; shorter literals go out as runs of one.
            if (literal < 3) {
                for (int i = 0; i < literal; ++i) {
                    out += char(1);
                    out += char(four ? row[x + i] << 4 : row[x + i]);
                }
                x += literal;
                continue;
            }
            out += char(0);
            out += char(literal);
            QByteArray bytes;
            for (int i = 0; i < literal; ++i) {
                if (!four)
                    bytes += char(row[x + i]);
                else if (i % 2 == 0)
                    bytes += char(row[x + i] << 4);
                else
                    bytes[bytes.size() - 1] = char(bytes.back() | row[x + i]);
            }
            // Absolute runs are padded to an even number of bytes.
            if (bytes.size() % 2)
                bytes += '\0';
            out += bytes;
            x += literal;
        }
        out += char(0);
        out += char(y == 0 ? 1 : 0);
    }
    return out;
}

// The same seed always gives the same bits. Above 8 bits only width*bpp/8 bytes a row are filled
// and the padding stays zero; indexed pixels stay below both paletteSize and 2^bpp.
QByteArray randomBits(int width, int height, int bpp, quint32 seed, int paletteSize)
{
    std::mt19937 gen(seed);
    const int s = stride(width, bpp);
    QByteArray bits(qsizetype(s) * height, '\0');
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uchar*>(bits.data()) + qsizetype(y) * s;
        if (bpp > 8) {
            for (int i = 0; i < width * bpp / 8; ++i)
                row[i] = uchar(gen());
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int i = int(gen() % quint32(std::min(paletteSize, 1 << bpp)));
            const int bit = x * bpp;
            row[bit / 8] |= uchar(i << (8 - bpp - bit % 8));
        }
    }
    return bits;
}

QByteArray dibOf(const QImage& image, int bpp)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    DibSpec s;
    s.width = img.width();
    s.height = img.height();
    s.bpp = bpp;
    QHash<QRgb, int> index;
    if (bpp <= 8)
        s.palette = paletteOf(img, bpp, index);
    s.bits = rowsOf(img, bpp, index);
    return dib(s);
}

// The height field is doubled because the colour rows are followed by a 1-bit mask of the same
// size: 32x32 is written as height 64.
QByteArray iconImage(const QImage& argb, int bpp, bool dropAlpha)
{
    const QImage img = argb.convertToFormat(QImage::Format_ARGB32);
    DibSpec s;
    s.width = img.width();
    s.height = img.height() * 2;
    s.bpp = bpp;
    QHash<QRgb, int> index;
    if (bpp <= 8)
        s.palette = paletteOf(img, bpp, index);
    QImage colours = img;
    if (bpp == 32 && dropAlpha)
        colours = img.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
    if (bpp == 32 && dropAlpha) {
        // Fourth bytes all zero: the mask alone says what is transparent.
        for (int y = 0; y < colours.height(); ++y)
            for (int x = 0; x < colours.width(); ++x)
                colours.setPixel(x, y, colours.pixel(x, y) & 0x00ffffffu);
    }
    s.bits = rowsOf(colours, bpp, index);
    // The mask is padded like any 1-bit row; a pixel with alpha below 128 sets its bit, leftmost
    // pixel in the high bit, rows bottom-up.
    const int ms = stride(img.width(), 1);
    QByteArray mask(qsizetype(ms) * img.height(), '\0');
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) < 128)
                mask[qsizetype(img.height() - 1 - y) * ms + x / 8]
                    = char(mask[qsizetype(img.height() - 1 - y) * ms + x / 8] | (0x80 >> (x % 8)));
    s.bits += mask;
    return dib(s);
}

QByteArray pngImage(const QImage& argb)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    argb.save(&buf, "PNG");
    return out;
}

QList<qvtest::pe::Resource> iconGroup(
    const plat::pe::ResourceId& name, const QList<QByteArray>& images, quint16 firstId)
{
    using plat::pe::ResourceId;
    QList<qvtest::pe::Resource> res;
    // The group starts with a zero word, type 1 and the image count, then one 14-byte entry a
    // picture; each picture also becomes an icon resource numbered firstId+i, and the group
    // resource comes last.
    QByteArray group;
    append16(group, 0);
    append16(group, 1);
    append16(group, quint32(images.size()));
    for (int i = 0; i < images.size(); ++i) {
        const QByteArray& im = images[i];
        int w = 0, h = 0, bpp = 32;
        if (im.startsWith("\x89PNG")) {
            const QImage png = QImage::fromData(im, "PNG");
            w = png.width();
            h = png.height();
        } else if (im.size() >= 16) {
            w = int(plat::le::u32(im, 4));
            h = int(plat::le::u32(im, 8)) / 2;
            bpp = int(plat::le::u16(im, 14));
        }
        // Sizes of 256 and above are written as 0; the colour count is 2^bpp below 8 bits, else 0.
        group += char(w >= 256 ? 0 : w);
        group += char(h >= 256 ? 0 : h);
        group += char(bpp < 8 ? (1 << bpp) : 0);
        group += '\0';
        append16(group, 1);
        append16(group, quint32(bpp));
        append32(group, quint32(im.size()));
        const quint16 id = quint16(firstId + i);
        append16(group, id);
        res.append({ResourceId::fromNumber(plat::pe::rtIcon), ResourceId::fromNumber(id), 0x0409, im});
    }
    res.append({ResourceId::fromNumber(plat::pe::rtGroupIcon), name, 0x0409, group});
    return res;
}

QByteArray manyBitmapsLibrary(int count)
{
    using plat::pe::ResourceId;
    QList<qvtest::pe::Resource> res;
    res.reserve(count);
    const int depths[] = {1, 4, 8, 16, 24, 32};
    // Sizes, depths and names cycle with i: i=5 is 16x17 at 32 bits with number 1005. When i%7 is
    // 3 the rows are top-down, and the 16-bit pictures with i%4 of 3 (i=3, 15, 27...) are bit
    // fields with 5-6-5 masks.
    for (int i = 0; i < count; ++i) {
        DibSpec s;
        s.width = 16 + i % 5;
        s.height = 15 + i % 3;
        s.bpp = depths[i % 6];
        s.topDown = i % 7 == 3;
        if (s.bpp <= 8) {
            quint32 v = quint32(i) * 2654435761u;
            for (int c = 0; c < (1 << s.bpp); ++c) {
                v = v * 1664525u + 1013904223u;
                s.palette.append(qRgb(int(v >> 24), int((v >> 16) & 0xff), int((v >> 8) & 0xff)));
            }
        }
        if (s.bpp == 16 && i % 4 == 3) {
            s.compression = 3;
            s.masks = {0xf800, 0x07e0, 0x001f};
        }
        s.bits = randomBits(s.width, s.height, s.bpp, quint32(i + 1));
        // Fourth bytes of 0xff make every 32-bit pixel opaque.
        if (s.bpp == 32)
            for (qsizetype k = 3; k < s.bits.size(); k += 4)
                s.bits[k] = char(0xff);
        const ResourceId name = i % 3 == 2
            ? ResourceId::fromNumber(quint16(1000 + i))
            : ResourceId::fromName(QStringLiteral("PIC%1").arg(i, 4, 10, QLatin1Char('0')));
        res.append({ResourceId::fromNumber(plat::pe::rtBitmap), name, 0x0409, dib(s)});
    }
    return qvtest::pe::buildPe(res);
}

}  // namespace qvtest::img
