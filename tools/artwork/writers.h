#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

// Picture file writers with exact control over the stored form: Qt writes neither 4-bit
// BMP files, nor icon files with chosen depths, nor GIF files at all.
namespace artwork {

// The 16 colours of the standard Windows 4-bit palette, in their usual order.
const QList<QRgb>& vgaPalette();

// A bottom-up BMP file (BITMAPINFOHEADER) of 4, 8 or 24 bits per pixel. 4-bit pictures
// use the standard palette (every colour must be one of it); 8-bit pictures a palette of
// the picture's own colours (at most 256).
QByteArray bmpFile(const QImage& image, int bitsPerPixel);

struct IconImage {
    QImage image;  // ARGB32; alpha 0 is transparent
    int bitsPerPixel = 32;  // 4, 8 or 32
    bool png = false;  // stored as a PNG file (32 bits only), as newer icon files keep large images
};
// An icon file (.ico) holding the images in order.
QByteArray icoFile(const QList<IconImage>& images);

// A GIF89a file of one frame with a global colour table of the picture's colours (at most 256).
QByteArray gifFile(const QImage& image);

}  // namespace artwork
