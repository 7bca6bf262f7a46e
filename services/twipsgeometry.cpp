/*
 * Converts between twips and pixels with the platform's twips per pixel on each axis, rounds to
 * the nearest pixel or whole twip, and places widgets from a geometry given in twips.
 */
#include "services/twipsgeometry.h"

#include "platform/screen.h"

#include <QWidget>

#include <cmath>

namespace services {

// For example, at 15 twips per pixel 420 twips give 28 pixels, and 7.5 twips give 0.5, which
// lround rounds away from zero to 1.
int pixelsX(double twips) { return int(std::lround(twips / double(plat::twipsPerPixelX()))); }
int pixelsY(double twips) { return int(std::lround(twips / double(plat::twipsPerPixelY()))); }
double twipsX(int pixels) { return pixels * double(plat::twipsPerPixelX()); }
double twipsY(int pixels) { return pixels * double(plat::twipsPerPixelY()); }
int wholeTwipsX(int pixels) { return int(std::lround(twipsX(pixels))); }
int wholeTwipsY(int pixels) { return int(std::lround(twipsY(pixels))); }

void placeTwips(QWidget* widget, double left, double top, double width, double height)
{
    // Each value is rounded on its own, so the right edge can differ by a pixel from pixelsX(left
    // + width).
    widget->setGeometry(pixelsX(left), pixelsY(top), pixelsX(width), pixelsY(height));
}

}  // namespace services
