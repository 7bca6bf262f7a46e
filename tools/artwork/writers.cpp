/*
 * Encodes QImages into BMP, ICO and GIF byte layouts by hand. Shared helpers build the pieces: a
 * 40-byte info header, a four-byte-per-entry palette, bottom-up padded pixel rows and a 1-bit
 * transparency mask. bmpFile joins them behind a 14-byte file header. icoFile stores each image
 * either as such a bitmap, with the mask after the colour rows, or as a PNG body, then writes a
 * directory whose offsets follow from the body sizes. gifFile builds its own palette padded to a
 * power of two and LZW-compresses the colour indices through GifCodeWriter; the paletted forms
 * throw std::runtime_error on a colour missing from the palette.
 */
#include "tools/artwork/writers.h"

#include "platform/lebytes.h"

#include <QBuffer>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <stdexcept>

namespace artwork {
namespace {

// Both helpers append little-endian, so every multi-byte field in the three formats is written low
// byte first.
void put16(QByteArray& b, int v) { plat::le::append16(b, quint16(v)); }
void put32(QByteArray& b, quint32 v) { plat::le::append32(b, v); }

// Bytes in one stored row, padded up to a whole number of 32-bit words: width 5 at 4 bits gives
// (20 + 31) / 32 = 1 word, so 4 bytes; width 10 at 24 bits gives 271 / 32 = 8 words, so 32 bytes.
int rowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// The picture's colours in a fixed order (by value), so a rerun writes the same bytes.
QList<QRgb> ownPalette(const QImage& image)
{
    QList<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque so colours that differ only in alpha share one entry;
            // indexOf forces alpha the same way when it looks a colour up.
            const QRgb c = image.pixel(x, y) | 0xff000000u;
            if (!colours.contains(c))
                colours.append(c);
        }
    // With alpha fixed, sorting the packed values orders the colours by red, then green, then
    // blue.
    std::sort(colours.begin(), colours.end());
    if (colours.size() > 256)
        throw std::runtime_error("more than 256 colours in a paletted picture");
    return colours;
}

int indexOf(const QList<QRgb>& palette, QRgb c)
{
    const qsizetype i = palette.indexOf(c | 0xff000000u);
    if (i < 0)
        throw std::runtime_error("colour outside the palette");
    return int(i);
}

// Fields in order are the header size 40, width, height, planes, bit count, compression, image
// size, two resolutions, colours used and colours important; icoFile passes twice the height and
// zero for the image size and both resolutions.
QByteArray infoHeader(int width, int height, int bits, int paletteSize, int imageSize, int pelsPerMeter = 2835)
{
    QByteArray h;
    put32(h, 40);
    put32(h, quint32(width));
    put32(h, quint32(height));
    put16(h, 1);
    put16(h, bits);
    put32(h, 0);  // BI_RGB
    put32(h, quint32(imageSize));
    put32(h, quint32(pelsPerMeter));  // 72 dpi for a bitmap; an icon image names none
    put32(h, quint32(pelsPerMeter));
    put32(h, quint32(paletteSize));
    put32(h, 0);
    return h;
}

// Each entry is four bytes: blue, green, red and a zero pad, so the 16-colour palette takes 64
// bytes.
QByteArray paletteBytes(const QList<QRgb>& palette)
{
    QByteArray p;
    for (const QRgb c : palette) {
        p += char(qBlue(c));
        p += char(qGreen(c));
        p += char(qRed(c));
        p += char(0);
    }
    return p;
}

// Bottom-up rows of 4, 8, 24 or 32 bits per pixel.
QByteArray pixelRows(const QImage& image, int bits, const QList<QRgb>& palette)
{
    const int stride = rowBytes(image.width(), bits);
    QByteArray out;
    // Rows go from the last picture row upward, and each starts zeroed, so the padding bytes and
    // any unfilled nibble stay zero.
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            switch (bits) {
            case 4:
                // Even x goes to the high nibble and odd x to the low one, so x = 0 and x = 1 both
                // land in byte 0; the OR relies on the zeroed row and on indices below 16, which
                // the 16-entry vgaPalette gives.
                row[x / 2] = char(row[x / 2] | (indexOf(palette, c) << (x % 2 ? 0 : 4)));
                break;
            case 8:
                row[x] = char(indexOf(palette, c));
                break;
            case 24:
                row[x * 3] = char(qBlue(c));
                row[x * 3 + 1] = char(qGreen(c));
                row[x * 3 + 2] = char(qRed(c));
                break;
            // Any depth other than 4, 8 or 24 takes this 32-bit branch, with alpha in the fourth
            // byte.
            default:
                row[x * 4] = char(qBlue(c));
                row[x * 4 + 1] = char(qGreen(c));
                row[x * 4 + 2] = char(qRed(c));
                row[x * 4 + 3] = char(qAlpha(c));
                break;
            }
        }
        out += row;
    }
    return out;
}

