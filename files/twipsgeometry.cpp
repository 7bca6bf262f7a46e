/*
 * Converts twips positions and sizes to whole pixels with the platform's per-axis ratios, then
 * sets a widget's geometry.
 */
#include "twipsgeometry.h"

#include <screen.h>

#include <QWidget>

#include <cmath>

namespace files {

QRect twipsRect(int left, int top, int width, int height)
{
    const float tx = plat::twipsPerPixelX();
    const float ty = plat::twipsPerPixelY();
    // Rounds to nearest, so 100 twips at 15 per pixel gives 7 pixels.
    auto px = [](int twips, float perPixel) { return int(std::lround(float(twips) / perPixel)); };
    return QRect(px(left, tx), px(top, ty), px(width, tx), px(height, ty));
}

void placeInTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
}

}  // namespace files
