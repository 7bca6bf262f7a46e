#pragma once

#include <QtGlobal>

class ImageViewModel;

// Where the image view puts its pictures, in twips: rows of cells, each a picture and,
// with labels shown, its name label to the right.
namespace imagelayout {

struct Grid {
    qint32 imageWidth = 0;
    qint32 imageHeight = 0;
    qint32 spaceH = 0;
    qint32 spaceV = 0;
    qint32 labelWidth = 1470;
    bool labels = true;
};

// A cell's width with the label beside the picture, and without.
inline qint32 cellWidthLabels(const Grid& g) { return g.imageWidth + g.spaceH + g.labelWidth + g.spaceH; }
inline qint32 cellWidthBare(const Grid& g) { return g.imageWidth + g.spaceH; }
inline qint32 cellWidth(const Grid& g) { return g.labels ? cellWidthLabels(g) : cellWidthBare(g); }
// From the top of one row to the top of the next.
inline qint32 pitch(const Grid& g) { return g.imageHeight + g.spaceV; }

// Whether the picture after one whose cell starts at prevLeft begins a new row, the grid
// being usable twips wide.
bool startsNewRow(const Grid& g, qint32 usable, qint32 prevLeft);

// Rows wholly in a height, for the scroll bar's page and range.
qint32 wholeRows(double heightTw, qint32 pitch);
// The scroll bar's page: the rows in sight, rounded, at least one.
qint32 largeChange(double viewportHeightTw, qint32 pitch);
// The scroll bar's range: the rows that do not fit below the first.
qint32 scrollMaximum(qint32 rows, double viewportHeightTw, qint32 pitch);

struct Extent {
    qint32 columns = 0;
    qint32 rows = 0;
};
// Gives every picture of the model its cell, row by row from the top (the rows' tops
// relative to the model's scroll shift), gives the places their ROW and COL fields (written
// into a tag when it is next read), and with
// labels shown places each label one pixel (onePx twips) right of its picture.
Extent layOut(ImageViewModel& model, const Grid& g, qint32 usable, qint32 onePx);

// The place of a picture added after the last one, which sits in row lastRow, column
// lastCol, its cell starting at lastLeft; columns is the width of the first row so far.
struct NextPlace {
    qint32 row = 1;
    qint32 col = 1;  // 1-based
    qint32 left = 0;
    qint32 columns = 0;  // the first row's width after the add
};
NextPlace nextPlace(const Grid& g, qint32 usable, qint32 lastLeft, qint32 lastRow, qint32 lastCol, qint32 columns);

// The first picture whose row may be in sight, checking the first of each row as the
// grid is walked from the top: pictures 1, 1 + step, 1 + 2 step, ... until one is not
// above(i). Rows run top to bottom, so the answer is found by halving. count + 1 when all
// are above.
template <typename Above> qint32 firstRowNotAbove(qint32 count, qint32 step, Above above)
{
    if (step < 1)
        step = 1;
    qint32 lo = 0;  // rows of the walk known above: [0, lo)
    qint32 hi = count < 1 ? 0 : (count - 1) / step + 1;  // walk positions
    while (lo < hi) {
        const qint32 mid = lo + (hi - lo) / 2;
        if (above(1 + mid * step))
            lo = mid + 1;
        else
            hi = mid;
    }
    const qint64 first = 1 + qint64(lo) * step;
    return first > count ? count + 1 : qint32(first);
}

}  // namespace imagelayout
