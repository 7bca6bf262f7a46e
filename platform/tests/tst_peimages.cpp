/*
 * Checks the picture decoders and the library cache of plat::pe from test data built in memory.
 * Bitmaps are described by DibSpec and turned into DIB bytes, and decodeDib's result is checked
 * three ways: against Qt's BMP reader, against values worked out by hand, or for a null image when
 * the bytes are malformed. Icon images and PNGs go through decodeIconImage. They are also packed
 * as group icons into PE files made by buildPe, and loadIcon must pick or scale the right image
 * from those. The demo library's resources are compared with the source pictures they were built
 * from. openLibrary's caching is followed through libraryReadCount.
 */
#include "testsupport/filetimes.h"
#include "testsupport/dibbuilder.h"
#include "testsupport/pebuilder.h"
#include "testsupport/qvtest.h"
#include "platform/peimages.h"
#include "platform/pelibrary.h"
#include "platform/winpath.h"

#include <QDateTime>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdlib>

using namespace plat;
using namespace plat::pe;
using qvtest::img::DibSpec;

// Lets QTest data columns and QFETCH carry a whole DibSpec by value.
Q_DECLARE_METATYPE(DibSpec)

namespace {

// The built demo library; theDemoLibrary turns this path into a Windows path before reading it.
const QString kDemoLibrary = qvtest::demoHost() + QStringLiteral("/fcwlang.dll");

// Short forms for numbered and named resource ids; a name is taken as Latin-1 text.
ResourceId num(quint16 n) { return ResourceId::fromNumber(n); }
ResourceId name(const char* s) { return ResourceId::fromName(QString::fromLatin1(s)); }

// Uses a linear congruential generator, so a seed always gives the same palette. Each entry takes
// red, green and blue from the state's top three bytes. For example, seed 0 first gives v =
// 1013904223 = 0x3C6EF35F, which yields qRgb(60, 110, 243). Every entry is opaque.
QList<QRgb> randomPalette(int n, quint32 seed)
{
    QList<QRgb> p;
    quint32 v = seed;
    for (int i = 0; i < n; ++i) {
        v = v * 1664525u + 1013904223u;
        p.append(qRgb(int(v >> 24), int((v >> 16) & 0xff), int((v >> 8) & 0xff)));
    }
    return p;
}

// Qt's own BMP reader decoding the same bitmap as a file: an independent reading.
QImage qtReading(const DibSpec& layout)
{
    // Wraps the DIB in a BMP file whose header points at the pixel bits, then lets Qt read it. The
    // result is converted to RGB32 so that whole images compare against decodeDib's output.
    const QByteArray file = qvtest::img::bmpFile(qvtest::img::dib(layout), qvtest::img::bitsOffset(layout));
    return QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
}

// Sets the fourth byte of every 32-bit pixel, so that no reader takes it for alpha.
void opaqueFourthBytes(DibSpec& s)
{
    // Only 32-bit rows have a fourth byte. With 4 bytes a pixel such rows need no padding, so
    // every fourth byte from index 3 is a pixel's fourth byte.
    if (s.bpp != 32)
        return;
    for (qsizetype i = 3; i < s.bits.size(); i += 4)
        s.bits[i] = char(0xff);
}

// The pixels of an icon file's 32-bit image of the size, with the alpha it stores, read
// straight from the file's bytes; a null image when the file has no such image.
QImage straightPixelsOf(const QByteArray& ico, const QSize& size)
{
    // Walks the icon directory: a 6-byte header with the image count at offset 4, then one 16-byte
    // entry per image. The width and height sit in its first two bytes and the image's offset at
    // byte 12. The mask that follows the colour rows is never read, so alpha is exactly what the
    // file stores.
    const auto* p = reinterpret_cast<const uchar*>(ico.constData());
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(p + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(p + at); };
    if (ico.size() < 6)
        return QImage();
    // Also stops when the count claims more entries than the data holds.
    for (int i = 0; i < u16(4) && 6 + 16 * (i + 1) <= ico.size(); ++i) {
        const qsizetype entry = 6 + 16 * i;
        // A stored size byte of 0 means 256.
        const int w = p[entry] ? p[entry] : 256;
        const int h = p[entry + 1] ? p[entry + 1] : 256;
        const qsizetype at = u32(entry + 12);
        // Passes over images of another size, images whose header is not the 40-byte form, and
        // images that are not 32 bits or are compressed.
        if (QSize(w, h) != size || at + 40 > ico.size() || u32(at) != 40 || u16(at + 14) != 32 || u32(at + 16) != 0)
            continue;
        const qsizetype bits = at + 40;
        // A 16x16 image needs 1024 bytes after its header. If fewer are present, the search ends
        // with a null image and no later entry is tried.
        if (bits + qsizetype(w) * h * 4 > ico.size())
            return QImage();
        QImage img(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Row y counted from the top is stored at h-1-y. For h = 16, y = 0 reads the last
                // stored row.
                const uchar* px = p + bits + (qsizetype(h - 1 - y) * w + x) * 4;  // rows bottom-up, BGRA
                img.setPixel(x, y, qRgba(px[2], px[1], px[0], px[3]));
            }
        return img;
    }
    return QImage();
}

// A fixed opaque picture with a different colour at most pixels. For example, pixel (5,7) is (185,
// 115, 132), since 7*53 = 371 wraps to 115.
QImage pictureOfColours(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba((x * 37) & 0xff, (y * 53) & 0xff, ((x + y) * 11) & 0xff, 255));
    return img;
}

