#pragma once

class QPainter;
class QPalette;
class QRect;

namespace iconviews {

// A button's two-pixel bevel as qDrawWinButton draws it (light and button colour above and
// to the left, shadow and dark below and to the right; the other way round when sunken),
// pixel for pixel, without a fill. The edges are filled as one-pixel rectangles: drawn as
// polylines, a bar of 48 buttons spent three quarters of its paint in the line rasteriser.
// A painter that scales or rotates gets qDrawWinButton itself.
void drawWinButton(QPainter& p, const QRect& r, const QPalette& pal, bool sunken);

}  // namespace iconviews
