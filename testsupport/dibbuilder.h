#pragma once

#include "testsupport/pebuilder.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

// Bitmaps and icons in the stored forms of a Windows library, built in memory for tests
// and benchmarks: any header form, depth, palette, channel masks and row order.
namespace qvtest::img {

struct DibSpec {
    int headerSize = 40;  // 12 (core), 40, 52, 56, 108, 124
    int width = 0;
    int height = 0;  // as stored in the header (for icon images: twice the picture's)
    int bpp = 24;
    bool topDown = false;
    quint32 compression = 0;  // 0 BI_RGB, 3 BI_BITFIELDS, 6 BI_ALPHABITFIELDS
    QList<quint32> masks;  // written after a 40-byte header, or inside a longer one
    QList<QRgb> palette;  // the colour table as stored
    qint32 clrUsed = -1;  // -1: the palette's size (0 when it is empty)
    QByteArray bits;  // the pixel rows as stored, each padded to 4 bytes
};
QByteArray dib(const DibSpec& layout);
// Where the pixel rows of a DIB built by dib() start.
qint64 bitsOffset(const DibSpec& layout);
// The BMP file of a DIB: the 14-byte file header in front.
QByteArray bmpFile(const QByteArray& dib, qint64 bitsOffset);

// Row bytes of a stored image of that width, height and depth filled from a seeded
// generator; palette indexes stay below paletteSize.
QByteArray randomBits(int width, int height, int bpp, quint32 seed, int paletteSize = 256);
int stride(int width, int bpp);

// Run-length data (BI_RLE8 at bpp 8, BI_RLE4 at bpp 4) of a picture given as palette
// indexes, one byte a pixel, the top row first: repeated pixels as encoded runs, the rest
// as absolute runs (padded to 16 bits), each row ended, the bitmap ended.
QByteArray runLengthBits(int width, int height, const QByteArray& indexes, int bpp);

// The bitmap resource of a picture at 1, 4, 8 (palette of its own colours, at most
// 2^bpp), 16 (5-5-5), 24 or 32 bits, bottom-up.
QByteArray dibOf(const QImage& image, int bpp);

// An icon image: the DIB of twice the height with the AND mask (pixels of alpha below 128
// are masked) at 4, 8, 24 or 32 bits (32 keeps alpha unless dropAlpha), or a PNG file.
QByteArray iconImage(const QImage& argb, int bpp, bool dropAlpha = false);
QByteArray pngImage(const QImage& argb);

// A group icon and its images as resources: the images take the identifiers firstId,
// firstId + 1, ...; the group announces each image's size and depth (32 for PNG).
QList<qvtest::pe::Resource> iconGroup(
    const plat::pe::ResourceId& name, const QList<QByteArray>& images, quint16 firstId);

// A picture library of `count` bitmaps of every depth (1, 4, 8, 16, 24, 32 bits in turn,
// some top-down, some with channel masks), most of them named "PIC" and a number, every
// third one an integer identifier from 1000 on.
QByteArray manyBitmapsLibrary(int count);

}  // namespace qvtest::img