// A run-length bitmap of 16 colours, none of them black: pixels the data leaves out and
// indexes past the palette show as black.
DibSpec runLengthSpec(int bpp, int width, int height, const QByteArray& stream)
{
    // Compression 1 is 8-bit run-length and 2 is 4-bit. ORing qRgb(1,0,0) into each entry sets the
    // red low bit, so no entry is black. That keeps the "." of indexRows apart from any real
    // index.
    DibSpec s;
    s.width = width;
    s.height = height;
    s.bpp = bpp;
    s.compression = bpp == 8 ? 1 : 2;
    s.palette = randomPalette(16, 11);
    for (QRgb& c : s.palette)
        c |= qRgb(1, 0, 0);
    s.bits = stream;
    return s;
}

// The picture as rows of palette indexes, top row first: one hex digit a pixel, "." for
// black.
QStringList indexRows(const QImage& img, const QList<QRgb>& palette)
{
    // Palette entries are opaque, so each pixel is forced opaque before the lookup. A colour in
    // neither the palette nor black shows as "?". For duplicate entries indexOf returns the first.
    QStringList rows;
    for (int y = 0; y < img.height(); ++y) {
        QString row;
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y) | 0xff000000u;
            const qsizetype i = palette.indexOf(c);
            if (i >= 0)
                row += QString::number(i, 16).toUpper();
            else
                row += QLatin1Char(qRed(c) + qGreen(c) + qBlue(c) == 0 ? '.' : '?');
        }
        rows << row;
    }
    return rows;
}

}  // namespace