// The icon's AND mask: bit set where the picture is transparent.
QByteArray maskRows(const QImage& image)
{
    // One bit per pixel with the same four-byte row padding: width 16 gives 4 bytes a row.
    const int stride = rowBytes(image.width(), 1);
    QByteArray out;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

// LZW codes packed least significant bit first into 255-byte sub-blocks.
class GifCodeWriter
{
public:
    void write(int code, int size)
    {
        // New bits go above those already pending: after write(4, 3) and write(1, 3), m_bits is 4
        // | 1 << 3 = 12 with 6 bits pending and no byte written yet.
        m_bits |= quint32(code) << m_count;
        m_count += size;
        while (m_count >= 8) {
            m_bytes += char(m_bits & 0xff);
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray finish()
    {
        // The last partial byte is flushed with its unused high bits zero.
        if (m_count > 0)
            m_bytes += char(m_bits & 0xff);
        QByteArray blocks;
        // Each sub-block starts with its length, so 600 bytes become blocks of 255, 255 and 90,
        // and a zero-length block ends the data.
        for (qsizetype i = 0; i < m_bytes.size(); i += 255) {
            const QByteArray part = m_bytes.mid(i, 255);
            blocks += char(part.size());
            blocks += part;
        }
        blocks += char(0);
        return blocks;
    }

private:
    QByteArray m_bytes;
    // Bits not yet written out as a byte, and in m_count how many of them are valid.
    quint32 m_bits = 0;
    int m_count = 0;
};

}  // namespace

// Built once on the first call and returned by reference, so every caller shares the same list.
const QList<QRgb>& vgaPalette()
{
    static const QList<QRgb> p = {
        qRgb(0, 0, 0),
        qRgb(128, 0, 0),
        qRgb(0, 128, 0),
        qRgb(128, 128, 0),
        qRgb(0, 0, 128),
        qRgb(128, 0, 128),
        qRgb(0, 128, 128),
        qRgb(192, 192, 192),
        qRgb(128, 128, 128),
        qRgb(255, 0, 0),
        qRgb(0, 255, 0),
        qRgb(255, 255, 0),
        qRgb(0, 0, 255),
        qRgb(255, 0, 255),
        qRgb(0, 255, 255),
        qRgb(255, 255, 255),
    };
    return p;
}

QByteArray bmpFile(const QImage& image, int bitsPerPixel)
{
    // A 24-bit picture gets an empty palette, so paletteSize is 0 and pixelRows writes the colours
    // directly.
    const QList<QRgb> palette
        = bitsPerPixel == 4 ? vgaPalette() : (bitsPerPixel == 8 ? ownPalette(image) : QList<QRgb>());
    const QByteArray pixels = pixelRows(image, bitsPerPixel, palette);
    const QByteArray header
        = infoHeader(image.width(), image.height(), bitsPerPixel, int(palette.size()), int(pixels.size()));
    const QByteArray pal = paletteBytes(palette);
    QByteArray file = "BM";
    // Pixels start after the 14-byte file header, the 40-byte info header and the palette: an
    // 8-bit picture of three colours gives 14 + 40 + 12 = 66.
    const int offset = 14 + int(header.size() + pal.size());
    put32(file, quint32(offset + pixels.size()));
    put32(file, 0);
    put32(file, quint32(offset));
    return file + header + pal + pixels;
}

QByteArray icoFile(const QList<IconImage>& images)
{
    QList<QByteArray> bodies;
    for (const IconImage& icon : images) {
        const QImage& img = icon.image;
        if (icon.png) {
            if (icon.bitsPerPixel != 32)
                throw std::runtime_error("a PNG icon image has 32 bits per pixel");
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            // The body is a complete PNG file that Qt writes from an ARGB32 copy.
            if (!img.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
                throw std::runtime_error("cannot write a PNG icon image");
            bodies.append(png);
            continue;
        }
        // Paletted icons store transparent pixels as black behind the mask.
        QImage solid = img;
        // Only paletted images are blackened; 32-bit images keep their colours and alpha. Because
        // of this, transparent pixels of any colour add only black to an 8-bit palette.
        if (icon.bitsPerPixel != 32)
            for (int y = 0; y < solid.height(); ++y)
                for (int x = 0; x < solid.width(); ++x)
                    if (qAlpha(solid.pixel(x, y)) == 0)
                        solid.setPixel(x, y, qRgb(0, 0, 0));
        const QList<QRgb> pal
            = icon.bitsPerPixel == 4 ? vgaPalette() : (icon.bitsPerPixel == 8 ? ownPalette(solid) : QList<QRgb>());
        // The mask is built from the unblackened picture, so it still marks every alpha-zero
        // pixel; the colour rows and the mask rows are stored back to back.
        const QByteArray pixels = pixelRows(solid, icon.bitsPerPixel, pal) + maskRows(img);
        // The height is doubled because the stored bitmap counts both the colour rows and the mask
        // rows.
        bodies.append(infoHeader(img.width(), img.height() * 2, icon.bitsPerPixel, int(pal.size()), 0, 0)
            + paletteBytes(pal) + pixels);
    }
    QByteArray file;
    put16(file, 0);
    put16(file, 1);
    put16(file, int(images.size()));
    // Bodies start after the 6-byte directory header and one 16-byte entry per image, so with two
    // images the first body is at 38.
    quint32 offset = quint32(6 + 16 * images.size());
    for (int i = 0; i < images.size(); ++i) {
        const QImage& img = images[i].image;
        const int bits = images[i].bitsPerPixel;
        // A size of 256 or more is stored as 0.
        file += char(img.width() >= 256 ? 0 : img.width());
        file += char(img.height() >= 256 ? 0 : img.height());
        // The colour count is 16 for 4-bit images and 0 otherwise.
        file += char(bits == 4 ? 16 : 0);
        file += char(0);
        put16(file, 1);
        put16(file, bits);
        put32(file, quint32(bodies[i].size()));
        put32(file, offset);
        // Offsets accumulate in list order, matching the order in which the bodies are appended
        // below.
        offset += quint32(bodies[i].size());
    }
    for (const QByteArray& b : std::as_const(bodies))
        file += b;
    return file;
}

QByteArray gifFile(const QImage& image)
{
    QList<QRgb> palette = ownPalette(image);
    // This finds the smallest table of at least two entries that holds the palette: 3 colours give
    // tableBits 2 and are padded with black to 4 entries, while 1 colour gives 1 and 2 entries.
    int tableBits = 1;
    while ((1 << tableBits) < palette.size())
        ++tableBits;
    while (palette.size() < (1 << tableBits))
        palette.append(qRgb(0, 0, 0));

    QByteArray file = "GIF89a";
    put16(file, image.width());
    put16(file, image.height());
    // The high bit marks a global colour table, and both three-bit fields hold tableBits - 1,
    // which gives the table 2^tableBits entries.
    file += char(0x80 | ((tableBits - 1) << 4) | (tableBits - 1));
    file += char(0);
    file += char(0);
    for (const QRgb c : std::as_const(palette)) {
        file += char(qRed(c));
        file += char(qGreen(c));
        file += char(qBlue(c));
    }
    // The image descriptor places the frame at 0, 0 with the full size, no local table and no
    // interlacing.
    file += char(0x2c);
    put16(file, 0);
    put16(file, 0);
    put16(file, image.width());
    put16(file, image.height());
    file += char(0);

    // The minimum code size is at least 2, so up to 4 colours use clear code 4, end code 5, first
    // free code 6 and 3-bit codes.
    const int minCodeSize = std::max(2, tableBits);
    file += char(minCodeSize);
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;

    GifCodeWriter out;
    QHash<quint32, int> dictionary;  // (prefix code << 8 | next index) -> code
    int codeSize = minCodeSize + 1;
    int lastCode = endCode;
    out.write(clearCode, codeSize);
    int prefix = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int k = indexOf(palette, image.pixel(x, y));
            if (prefix < 0) {
                prefix = k;
                continue;
            }
            // Prefix codes stay below 4096 and indices below 256, so each (prefix, k) pair gets a
            // distinct key.
            const quint32 key = quint32(prefix) << 8 | quint32(k);
            const auto it = dictionary.constFind(key);
            if (it != dictionary.constEnd()) {
                prefix = *it;
                continue;
            }
            // The pair is new: emit the longest match found so far, give the pair the next code,
            // and start a new match from k.
            out.write(prefix, codeSize);
            dictionary.insert(key, ++lastCode);
            // The code width grows once an assigned code needs it: with 3-bit codes, assigning
            // code 8 moves to 4 bits.
            if (lastCode >= (1 << codeSize))
                ++codeSize;
            // At 4095, the largest 12-bit code, a clear code resets the dictionary and the width,
            // so codes never exceed 12 bits.
            if (lastCode == 4095) {
                out.write(clearCode, codeSize);
                dictionary.clear();
                codeSize = minCodeSize + 1;
                lastCode = endCode;
            }
            prefix = k;
        }
    }
    // This flushes the match still held; an empty picture emits only the clear and end codes.
    if (prefix >= 0)
        out.write(prefix, codeSize);
    out.write(endCode, codeSize);
    file += out.finish();
    file += char(0x3b);
    return file;
}

}  // namespace artwork
