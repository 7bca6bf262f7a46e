/*
 * Places the image view's pictures in rows of cells, in twips. startsNewRow decides from the
 * previous cell's left edge whether the next picture wraps, and both layOut, for the whole pool,
 * and nextPlace, for one added picture, use it. The rest turn a height and the pitch into the
 * scroll bar's page and range.
 */
#include "iconviews/core/imagelayout.h"

#include "iconviews/core/ImageViewModel.h"
#include "services/core/vbruntime.h"

#include <algorithm>

namespace imagelayout {

bool startsNewRow(const Grid& g, qint32 usable, qint32 prevLeft)
{
    // Example: with labels, imageWidth 480, spaceH 120 and labelWidth 1470, a cell is 2190 wide.
    // With usable 5000 and prevLeft 2190, the rest is 5000 - 4260 = 740, which is under 2190, so
    // the picture wraps.
    const double rest = g.labels ? double(usable) - (double(prevLeft) + g.imageWidth + g.labelWidth + g.spaceH)
                                 : double(usable) - (double(prevLeft) + g.imageWidth);
    return vb::toInt32(rest) < cellWidth(g);
}

// A pitch below one counts as one, so a zero pitch never divides by zero.
qint32 wholeRows(double heightTw, qint32 pitch) { return vb::toInt32(heightTw) / std::max(pitch, 1); }

qint32 largeChange(double viewportHeightTw, qint32 pitch)
{
    return std::max(vb::toInt32(viewportHeightTw / std::max(pitch, 1)), 1);
}

qint32 scrollMaximum(qint32 rows, double viewportHeightTw, qint32 pitch)
{
    return std::max(rows - wholeRows(viewportHeightTw, pitch), 0);
}

Extent layOut(ImageViewModel& model, const Grid& g, qint32 usable, qint32 onePx)
{
    Extent x;
    const qint32 cell = cellWidth(g);
    const qint32 n = model.count();
    qint32 row = 1;
    qint32 k = 0;
    for (qint32 j = 1; j <= n; ++j) {
        if (j > 1 && startsNewRow(g, usable, model.at(j - 1).left)) {
            if (row == 1)
                x.columns = k;
            k = 0;
            ++row;
        }
        const qint32 left = cell * k;
        const qint32 top = pitch(g) * (row - 1);
        model.setImagePos(j, left, top);
        // Counting k up first makes COL 1-based.
        ++k;
        model.setPlace(j, row, k);
        if (g.labels) {
            model.setLabelPos(j, left + g.imageWidth + onePx, top);
            ImageRecord& e = model.at(j);
            e.labelWidth = g.labelWidth;
            e.labelHeight = model.at(0).height;
        }
        if (row == 1)
            x.columns = k;
    }
    x.rows = row;
    return x;
}

NextPlace nextPlace(const Grid& g, qint32 usable, qint32 lastLeft, qint32 lastRow, qint32 lastCol, qint32 columns)
{
    NextPlace p;
    p.columns = columns;
    // A lastRow of 0 means row 1, and a lastCol of 0 skips the wrap test.
    qint32 row = lastRow == 0 ? 1 : lastRow;
    qint32 k = lastCol;
    if (k != 0 && startsNewRow(g, usable, lastLeft)) {
        if (row == 1)
            p.columns = k;
        k = 0;
        ++row;
    }
    p.row = row;
    p.col = k + 1;
    p.left = cellWidth(g) * k;
    if (row == 1)
        p.columns = k + 1;
    return p;
}

}  // namespace imagelayout