// Each private slot is a QtTest test function; a slot ending in _data fills the rows its namesake
// fetches.
class TestPeImages : public QObject
{
    Q_OBJECT

private slots:
    // Each depth, header form, palette, mask and row order against Qt's BMP reader.
    void bitmapsAgainstQt_data()
    {
        // The helper gives formats of 8 bits or fewer a full palette of 2^bpp entries, and derives
        // the pixel bits from the seed. Header sizes 40, 12, 108 and 124 are the info, core, V4
        // and V5 forms.
        QTest::addColumn<DibSpec>("layout");
        const auto layout = [](int header, int w, int h, int bpp, quint32 seed) {
            DibSpec s;
            s.headerSize = header;
            s.width = w;
            s.height = h;
            s.bpp = bpp;
            if (bpp <= 8)
                s.palette = randomPalette(1 << bpp, seed);
            s.bits = qvtest::img::randomBits(w, h, bpp, seed);
            opaqueFourthBytes(s);
            return s;
        };
        // Odd widths leave padding at row ends. At 24 bits, 13 pixels fill 39 bytes and the row is
        // padded to 40.
        for (const int bpp : {1, 4, 8, 16, 24, 32}) {
            QTest::addRow("%d bits", bpp) << layout(40, 13, 7, bpp, quint32(bpp));
            DibSpec top = layout(40, 5, 9, bpp, quint32(100 + bpp));
            top.topDown = true;
            QTest::addRow("%d bits top-down", bpp) << top;
        }
        // The core header form is tried at the palette depths and at 24 bits only.
        for (const int bpp : {1, 4, 8, 24})
            QTest::addRow("core header %d bits", bpp) << layout(12, 11, 6, bpp, quint32(200 + bpp));
        // The palette is narrowed to 5 entries, and the bits are made again with the extra
        // argument 5.
        DibSpec shortPalette = layout(40, 9, 4, 8, 7);
        shortPalette.palette = randomPalette(5, 7);
        shortPalette.bits = qvtest::img::randomBits(9, 4, 8, 7, 5);
        QTest::newRow("8 bits, palette of 5") << shortPalette;
        DibSpec rgb565 = layout(40, 7, 5, 16, 9);
        // Compression 3 takes the red, green and blue masks from the spec instead of the default
        // 5-5-5 layout.
        rgb565.compression = 3;
        rgb565.masks = {0xf800, 0x07e0, 0x001f};
        QTest::newRow("16 bits 5-6-5 bitfields") << rgb565;
        DibSpec bgr32 = layout(40, 6, 3, 32, 11);
        bgr32.compression = 3;
        // Red in the low byte, the reverse of the default 32-bit order.
        bgr32.masks = {0x000000ff, 0x0000ff00, 0x00ff0000};
        QTest::newRow("32 bits bitfields, red low") << bgr32;
        DibSpec v5 = layout(124, 6, 4, 16, 13);
        v5.compression = 3;
        // In the V5 header the masks sit inside the header itself; the fourth, alpha, mask is
        // zero.
        v5.masks = {0xf800, 0x07e0, 0x001f, 0};
        QTest::newRow("V5 header, masks inside") << v5;
        // A V4 header with plain 24-bit pixels and no masks.
        DibSpec v4 = layout(108, 3, 3, 24, 15);
        QTest::newRow("V4 header, 24 bits") << v4;
    }
    void bitmapsAgainstQt()
    {
        QFETCH(DibSpec, layout);
        // Decoded twice, by decodeDib and by Qt, from the same spec.
        const QImage ours = decodeDib(qvtest::img::dib(layout));
        const QImage qt = qtReading(layout);
        // Qt widens 5- and 6-bit channels by a shift (31 gives 248); the display drivers
        // repeat the top bits (31 gives 255), as we do: 16-bit pictures agree in the bits
        // that were stored.
        const QRgb stored = layout.bpp != 16  ? 0xffffffffu
            : layout.masks.value(1) == 0x07e0 ? 0xfff8fcf8u
                                              : 0xfff8f8f8u;
        QVERIFY(!qt.isNull());
        QVERIFY(!ours.isNull());
        // Plain bitmaps must come out as RGB32, with no alpha channel.
        QCOMPARE(ours.format(), QImage::Format_RGB32);
        QCOMPARE(ours.size(), qt.size());
        // Both sides are masked with stored. For 5-6-5, 0xfff8fcf8 keeps 5 bits of red and blue
        // and 6 of green, so a stored red of 31 gives 255 here and 248 from Qt, and both mask to
        // 0xf8.
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x)
                if ((ours.pixel(x, y) & stored) != (qt.pixel(x, y) & stored))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3 against %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(ours.pixel(x, y), 8, 16)
                                         .arg(qt.pixel(x, y), 8, 16)));
    }

    // Values worked out by hand, not by another reader.
    void bitmapsByHand()
    {
        DibSpec mono;
        mono.width = 3;
        mono.height = 2;
        mono.bpp = 1;
        mono.palette = {qRgb(255, 0, 0), qRgb(0, 0, 255)};
        // Bottom row first: bottom 1 0 1, top 0 1 1.
        mono.bits = QByteArray::fromHex("a0000000"
                                        "60000000");
        // Each 1-bit row is padded to 4 bytes. 0xa0 is 1010 and 0x60 is 0110, and index 1 is blue.
        // The bottom row (y = 1) is stored first, so (0,1) is blue and (1,1) is red.
        const QImage m = decodeDib(qvtest::img::dib(mono));
        QCOMPARE(m.pixel(0, 1), qRgb(0, 0, 255));
        QCOMPARE(m.pixel(1, 1), qRgb(255, 0, 0));
        QCOMPARE(m.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(m.pixel(2, 0), qRgb(0, 0, 255));

        DibSpec hi;
        hi.width = 2;
        hi.height = 1;
        hi.bpp = 16;
        // Without masks, 16 bits is 5-5-5 little-endian. 0x7fff sets every channel to 31, which
        // must widen to 255; 0x001f is blue alone.
        hi.bits = QByteArray::fromHex("ff7f"
                                      "1f00");  // white, blue in 5-5-5
        const QImage h = decodeDib(qvtest::img::dib(hi));
        QCOMPARE(h.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(h.pixel(1, 0), qRgb(0, 0, 255));

        // A 32-bit bitmap's fourth byte is not alpha: the picture stays opaque.
        DibSpec deep;
        deep.width = 1;
        deep.height = 1;
        deep.bpp = 32;
        // The bytes are blue, green, red and a zero fourth byte, giving qRgb(0x30,0x20,0x10).
        deep.bits = QByteArray::fromHex("10203000");
        QCOMPARE(decodeDib(qvtest::img::dib(deep)).pixel(0, 0), qRgb(0x30, 0x20, 0x10));

        // An index past a short palette is black.
        DibSpec idx;
        idx.width = 2;
        idx.height = 1;
        idx.bpp = 4;
        idx.palette = {qRgb(1, 2, 3)};
        // 0x09 puts index 0 in the high nibble for the first pixel and index 9 in the low nibble,
        // past the one-entry palette.
        idx.bits = QByteArray::fromHex("09000000");
        const QImage i = decodeDib(qvtest::img::dib(idx));
        QCOMPARE(i.pixel(0, 0), qRgb(1, 2, 3));
        QCOMPARE(i.pixel(1, 0), qRgb(0, 0, 0));
    }

    void badBitmaps_data()
    {
        // Each row patches one little-endian 32-bit field of a valid 4x4 24-bit DIB. The offsets
        // are 0 for the header size, 4 width, 8 height, 16 compression and 32 colours used.
        QTest::addColumn<QByteArray>("data");
        DibSpec ok;
        ok.width = 4;
        ok.height = 4;
        ok.bpp = 24;
        ok.bits = qvtest::img::randomBits(4, 4, 24, 1);
        // 12-byte rows with no padding: 40 header bytes plus 48 of bits.
        const QByteArray good = qvtest::img::dib(ok);
        const auto with = [&good](qint64 at, quint32 v) {
            QByteArray b = good;
            for (int i = 0; i < 4; ++i)
                b[at + i] = char((v >> (8 * i)) & 0xff);
            return b;
        };
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unknown header size") << with(0, 20);
        QTest::newRow("header longer than the data") << with(0, 124);
        QTest::newRow("zero width") << with(4, 0);
        QTest::newRow("negative width") << with(4, quint32(-4));
        QTest::newRow("width beyond the cap") << with(4, kMaxPictureSide + 1);
        // Read as signed, 2^31 is the most negative height, and its negation overflows an int.
        QTest::newRow("height of 2^31") << with(8, 0x80000000u);
        // Five rows need 60 bytes of bits, but only 48 are there.
        QTest::newRow("rows past the data") << with(8, 5);
        // This width passes the cap, but its rows need far more bytes than the data holds.
        QTest::newRow("huge picture, few bytes") << with(4, kMaxPictureSide);
        // The run-length and bitfield codes are used at 24 bits, where none of them belongs.
        QTest::newRow("run-length compressed at 24 bits") << with(16, 1);
        QTest::newRow("4-bit run-length data at 24 bits") << with(16, 2);
        QTest::newRow("unknown compression") << with(16, 77);
        QTest::newRow("bitfields at 24 bits") << with(16, 3);
        // The colour count at offset 32 asks for more palette than the data holds.
        QTest::newRow("palette of 2^32 entries") << with(32, 0xffffffffu);
        QTest::newRow("palette past the data") << with(32, 200);
        QByteArray depth = good;
        // Byte 14 is the low byte of the 16-bit depth field.
        depth[14] = 7;
        QTest::newRow("7 bits per pixel") << depth;
        // The last row has no padding here, so removing 4 bytes removes pixels.
        QTest::newRow("cut in the last row") << good.left(good.size() - 4);
    }
    void badBitmaps()
    {
        QFETCH(QByteArray, data);
        QVERIFY(decodeDib(data).isNull());
    }

    void everyCutOfABitmapIsSafe()
    {
        // Each prefix of a 9x7 DIB must decode exactly when it lacks at most the last row's
        // padding.
        for (const int bpp : {1, 4, 8, 16, 24, 32}) {
            DibSpec s;
            s.width = 9;
            s.height = 7;
            s.bpp = bpp;
            if (bpp <= 8)
                s.palette = randomPalette(1 << bpp, 3);
            s.bits = qvtest::img::randomBits(9, 7, bpp, 3);
            const QByteArray whole = qvtest::img::dib(s);
            QVERIFY(!decodeDib(whole).isNull());
            for (qsizetype n = 0; n < whole.size(); ++n) {
                // The last row may lack its padding; anything shorter is refused.
                const bool decodes = !decodeDib(whole.left(n)).isNull();
                // The bound is the stride minus a row's data bytes. At 24 bits that is 28 minus
                // 27, so only the prefix one byte short decodes. At 32 bits it is 36 minus 36, so
                // no prefix does.
                QCOMPARE(decodes, n >= whole.size() - (qvtest::img::stride(9, bpp) - (9 * bpp + 7) / 8));
                (void)decodeIconImage(whole.left(n));
            }
        }
    }

    void runLengthByHand_data()
    {
        QTest::addColumn<int>("bpp");
        QTest::addColumn<int>("width");
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("rows");  // top first, 3 rows
        QTest::addColumn<bool>("peer");  // Qt's own reader draws the same pixels
        // Builds the stream from plain byte values.
        const auto b = [](std::initializer_list<int> bytes) {
            QByteArray out;
            for (const int v : bytes)
                out += char(v);
            return out;
        };
        // Pairs are a count and an index; 0,0 ends a line and 0,1 ends the bitmap. Rows are filled
        // bottom first: 1111, then 2233, then 4555.
        QTest::newRow("8: runs and line ends")
            << 8 << 4 << b({4, 1, 0, 0, 2, 2, 2, 3, 0, 0, 1, 4, 3, 5, 0, 1})
            << QStringList{QStringLiteral("4555"), QStringLiteral("2233"), QStringLiteral("1111")} << true;
        // 0,3 starts an absolute run of three indexes. A 0 pad byte follows so the run ends on an
        // even offset, then comes a run of one 4.
        QTest::newRow("8: absolute run with its padding")
            << 8 << 4 << b({0, 3, 1, 2, 3, 0, 1, 4, 0, 1})
            << QStringList{QStringLiteral("...."), QStringLiteral("...."), QStringLiteral("1234")} << true;
        QTest::newRow("8: even absolute run, no padding")
            << 8 << 4 << b({0, 4, 1, 2, 3, 4, 0, 0, 1, 5, 0, 1})
            << QStringList{QStringLiteral("...."), QStringLiteral("5..."), QStringLiteral("1234")} << true;
        // 0,2,2,1 moves 2 right and 1 up, from (1,0) to (3,1), where index 2 is drawn.
        QTest::newRow("8: delta") << 8 << 4 << b({1, 1, 0, 2, 2, 1, 1, 2, 0, 1})
                                  << QStringList{QStringLiteral("...."), QStringLiteral("...2"), QStringLiteral("1...")}
                                  << true;
        // Index 0x40 is past the 16-entry palette and draws black. Then index 0 lands at x = 2.
        QTest::newRow("8: an index past the palette is black")
            << 8 << 4 << b({2, 0x40, 1, 0, 0, 1})
            << QStringList{QStringLiteral("...."), QStringLiteral("...."), QStringLiteral("..0.")} << false;
        QTest::newRow("8: no end of bitmap")
            << 8 << 4 << b({4, 1, 0, 0, 4, 2})
            << QStringList{QStringLiteral("...."), QStringLiteral("2222"), QStringLiteral("1111")} << true;
        // A run of six in a 4-wide row stops at the row's end; the next row starts after the line
        // end.
        QTest::newRow("8: a run past the row is cut, not wrapped")
            << 8 << 4 << b({6, 7, 0, 0, 1, 1, 0, 1})
            << QStringList{QStringLiteral("...."), QStringLiteral("1..."), QStringLiteral("7777")} << false;
        QTest::newRow("8: an absolute run past the row is cut")
            << 8 << 4 << b({0, 6, 1, 2, 3, 4, 5, 6, 1, 7, 0, 0, 1, 8})
            << QStringList{QStringLiteral("...."), QStringLiteral("8..."), QStringLiteral("1234")} << false;
        QTest::newRow("8: data ends inside a run")
            << 8 << 4 << b({4, 1, 0})
            << QStringList{QStringLiteral("...."), QStringLiteral("...."), QStringLiteral("1111")} << false;
        QTest::newRow("8: data ends inside an absolute run")
            << 8 << 4 << b({0, 4, 1, 2})
            << QStringList{QStringLiteral("...."), QStringLiteral("...."), QStringLiteral("12..")} << false;
        QTest::newRow("8: data ends inside a delta")
            << 8 << 4 << b({1, 1, 0, 2, 1})
            << QStringList{QStringLiteral("...."), QStringLiteral("...."), QStringLiteral("1...")} << false;
        // Moving 9 rows up leaves the 3-row picture, and nothing after that move is drawn.
        QTest::newRow("8: a delta past the top ends it")
            << 8 << 4 << b({1, 1, 0, 2, 0, 9, 1, 2})
            << QStringList{QStringLiteral("...."), QStringLiteral("...."), QStringLiteral("1...")} << false;
        // Four line ends pass the top row, and the run of 1 after them is not drawn.
        QTest::newRow("8: line ends past the top")
            << 8 << 4 << b({0, 0, 0, 0, 0, 0, 0, 0, 1, 1})
            << QStringList{QStringLiteral("...."), QStringLiteral("...."), QStringLiteral("....")} << false;
        // After a move 200 right, the run of 3 lands past the row and is dropped. The line end
        // then restarts at x = 0 of the next row.
        QTest::newRow("8: a delta past the row's end, then a line end")
            << 8 << 4 << b({0, 2, 200, 0, 1, 3, 0, 0, 1, 4})
            << QStringList{QStringLiteral("...."), QStringLiteral("4..."), QStringLiteral("....")} << false;
        // In 4-bit runs the two nibbles of the index byte alternate: five pixels of 0x12 give
        // 12121.
        QTest::newRow("4: alternating runs")
            << 4 << 5 << b({5, 0x12, 0, 0, 3, 0x33, 0, 1})
            << QStringList{QStringLiteral("....."), QStringLiteral("333.."), QStringLiteral("12121")} << true;
        // Three nibbles fill two bytes, an even count, so no pad byte follows.
        QTest::newRow("4: even absolute run")
            << 4 << 5 << b({0, 3, 0x12, 0x30, 2, 0xFF, 0, 1})
            << QStringList{QStringLiteral("....."), QStringLiteral("....."), QStringLiteral("123FF")} << true;
        // Five nibbles fill three bytes, so one pad byte comes before the next pair.
        QTest::newRow("4: odd byte count takes a pad byte")
            << 4 << 5 << b({0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 2, 0xAB, 0, 1})
            << QStringList{QStringLiteral("....."), QStringLiteral("AB..."), QStringLiteral("12345")} << true;
        QTest::newRow("4: a run past the row is cut")
            << 4 << 5 << b({9, 0x12, 0, 0, 1, 0xE0, 0, 1})
            << QStringList{QStringLiteral("....."), QStringLiteral("E...."), QStringLiteral("12121")} << false;
        QTest::newRow("4: data ends inside an absolute run")
            << 4 << 5 << b({0, 5, 0x12})
            << QStringList{QStringLiteral("....."), QStringLiteral("....."), QStringLiteral("12...")} << false;
    }
    void runLengthByHand()
    {
        QFETCH(int, bpp);
        QFETCH(int, width);
        QFETCH(QByteArray, stream);
        QFETCH(QStringList, rows);
        QFETCH(bool, peer);
        // Every row uses a 3-row picture.
        const DibSpec s = runLengthSpec(bpp, width, 3, stream);
        const QImage img = decodeDib(qvtest::img::dib(s));
        QVERIFY(!img.isNull());
        QCOMPARE(indexRows(img, s.palette), rows);
        if (!peer)
            return;
        // Qt leaves the pixels the data skips undefined: only those it draws compare.
        const QStringList qt = indexRows(qtReading(s), s.palette);
        for (qsizetype y = 0; y < rows.size(); ++y)
            for (qsizetype x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] != u'.')
                    QCOMPARE(qt[y][x], rows[y][x]);
    }

    void runLengthAgainstQt_data()
    {
        QTest::addColumn<int>("bpp");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("colours");
        // Width 300 is more than one count byte can hold, and 1x1 is the smallest picture.
        for (const int bpp : {4, 8})
            for (const auto& [w, h, colours] : {std::tuple{1, 1, 2}, {7, 5, 3}, {33, 17, 2}, {64, 40, 16}, {300, 9, 5}})
                QTest::addRow("%d bits, %dx%d, %d colours", bpp, w, h, colours) << bpp << w << h << colours;
    }
    void runLengthAgainstQt()
    {
        QFETCH(int, bpp);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, colours);
        // Few colours make runs, many make absolute runs; both cross rows of every length.
        QByteArray indexes(qsizetype(width) * height, '\0');
        // Same LCG as randomPalette, seeded from the size; each index is taken modulo the colour
        // count.
        quint32 v = quint32(width * 131 + height);
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            v = v * 1664525u + 1013904223u;
            indexes[i] = char((v >> 24) % quint32(colours));
        }
        // The indexes are laid out top row first, as the pixel check below reads them.
        // runLengthBits encodes them as the stream.
        DibSpec s = runLengthSpec(bpp, width, height, qvtest::img::runLengthBits(width, height, indexes, bpp));
        const QImage img = decodeDib(qvtest::img::dib(s));
        QVERIFY(!img.isNull());
        QCOMPARE(img, qtReading(s));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                QCOMPARE(img.pixel(x, y) | 0xff000000u, s.palette.at(indexes.at(qsizetype(y) * width + x)));
    }

    void everyCutOfARunLengthBitmapIsSafe()
    {
        for (const int bpp : {4, 8}) {
            // Indexes from (i*7/5)%16 begin 0, 1, 2, 4, 5, 7. That mixes short repeats with steps,
            // and the % 16 keeps them within the palette.
            QByteArray indexes(13 * 6, '\0');
            for (qsizetype i = 0; i < indexes.size(); ++i)
                indexes[i] = char((i * 7 / 5) % 16);
            const DibSpec s = runLengthSpec(bpp, 13, 6, qvtest::img::runLengthBits(13, 6, indexes, bpp));
            const QByteArray whole = qvtest::img::dib(s);
            const QImage full = decodeDib(whole);
            QVERIFY(!full.isNull());
            // Offset of the run data inside the DIB; the cut point divides at it.
            const qint64 bits = qvtest::img::bitsOffset(s);
            for (qsizetype n = 0; n < whole.size(); ++n) {
                // Cut in the headers or palette it is refused; cut in the runs it shows what came.
                const QImage cut = decodeDib(whole.left(n));
                // A cut before the runs gives null. A cut at or after their start gives an image
                // with whatever the runs drew.
                QCOMPARE(cut.isNull(), n < bits);
            }
        }
    }

    // bpp 0 stands for a PNG image; dropAlpha makes a 32-bit image take its transparency from the
    // mask.
    void iconImages_data()
    {
        QTest::addColumn<int>("bpp");
        QTest::addColumn<bool>("dropAlpha");
        QTest::newRow("4 bits with mask") << 4 << false;
        QTest::newRow("8 bits with mask") << 8 << false;
        QTest::newRow("24 bits with mask") << 24 << false;
        QTest::newRow("32 bits alpha") << 32 << false;
        QTest::newRow("32 bits without alpha: the mask") << 32 << true;
        QTest::newRow("PNG") << 0 << false;
    }
    void iconImages()
    {
        QFETCH(int, bpp);
        QFETCH(bool, dropAlpha);
        // A 6x5 picture of palette colours with a transparent corner and, for alpha, a
        // half-transparent pixel.
        QImage pic(6, 5, QImage::Format_ARGB32);
        // Pixel (1,0) gets colours[1], the green the test checks.
        const QList<QRgb> colours = {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                pic.setPixel(x, y, colours[(x + y) % 4]);
        pic.setPixel(0, 0, qRgba(0, 0, 0, 0));
        pic.setPixel(5, 4, qRgba(0, 0, 0, 0));
        // Only 32-bit images with alpha, and PNGs, can hold the half-transparent pixel. The other
        // forms have only the mask's clear or opaque.
        const bool alpha = (bpp == 32 && !dropAlpha) || bpp == 0;
        if (alpha)
            pic.setPixel(2, 2, qRgba(10, 20, 30, 100));
        const QByteArray data = bpp == 0 ? qvtest::img::pngImage(pic) : qvtest::img::iconImage(pic, bpp, dropAlpha);
        // Every form must decode to ARGB32, with both corners clear.
        const QImage icon = decodeIconImage(data);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.size(), QSize(6, 5));
        QCOMPARE(icon.format(), QImage::Format_ARGB32);
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(5, 4)), 0);
        QCOMPARE(icon.pixel(1, 0), qRgb(0, 128, 0));
        QCOMPARE(icon.pixel(0, 4), pic.pixel(0, 4));
        if (alpha)
            QCOMPARE(icon.pixel(2, 2), qRgba(10, 20, 30, 100));
    }

    void iconImageLimits()
    {
        QImage pic(4, 4, QImage::Format_ARGB32);
        pic.fill(qRgb(1, 2, 3));
        // The mask cut off: the picture is opaque.
        const QByteArray data = qvtest::img::iconImage(pic, 24);
        // A 4x4 mask has 1-bit rows padded to 4 bytes, 16 bytes in all. Dropping 16 removes
        // exactly the mask.
        const QImage noMask = decodeIconImage(data.left(data.size() - 16));
        QVERIFY(!noMask.isNull());
        QCOMPARE(noMask.pixel(3, 3), qRgb(1, 2, 3));
        // A PNG that claims to be huge is refused before it is decoded.
        QByteArray png = qvtest::img::pngImage(pic);
        // Offset 16 is the first byte of the PNG width, after the 8-byte signature and the IHDR
        // length and type. 0x7f makes the width at least 0x7f000000.
        png[16] = char(0x7f);
        QVERIFY(decodeIconImage(png).isNull());
        // A signature with nothing after it.
        QVERIFY(decodeIconImage(QByteArray("\x89PNG\r\n\x1a\n", 8)).isNull());
        // A stored height of 1 leaves no colour row.
        QByteArray flat = data;
        // Byte 8 is the header's height, which counts colour rows and mask rows together; 1 halves
        // to no colour row.
        flat[8] = 1;
        QVERIFY(decodeIconImage(flat).isNull());
    }

    void groupIcons()
    {
        const QImage big = pictureOfColours(32, 32);
        const QImage small4 = pictureOfColours(16, 16);
        QImage small32 = pictureOfColours(16, 16);
        small32.setPixel(3, 3, qRgba(9, 9, 9, 9));
        QList<qvtest::pe::Resource> res;
        // BOTH holds a 32x32 8-bit image and two 16x16 images, one 24-bit and one 32-bit. The
        // 32-bit one carries a marked pixel with alpha 9.
        res += qvtest::img::iconGroup(name("BOTH"),
            {qvtest::img::iconImage(big, 8), qvtest::img::iconImage(small4, 24), qvtest::img::iconImage(small32, 32)},
            1);
        res += qvtest::img::iconGroup(name("LARGE"), {qvtest::img::iconImage(big, 24), qvtest::img::pngImage(big)}, 10);
        res += qvtest::img::iconGroup(name("BROKEN"), {QByteArray("nonsense"), qvtest::img::iconImage(small4, 24)}, 20);
        res += qvtest::img::iconGroup(name("NOTHING"), {QByteArray("nonsense")}, 30);
        // Group data with a header only: a type of 2 and a count of 5, but no entries.
        res.append({num(rtGroupIcon), name("NOGROUP"), 0x0409, QByteArray("\0\0\2\0\5\0", 6)});
        const Result<PeFile> f = PeFile::fromBytes(qvtest::pe::buildPe(res));
        QVERIFY(f.ok());

        // BOTH was built with starting number 1, and its third entry has id 3.
        const QList<GroupIconEntry> entries = parseGroupIcon(*f.value().resourceData(num(rtGroupIcon), name("BOTH")));
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries[0].width, 32);
        QCOMPARE(entries[2].bitCount, 32);
        QCOMPARE(entries[2].id, quint16(3));

        // The 16x16 image of the deepest colour.
        const QImage both = loadIcon(f.value(), name("both"), QSize(16, 16));
        // The lower-case name finds BOTH. The marked pixel shows that the 32-bit image was chosen
        // over the 24-bit one.
        QCOMPARE(both.size(), QSize(16, 16));
        QCOMPARE(both.pixel(3, 3), qRgba(9, 9, 9, 9));
        // Only larger images: scaled down.
        const QImage large = loadIcon(f.value(), name("LARGE"), QSize(16, 16));
        // LARGE holds 32x32 images only; asked at 32x32, a pixel matches the source exactly.
        QCOMPARE(large.size(), QSize(16, 16));
        QCOMPARE(loadIcon(f.value(), name("LARGE"), QSize(32, 32)).pixel(5, 7), big.pixel(5, 7));
        // An image that does not decode is passed over.
        QCOMPARE(loadIcon(f.value(), name("BROKEN"), QSize(32, 32)).size(), QSize(32, 32));
        // The remaining 16x16 image of BROKEN comes back at the requested 32x32, and a group with
        // no decodable image gives null.
        QVERIFY(loadIcon(f.value(), name("NOTHING"), QSize(16, 16)).isNull());
        QVERIFY(loadIcon(f.value(), name("NOGROUP"), QSize(16, 16)).isNull());
        // The same header-only bytes that NOGROUP holds parse to no entries.
        QVERIFY(parseGroupIcon(QByteArray("\0\0\2\0\5\0", 6)).isEmpty());
        QVERIFY(loadIcon(f.value(), name("MISSING"), QSize(16, 16)).isNull());
        // A group is no bitmap and a bitmap no group.
        QVERIFY(loadBitmap(f.value(), name("BOTH")).isNull());
    }

    void theDemoLibrary()
    {
        // Reads the demo library through its Windows path.
        const Result<PeFile> f = PeFile::read(toWindows(kDemoLibrary));
        QVERIFY(f.ok());
        for (const ResourceId& n : f.value().resourceNames(num(rtBitmap))) {
            const QImage img = loadBitmap(f.value(), n);
            QVERIFY2(!img.isNull(), qPrintable(n.toString()));
            // The picture file the resource came from, read by Qt.
            const QString file = QStringLiteral(QV_SOURCE_DIR "/demo/resources/bitmaps/%1.bmp")
                                     .arg(n.toString().remove(QLatin1Char('#')));
            // Resource names like "#103" lose the "#" to name the source file, and each bitmap
            // must equal Qt's reading of it.
            QCOMPARE(img, QImage(file).convertToFormat(QImage::Format_RGB32));
        }
        QCOMPARE(loadBitmap(f.value(), ResourceId::parse(QStringLiteral("#103"))).size(), QSize(16, 15));
        // Every group icon at both sizes it holds (4-, 8- and 32-bit images, one PNG), against
        // the icon file it came from: a 32-bit image exactly as the file stores it (colour
        // and alpha apart, as it is shown), and every image as Qt's icon reader reads it.
        // Qt's reader gives premultiplied pixels, so both are compared premultiplied: alpha
        // and an opaque pixel's colour exactly, a partly clear pixel's colour within one
        // step per channel (each side rounds its own products). Taking Qt's pixels back to
        // straight colour instead is not defined to the step: a tie such as green 12 at alpha
        // 24 (127.5) goes to 127 or 128 with the processor's approximate reciprocal.
        const QList<ResourceId> groups = f.value().resourceNames(num(rtGroupIcon));
        // The library holds 51 group icons.
        QCOMPARE(groups.size(), 51);
        int stored = 0, partial = 0;
        for (const ResourceId& n : groups) {
            const QString file = QStringLiteral(QV_SOURCE_DIR "/demo/resources/icons/%1.ico")
                                     .arg(n.toString().remove(QLatin1Char('#')));
            QFile icoFile(file);
            QVERIFY2(icoFile.open(QIODevice::ReadOnly), qPrintable(file));
            const QByteArray ico = icoFile.readAll();
            QImageReader reader(file, "ico");
            QVERIFY2(reader.imageCount() >= 1, qPrintable(file));
            for (int i = 0; i < reader.imageCount(); ++i) {
                const QImage read = reader.read();
                reader.jumpToNextImage();
                // Qt's image is brought to premultiplied form if its reader gave another one.
                const QImage theirs = read.format() == QImage::Format_ARGB32_Premultiplied
                    ? read
                    : read.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                const QImage ours = loadIcon(f.value(), n, theirs.size());
                QVERIFY2(!ours.isNull(), qPrintable(n.toString()));
                QCOMPARE(ours.size(), theirs.size());
                QCOMPARE(ours.format(), QImage::Format_ARGB32);
                // When the icon file stores a 32-bit image of this size, the loaded icon must
                // equal its straight pixels exactly.
                const QImage inFile = straightPixelsOf(ico, ours.size());
                if (!inFile.isNull()) {
                    QVERIFY2(ours == inFile, qPrintable(n.toString()));
                    ++stored;
                }
                for (int y = 0; y < ours.height(); ++y)
                    for (int x = 0; x < ours.width(); ++x) {
                        // Ours is premultiplied for the comparison; Qt's premultiplied pixels are
                        // read straight from the scan line.
                        const QRgb a = qPremultiply(ours.pixel(x, y));
                        const QRgb b = reinterpret_cast<const QRgb*>(theirs.constScanLine(y))[x];
                        const int alpha = qAlpha(a);
                        // Counts pixels whose alpha is neither 0 nor 255, so the test can check
                        // such pixels were met.
                        partial += alpha != 0 && alpha != 255;
                        const bool same = alpha == qAlpha(b)
                            && (alpha == 255 ? a == b
                                             : std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1
                                       && std::abs(qBlue(a) - qBlue(b)) <= 1);
                        QVERIFY2(same,
                            qPrintable(QStringLiteral("%1 %2x%3 at %4,%5: %6 %7 (premultiplied)")
                                           .arg(n.toString())
                                           .arg(ours.width())
                                           .arg(ours.height())
                                           .arg(x)
                                           .arg(y)
                                           .arg(a, 8, 16)
                                           .arg(b, 8, 16)));
                    }
            }
        }
        // The library has 32-bit images, and pixels neither clear nor opaque in them.
        QVERIFY(stored > 0);
        // Without these counts the comparisons above could pass on a library with no 32-bit or
        // partly clear images.
        QVERIFY(partial > 0);
        // ICON_LINE is drawn with alpha: its corner is clear.
        QCOMPARE(qAlpha(loadIcon(f.value(), name("ICON_LINE"), QSize(32, 32)).pixel(0, 0)), 0);
    }

    void keptLibraries()
    {
        // The DLL is written into a temporary directory that is deleted when the test ends.
        QTemporaryDir dir;
        const QString native = dir.filePath(QStringLiteral("Pics.dll"));
        const auto write = [&native](const QByteArray& data) {
            QFile f(native);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(data);
        };
        write(qvtest::pe::buildPe({{num(rtBitmap), name("ONE"), 0x0409, "1"}}));
        const QString win = toWindows(native);
        // libraryReadCount grows by one each time a file is read, not each time a library is
        // opened.
        const qint64 before = libraryReadCount();
        const auto first = openLibrary(win);
        QVERIFY(first.ok());
        for (int i = 0; i < 100; ++i)
            QCOMPARE(openLibrary(win.toUpper()).value().get(), first.value().get());
        QCOMPARE(libraryReadCount(), before + 1);

        // A changed file is read again.
        write(qvtest::pe::buildPe(
            {{num(rtBitmap), name("ONE"), 0x0409, "1"}, {num(rtBitmap), name("TWO"), 0x0409, "2"}}));
        // The rewritten file is larger, so it is read again and shows two bitmaps.
        const auto second = openLibrary(win);
        QVERIFY(second.ok());
        QCOMPARE(second.value()->resourceNames(num(rtBitmap)).size(), 2);
        QCOMPARE(libraryReadCount(), before + 2);
        // Same size, new time.
        {
            QFile f(native);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Only the modification time changes, and that alone causes a third read.
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        QVERIFY(openLibrary(win).ok());
        QCOMPARE(libraryReadCount(), before + 3);
        // New contents of the same size with the old times put back, in place and by rename.
        for (const bool inPlace : {true, false}) {
            // UNO and ONE have the same length, so the replaced file keeps its size. Its times are
            // put back too, yet each pass must read it again: two more reads.
            const char* renamed = inPlace ? "UNO" : "ONE";
            qvtest::replaceKeepingTimes(native,
                qvtest::pe::buildPe(
                    {{num(rtBitmap), name(renamed), 0x0409, "1"}, {num(rtBitmap), name("TWO"), 0x0409, "2"}}),
                inPlace);
            const auto replaced = openLibrary(win);
            QVERIFY(replaced.ok());
            QVERIFY(replaced.value()->resourceData(num(rtBitmap), name(renamed)).has_value());
        }
        QCOMPARE(libraryReadCount(), before + 5);

        QFile::remove(native);
        // A removed file, bytes that are not a library, and a directory each give their own error
        // number.
        QCOMPARE(openLibrary(win).error().number(), int(vbErrFileNotFound));
        write("not a library");
        QCOMPARE(openLibrary(win).error().number(), int(vbErrInvalidFileFormat));
        QCOMPARE(openLibrary(toWindows(dir.path())).error().number(), int(vbErrFileNotFound));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestPeImages)
#include "tst_peimages.moc"
