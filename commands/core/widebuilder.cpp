/*
 * Computes the wide command builder's places from the pool frame's size in one pass. The builder's
 * place and height come first, then the bottom frames from its width, then the top row and find
 * strips, then the command grid from the height left, and last the grids' column widths. Sizes
 * that could go negative are clamped to 0. When no height is left, it returns early.
 */
#include "commands/core/widebuilder.h"

#include <algorithm>
#include <cmath>

namespace widebuilder {

namespace {

using namespace narrowbuilder::design;
using narrowbuilder::findGroup;

// Whole twips, halves to even, never below 0.
int wholeAtLeast0(double v) { return std::max(0, int(std::nearbyint(v))); }

// Twips left after usedTwips, in column units less a border, never below 0: (880 - 300) / 100 -
// 1.8 = 4.0.
double remainingColumn(int gridWidth, int usedTwips, double twipsPerUnit, double border)
{
    return std::max(0.0, double(gridWidth - usedTwips) / twipsPerUnit - border);
}

int right(const Place& p) { return p.left + p.width; }

}  // namespace

Layout layOut(const Input& in)
{
    const stripgeometry::Pixels& px = in.px;
    // A unit of 0 or less falls back to 1, so the column divisions never divide by zero.
    const double unit = in.twipsPerColumnUnit > 0 ? in.twipsPerColumnUnit : 1.0;
    Layout out;

    out.fraCommands = in.fraCommands;
    // Only a pool view taller than three pixels moves the builder. One of 45 twips leaves the
    // builder where it stands, at its own width.
    if (in.poolView.height > px.p3) {
        out.fraCommands.left = in.poolView.left;
        out.fraCommands.top = in.poolView.top + px.p3;
        out.fraCommands.width = in.poolWidth;
    }
    const int W = out.fraCommands.width;

    out.fraModifiers = {0, 0, 0, in.modifiersHeight};
    // For a 5000-twip pool: 5000 - 720 - 30 = 4250.
    const int H = wholeAtLeast0(in.poolHeight - in.poolButtonsBottom - px.p2);
    out.fraCommands.height = H;
    if (H == 0) {
        out.stopped = true;
        return out;
    }

    // With H at 4250 the bottom frames sit at 2900, and with W at 4000 the modifier frame is 4000
    // / 4 - 30 = 970 wide.
    out.fraModifiers.top = H - out.fraModifiers.height - px.p2;
    out.fraModifiers.width = wholeAtLeast0(W / 4.0 - px.p2);
    out.fraMNC = {
        right(out.fraModifiers) + px.p3, out.fraModifiers.top, wholeAtLeast0(W / 2.0 - px.p2), out.fraModifiers.height};
    out.fraUtil = {right(out.fraMNC) + px.p3, out.fraModifiers.top, in.utilWidth, out.fraModifiers.height};
    // The scan frame gets what the modifier frame's width leaves beside Util; a builder too
    // narrow for both gives it nothing rather than a negative width.
    out.fraScan = {right(out.fraUtil) + px.p3, out.fraModifiers.top,
        std::max(0, out.fraModifiers.width - in.utilWidth - 2 * px.p3), in.scanHeight};
    out.cmdScanWidth = std::max(0, out.fraScan.width - 2 * kScanLeft);
    out.sprModifiers = {px.p3, 0, std::max(0, out.fraModifiers.width - 6 * px.p1), 0};
    out.sprMNC = {px.p3, 0, std::max(0, out.fraMNC.width - 6 * px.p1), 0};

    // nearbyint in the default rounding mode rounds halves to even: 12.5 gives 12.
    out.modifiersColumn1 = std::nearbyint(in.modifiersColumn1);
    out.modifiersColumn2
        = remainingColumn(out.sprModifiers.width, int(std::nearbyint(out.modifiersColumn1 * unit)), unit, 1.8);
    out.mncColumn1 = std::nearbyint(in.mncColumn1);
    out.mncColumn2 = remainingColumn(out.sprMNC.width, int(std::nearbyint(out.mncColumn1 * unit)), unit, 2.1);

    const int rowHeight = kDragCatHeight;
    out.cmdOpenCmdBldr = {px.p1, 0, kOpenWidth, rowHeight};
    // Integer half pixel: 15 / 2 = 7.
    out.chkDragCat.top = px.p1 / 2;
    out.fraDragOptions
        = {right(out.cmdOpenCmdBldr) + px.p2, out.chkDragCat.top + px.p1, kDragOptionsWidth, kDragOptionsHeight};
    out.cmdClearCmd = {right(out.fraDragOptions) + px.p5, 0, kClearWidth, rowHeight};
    out.cmdDeleteCmd = {right(out.cmdClearCmd) + px.p1, 0, kDeleteAddWidth, rowHeight};
    out.cmdAddCmd = {right(out.cmdDeleteCmd) + px.p1, 0, kDeleteAddWidth, rowHeight};
    out.chkDragCat.left = right(out.cmdAddCmd) + px.p5;
    out.chkDragCat.height = kDragCatHeight;
    out.chkDragCat.width = std::max(0, W - out.chkDragCat.left);

    const int findTop = out.fraModifiers.top - kFindHeight + px.p1;
    out.cmdHelpCmdBldr = {W - kHelpWidth - px.p5, findTop, kHelpWidth, kFindHeight};
    // Three equal strips after 16 pixels and the help button: (4000 - 240 - 315) / 3 = 1148.
    const int S = wholeAtLeast0((W - 16.0 * px.p1 - kHelpWidth) / 3.0);
    out.findCommand = findGroup(px.p1, findTop, S, px.p1);
    out.findTooltip = findGroup(right(out.findCommand.frame) + px.p3, findTop, S, px.p1);
    out.findCategory = findGroup(right(out.findTooltip.frame) + px.p3, findTop, S, px.p1);

    int G = int(std::nearbyint(double(H - out.fraModifiers.height - kDragOptionsHeight - kFindHeight - 7 * px.p1)));
    bool shown;
    // Negative room hides the grid. Otherwise the grid shows only with more than one pixel of
    // room.
    if (G < 0) {
        G = 0;
        shown = false;
    } else {
        shown = G > px.p1;
    }
    // The height is G only when G exceeds 150 by more than a pixel: 166 stays 166, while 165 gets
    // 150.
    out.sprCommands = {px.p1, out.fraDragOptions.top + out.fraDragOptions.height + px.p2, std::max(0, W - px.p4),
        G - px.p1 > 150 ? G : 150, shown};

    const int grid = out.sprCommands.width;
    // Columns 2 and 4 take 3/10 and 1/4 of the grid in whole twips, so a 3940 grid gives 1182 and
    // 985. Column 3 gets the rest.
    const int column2Twips = int(std::nearbyint(grid / 10.0 * 3));
    const int column4Twips = int(std::nearbyint(grid / 4.0 * 1));
    out.commandsColumn2 = column2Twips / unit;
    out.commandsColumn4 = column4Twips / unit;
    out.commandsColumn3
        = remainingColumn(grid, in.commandsColumn0 + in.commandsColumn1 + column2Twips + column4Twips, unit, 1.69);

    out.linPool = {0, in.poolButtonsBottom, std::max(0, in.poolWidth - px.p1), 0};
    return out;
}

}  // namespace widebuilder
