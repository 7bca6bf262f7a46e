#include "mainwindow/core/framelayout.h"

#include <algorithm>
#include <cmath>

namespace framelayout {

namespace {

using namespace design;

int atLeast0(int v) { return std::max(0, v); }

// A box that would reach into the frame's right margin is hidden rather than overlap.
void fitIn(Place& box, int frameWidth, int margin) { box.visible = box.left + box.width <= frameWidth - margin; }

void placeSetFrame(const Input& in, Layout& out)
{
    const stripgeometry::Pixels& px = in.px;
    const int width = out.fraSelectIconBarSet.width;
    Place* const group[] = {&out.optIconBarSet52, &out.cmdSaveIconBarSet, &out.cmdHelpIconBarSet, &out.optIconBarSet51,
        &out.picTrash0, &out.cmdShowIconBarNames};

    // From the right: the names button two pixels inside the frame, each control before it
    // four pixels further left.
    out.cmdShowIconBarNames = {width - kNamesWidth - px.p2, kSetRowTop, kNamesWidth, kSetButton};
    out.picTrash0 = {out.cmdShowIconBarNames.left - kTrashSize - px.p4, kTrashTop, kTrashSize, kTrashSize};
    out.optIconBarSet51 = {out.picTrash0.left - kSetButton - px.p4, kSetRowTop, kSetButton, kSetButton};
    out.cmdHelpIconBarSet = {out.optIconBarSet51.left - kSetButton - px.p4, kSetRowTop, kSetButton, kSetButton};
    out.cmdSaveIconBarSet = {out.cmdHelpIconBarSet.left - kSetButton - px.p4, kSetRowTop, kSetButton, kSetButton};
    out.optIconBarSet52 = {out.cmdSaveIconBarSet.left - kSetButton - px.p4, kSetRowTop, kSetButton, kSetButton};

    const int labelRight = kLabelLeft + kLabelWidth;
    stripgeometry::SetStripInput strip;
    strip.count = in.setCount;
    strip.buttonWidth = in.setButtonWidth;
    strip.labelRight = labelRight;
    strip.customLeft = out.optIconBarSet52.left;
    strip.windowLeft = in.setWindowLeft;
    out.setStrip = stripgeometry::setStripHome(strip, px);
    out.setStripCustomLeft = strip.customLeft;

    // Without applications the strip is not laid out and its window says nothing of the
    // room it needs: the group stays at the right rather than slide over the label.
    if (out.setStrip.applied) {
        const int windowRight = out.setStrip.windowLeft + out.setStrip.windowWidth;
        const int slack = out.optIconBarSet52.left - windowRight - stripgeometry::kBoxWidth - px.p5;
        if (slack > 0) {
            out.fraSelectIconBarSet.width -= slack;
            for (Place* p : group)
                p->left -= slack;
        }
    }

    for (Place* p : group)
        p->visible = labelRight < p->left;
    out.labChooseCC2App.visible = labelRight <= out.fraSelectIconBarSet.width;
}

void placeButtonInfo(const Input& in, Layout& out)
{
    const stripgeometry::Pixels& px = in.px;
    const int W = out.fraButtonInfo.width;

    out.cmdSplitCommandLines
        = {W - kSplitWidth - px.p5, (in.split ? kCommand2Top : kCommandTop) - px.p2, kSplitWidth, kSplitHeight};
    out.imgInfo = {out.cmdSplitCommandLines.left - kInfoPicture - px.p2,
        out.cmdSplitCommandLines.top + (kSplitHeight - kInfoPicture) / 2, kInfoPicture, kInfoPicture};

    // In split mode the left-click box has the row to itself up to the frame's edge.
    const int commandRight = in.split ? W - px.p5 : out.imgInfo.left - px.p2;
    out.txtCommand = {kPositionLeft, kCommandTop, atLeast0(commandRight - kPositionLeft), kBoxHeight};
    fitIn(out.txtCommand, W, px.p4);
    if (in.split) {
        out.txtCommand2 = {kPositionLeft, kCommand2Top, atLeast0(out.imgInfo.left - kPositionLeft - px.p2), kBoxHeight};
        fitIn(out.txtCommand2, W, px.p4);
    } else {
        out.txtCommand2 = {kPositionLeft, kCommand2Top, out.txtCommand.width, kBoxHeight, false};
    }

    out.chkCommands = {W - kCommandsWidth - px.p5, kTooltipTop - px.p2, kCommandsWidth, kCommandsHeight};
    out.txtTooltip
        = {kTooltipLeft, kTooltipTop, atLeast0(W - kTooltipLeft - kCommandsWidth - px.p5 - px.p3), kBoxHeight};
    fitIn(out.txtTooltip, W, px.p4);

    // The first row's two boxes end before the next label, or at the frame's edge when
    // the frame ends first.
    const auto upTo = [&](int left, int nextLabelLeft) {
        int width = nextLabelLeft - left - px.p5;
        if (left + width > W)
            width = W - left - px.p5;
        Place box{left, kFirstRowTop, atLeast0(width), kBoxHeight};
        fitIn(box, W, px.p4);
        return box;
    };
    out.txtIcon = upTo(kIconLeft, kLabTooltip[0]);
    out.txtPosition = upTo(kPositionLeft, kLabIcon[0]);

    const auto label = [&](const int(&d)[4]) { return Place{d[0], d[1], d[2], d[3], d[0] + d[2] <= W - px.p3}; };
    out.labTooltip = label(kLabTooltip);
    out.labIcon = label(kLabIcon);
}

void placePoolHeader(const Input& in, Layout& out)
{
    const stripgeometry::Pixels& px = in.px;
    const int Wp = out.fraPool.width;

    out.cmdHelpIconPool = {Wp - kPoolHelpWidth - px.p2, kPoolRowTop, kPoolHelpWidth, kPoolRowHeight};
    out.ImageViewHolder = {out.cmdHelpIconPool.left - kHolderWidth, kPoolRowTop, kHolderWidth, kPoolRowHeight};
    out.optIconPool52
        = {out.ImageViewHolder.left - kFixedPoolWidth - px.p2, kPoolRowTop, kFixedPoolWidth, kPoolRowHeight};
    out.optIconPool51
        = {out.optIconPool52.left - kFixedPoolWidth - px.p1, kPoolRowTop, kFixedPoolWidth, kPoolRowHeight};
    out.optIconPool53
        = {out.optIconPool51.left - kFixedPoolWidth - px.p1, kPoolRowTop, kFixedPoolWidth, kPoolRowHeight};

    stripgeometry::PoolStripInput strip;
    strip.count = in.poolCount;
    strip.buttonWidth = in.poolButtonWidth;
    strip.dllLeft = out.optIconPool53.left;
    strip.windowLeft = in.poolWindowLeft;
    strip.fraSearchDesignWidth = in.fraSearchDesignWidth;
    strip.header = in.poolHeader;
    out.poolStrip = stripgeometry::poolStripHome(strip, px);
    const stripgeometry::PoolHeader& h = out.poolStrip.strip.applied ? out.poolStrip.header : in.poolHeader;
    if (!out.poolStrip.strip.applied)
        out.poolStrip.header = in.poolHeader;

    for (Place* p :
        {&out.ImageViewHolder, &out.cmdHelpIconPool, &out.optIconPool53, &out.optIconPool51, &out.optIconPool52})
        p->visible = p->left > 0;

    out.cmdShowLabels = {kShowLabels[0], kShowLabels[1], kShowLabels[2], kShowLabels[3]};
    out.cmdPoolSortOrder = {kSortOrder[0], kSortOrder[1], kSortOrder[2], kSortOrder[3]};
    out.fraSearch = {h.fraSearchLeft, kPoolRowTop, atLeast0(h.fraSearchWidth), kPoolRowHeight};
    out.cmdAddPoolIcons = {h.cmdAddPoolIconsLeft, kPoolRowTop, atLeast0(h.cmdAddPoolIconsWidth), kPoolRowHeight};
    out.cmdSavePool = {h.cmdSavePoolLeft, kPoolRowTop, atLeast0(h.cmdSavePoolWidth), kPoolRowHeight};
    for (Place* p : {&out.cmdPoolSortOrder, &out.cmdShowLabels, &out.fraSearch, &out.cmdAddPoolIcons, &out.cmdSavePool})
        p->visible = p->left + p->width < out.optIconPool53.left;
}

// The pool view and the command builder beside it; false when the pass is to end without
// placing the divider line.
bool placePoolViewAndBuilder(const Input& in, Layout& out)
{
    const stripgeometry::Pixels& px = in.px;
    const int Wp = out.fraPool.width;
    if (!in.builderShown) {
        if (!in.loading)
            out.PoolImageView.width = atLeast0(Wp - px.p1);
        return true;
    }
    if (in.builderWide) {
        // The wide layout runs this pass again through the window's resize; that inner
        // pass must not start it a second time.
        out.reapplyWideBuilder = !in.wideRelayoutRunning;
        out.wideRelayoutRunning = false;
        return true;
    }
    const int n = int(std::nearbyint(double(Wp - px.p2) / 2.0 - px.p1));
    if (n < 1)
        return true;
    out.PoolImageView.width = n;
    if (out.PoolImageView.height - px.p3 > 0) {
        out.fraCommands.left = int(std::nearbyint(double(out.fraButtonInfo.width) / 2.0)) + px.p1;
        out.fraCommands.top = kPoolViewTop + px.p3;
        out.fraCommands.width = n;
    }
    out.fraCommands.height = atLeast0(out.fraPool.height - (kPoolRowTop + kPoolRowHeight) - px.p3);
    if (out.fraCommands.height == 0)
        return false;
    out.layOutNarrowBuilder = true;
    return true;
}

}  // namespace

Layout centerFrames(const Input& in)
{
    Layout out;
    out.wideRelayoutRunning = in.wideRelayoutRunning;
    out.PoolImageView = in.poolView;
    out.fraCommands = in.fraCommands;
    out.fraCommands.visible = in.builderShown;
    out.linPool = in.linPool;
    if (in.minimised) {
        out.skipped = true;
        return out;
    }
    const stripgeometry::Pixels& px = in.px;
    const int t = in.barThickness;

    out.lineTop = {0, 0, in.formWidth, 0};
    out.replaceNames = in.namesShown;

    // Vertical: the set frame under the top bars, Button Info under it, the pool frame
    // down to the status bar and the bottom bars.
    const int top = in.topBars * t + px.p2;
    const int left = in.leftBars * t + px.p2;
    out.fraSelectIconBarSet = {left, top, 0, kSetFrameHeight};
    out.cmdExit = {0, top + 10 * px.p1, kExitSize, kExitSize};
    const int rowGap = kCommandTop - kFirstRowTop - kBoxHeight;
    const int rows = in.split ? 3 : 2;
    out.fraButtonInfo = {left, top + kSetFrameHeight + px.p3, 0, rows * kBoxHeight + (rows - 1) * rowGap + 24 * px.p1};
    out.fraPool = {left, out.fraButtonInfo.top + out.fraButtonInfo.height + px.p4, 0, 0};
    // The frame ends where the bottom bars begin, not a pixel under them; a window lower
    // than the frames gives it no height rather than the size of the overlap.
    out.fraPool.height = atLeast0(in.scaleHeight - out.fraPool.top - in.statusBarHeight - in.bottomBars * t);
    // The view starts below the header row and its divider line rather than over their
    // last pixel, and ends where it would have ended.
    const int belowHeader = kPoolRowTop + kPoolRowHeight + px.p1 - kPoolViewTop;
    if (!in.loading) {
        const int room = out.fraPool.height - kPoolRowHeight - 2 * px.p4 - belowHeader;
        if (room - px.p1 > 0)
            out.PoolImageView.height = room - in.twipsPerPixelY;
    }
    out.PoolImageView.left = 0;
    out.PoolImageView.top = kPoolViewTop + belowHeader;

    // Horizontal: the form's outer width counts its borders, which the ten pixels take back.
    out.fraButtonInfo.width = atLeast0(in.formWidth - (in.leftBars + in.rightBars) * t - 10 * px.p1);
    out.cmdExit.left = out.fraButtonInfo.left + out.fraButtonInfo.width - kExitSize - px.p2;
    out.fraSelectIconBarSet.width = atLeast0(out.cmdExit.left - out.fraSelectIconBarSet.left - px.p5);

    out.picTrash1 = {kTrashLeft, kTrashTop, kTrashSize, kTrashSize};
    out.labChooseCC2App = {kLabelLeft, kSetRowTop + px.p1, kLabelWidth, kSetFrameHeight - kSetRowTop - 3 * px.p1};
    placeSetFrame(in, out);
    placeButtonInfo(in, out);

    out.fraPool.width = out.fraButtonInfo.width;
    placePoolHeader(in, out);
    if (placePoolViewAndBuilder(in, out)) {
        const int y = kPoolRowTop + kPoolRowHeight;
        out.linPool = {0, y, atLeast0(out.fraPool.width - px.p1), 0};
    }
    return out;
}

QMap<QString, Place> Layout::places() const
{
    const std::pair<const char*, const Place*> all[] = {{"lineTop", &lineTop}, {"cmdExit", &cmdExit},
        {"fraSelectIconBarSet", &fraSelectIconBarSet}, {"labChooseCC2App", &labChooseCC2App},
        {"picTrash(1)", &picTrash1}, {"optIconBarSet(52)", &optIconBarSet52}, {"cmdSaveIconBarSet", &cmdSaveIconBarSet},
        {"cmdHelpIconBarSet", &cmdHelpIconBarSet}, {"optIconBarSet(51)", &optIconBarSet51}, {"picTrash(0)", &picTrash0},
        {"cmdShowIconBarNames", &cmdShowIconBarNames}, {"fraButtonInfo", &fraButtonInfo}, {"txtPosition", &txtPosition},
        {"txtIcon", &txtIcon}, {"txtTooltip", &txtTooltip}, {"txtCommand", &txtCommand}, {"txtCommand2", &txtCommand2},
        {"labIcon", &labIcon}, {"labTooltip", &labTooltip}, {"cmdSplitCommandLines", &cmdSplitCommandLines},
        {"chkCommands", &chkCommands}, {"imgInfo", &imgInfo}, {"fraPool", &fraPool},
        {"cmdHelpIconPool", &cmdHelpIconPool}, {"ImageViewHolder", &ImageViewHolder},
        {"optIconPool(53)", &optIconPool53}, {"optIconPool(51)", &optIconPool51}, {"optIconPool(52)", &optIconPool52},
        {"cmdShowLabels", &cmdShowLabels}, {"cmdPoolSortOrder", &cmdPoolSortOrder}, {"fraSearch", &fraSearch},
        {"cmdAddPoolIcons", &cmdAddPoolIcons}, {"cmdSavePool", &cmdSavePool}, {"PoolImageView", &PoolImageView},
        {"fraCommands", &fraCommands}, {"linPool", &linPool}};
    QMap<QString, Place> map;
    for (const auto& [name, place] : all)
        map.insert(QString::fromLatin1(name), *place);
    return map;
}

}  // namespace framelayout
