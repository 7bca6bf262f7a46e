/*
 * Computes every place of the narrow command builder from the frame's inner size, the pixel steps
 * and the grids' column widths, in one call that keeps no state. layOut fixes the bottom row first
 * (the right-click menu list, Util, Scan), then the top row from left to right, then the find row
 * just above the bottom frames, and last the command grid, whose height is whatever the other rows
 * leave. Most places are built from places set before them, so the order of the assignments
 * matters. findGroup splits one group of the find row into its button, box and filter parts.
 */
#include "commands/core/narrowbuilder.h"

#include <algorithm>
#include <cmath>

namespace narrowbuilder {

namespace {

using namespace design;

// Keeps a derived width or height at zero when the frame is too small, so the result is an empty
// place instead of a negative one.
int atLeast0(int v) { return std::max(0, v); }

// The grid's last fitted column takes what the columns before it leave, less the room the
// grid keeps for its border; never a negative width.
double remainingColumn(int gridWidth, int usedTwips, double twipsPerUnit)
{
    // Example: a grid 3000 twips wide, 1200 twips used and 15 twips per unit leave 1800 / 15 - 1.8
    // = 118.2 units.
    return std::max(0.0, double(gridWidth - usedTwips) / twipsPerUnit - 1.8);
}

}  // namespace

FindGroup findGroup(int left, int top, int width, int pixel)
{
    FindGroup g;
    g.frame = {left, top, width, kFindHeight};
    g.find = {0, 0, kFindButtonWidth, kFindHeight};
    // The filter button is right-aligned inside the group.
    g.filter = {width - kFindButtonWidth, 0, kFindButtonWidth, kFindHeight};
    // The box takes the room between the two buttons, less one pixel; a width of 2000 with a pixel
    // of 15 gives 2000 - 375 - 375 - 15 = 1235.
    g.box
        = {kFindButtonWidth, 0, atLeast0(width - (g.find.left + g.find.width) - kFindButtonWidth - pixel), kFindHeight};
    return g;
}

Layout layOut(const Input& in)
{
    const stripgeometry::Pixels& px = in.px;
    const int W = in.width;
    const int H = in.height;
    // A unit of zero or less falls back to 1.0, so the divisions by unit below never divide by
    // zero.
    const double unit = in.twipsPerColumnUnit > 0 ? in.twipsPerColumnUnit : 1.0;
    Layout out;

    out.fraModifiers.visible = false;

    // The right-click menu list sits at the bottom, p2 above the frame's edge. Its width is two
    // fifths of W, rounded, plus p5 and p2; a W of 5000 gives 2000 + p5 + p2.
    out.fraMNC = {0, H - kMncHeight - px.p2, int(std::nearbyint(W / 5.0 * 2)) + px.p5 + px.p2, kMncHeight};
    out.fraUtil = {out.fraMNC.left + out.fraMNC.width + px.p3, out.fraMNC.top, kUtilWidth, out.fraMNC.height};
    out.fraScan = {out.fraUtil.left + out.fraUtil.width + px.p3, out.fraMNC.top, 0, kMncHeight};
    // Scan takes what is left of the row, up to p2 short of the right edge.
    out.fraScan.width = atLeast0(W - out.fraScan.left - px.p2);
    // The scan buttons are kScanLeft narrower than Scan on each side.
    out.cmdScanWidth = atLeast0(out.fraScan.width - 2 * kScanLeft);
    out.sprMNC = {px.p2, 0, atLeast0(out.fraMNC.width - px.p4), kMncHeight};

    // Column 1 of the modifier grid is rounded to whole units. Column 2 gets what that column's
    // twips leave of the grid's width.
    const double modifier1 = std::nearbyint(in.modifiersColumn1);
    out.modifiersColumn1 = modifier1;
    out.modifiersColumn2 = remainingColumn(in.modifiersWidth, int(std::nearbyint(modifier1 * unit)), unit);

    const int rowHeight = kDragCatHeight;
    // chkDragCat.top is read from cmdClearCmd.top, so that top is set here, before the whole
    // cmdClearCmd place is assigned further down. The check box then sits half a pixel step lower,
    // using integer division: a p1 of 15 gives 7.
    out.cmdClearCmd.top = 0;
    out.chkDragCat.top = out.cmdClearCmd.top + px.p1 / 2;
    out.cmdOpenCmdBldr = {0, 0, kOpenWidth, rowHeight};
    // The drop options sit right of the Open button, one pixel step below the check box's top.
    out.fraDragOptions = {out.cmdOpenCmdBldr.left + out.cmdOpenCmdBldr.width + px.p2, out.chkDragCat.top + px.p1,
        kDragOptionsWidth, kDragOptionsHeight};
    // Clear, Delete and Add follow one another from left to right, each placed after the right
    // edge of the one before it.
    out.cmdClearCmd = {out.fraDragOptions.left + out.fraDragOptions.width + px.p5, 0, kClearWidth, rowHeight};
    out.cmdDeleteCmd
        = {out.cmdClearCmd.left + out.cmdClearCmd.width + px.p1, out.cmdClearCmd.top, kDeleteAddWidth, rowHeight};
    out.cmdAddCmd
        = {out.cmdDeleteCmd.left + out.cmdDeleteCmd.width + px.p1, out.cmdClearCmd.top, kDeleteAddWidth, rowHeight};
    out.chkDragCat.left = out.cmdAddCmd.left + out.cmdAddCmd.width + px.p5;
    out.chkDragCat.height = kDragCatHeight;
    // The box reads "Drag Category"; it takes what the row leaves.
    out.chkDragCat.width = atLeast0(W - out.chkDragCat.left);

    // The find row overlaps the bottom frames by one pixel.
    const int findTop = out.fraMNC.top - kFindHeight + px.p1;
    // The help button is anchored p3 from the right edge.
    out.cmdHelpCmdBldr = {W - kHelpWidth - px.p3, findTop, kHelpWidth, kFindHeight};
    // Example: a W of 6000 and a p1 of 15 give (6000 - 225) / 3 - 105 = 1820 for each of the outer
    // find groups.
    const int findWidth = atLeast0(int(std::nearbyint((W - 15 * px.p1) / 3.0 - kHelpWidth / 3.0)));
    out.findCommand = findGroup(px.p1, findTop, findWidth, px.p1);
    // The category group ends 7 pixel steps, plus the help button's width, short of the right
    // edge.
    out.findCategory = findGroup(W - findWidth - 7 * px.p1 - kHelpWidth, findTop, findWidth, px.p1);
    const int tipLeft = out.findCommand.frame.left + out.findCommand.frame.width + px.p3;
    // The tooltip group fills the gap between the other two groups, with p3 on each side.
    out.findTooltip = findGroup(tipLeft, findTop, atLeast0(out.findCategory.frame.left - tipLeft - px.p3), px.p1);

    // h is the height the grid can have once the bottom row, the drop options, the find row and
    // seven pixel steps are taken.
    int h = H - kMncHeight - kDragOptionsHeight - kFindHeight - 7 * px.p1;
    bool shown;
    // A negative h hides the grid. Otherwise the grid shows only when h is more than one pixel
    // step.
    if (h < 0) {
        h = 0;
        shown = false;
    } else {
        shown = h > px.p1;
    }
    // A height that comes out at 150 twips or less above one pixel step is replaced by 10 pixel
    // steps, even when the grid is hidden.
    out.sprCommands = {px.p1, out.chkDragCat.top + out.chkDragCat.height + px.p1, atLeast0(W - px.p4),
        h - px.p1 > 150 ? h : 10 * px.p1, shown};

    const int grid = out.sprCommands.width;
    // Column 2 takes two fifths of the grid's width in twips; a grid 4000 twips wide gives 1600.
    // Column 3 gets what columns 0, 1 and 2 leave.
    const int column2Twips = int(std::nearbyint(grid * 2.0 / 5.0));
    out.commandsColumn2 = column2Twips / unit;
    out.commandsColumn3 = remainingColumn(grid, in.commandsColumn0 + column2Twips + in.commandsColumn1, unit);
    return out;
}

}  // namespace narrowbuilder
