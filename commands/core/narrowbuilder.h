#pragma once

#include "services/core/twipsplace.h"
#include "setspools/core/stripgeometry.h"

// The inside of the command builder frame in its narrow form, beside the pool view: a top
// row of the drop options and row buttons, the command grid, a row of three find boxes and
// along the bottom the right-click menu list, Util and Scan. In twips, relative to the
// builder frame (a find group's parts relative to their group).
namespace narrowbuilder {

using services::Place;

namespace design {
inline constexpr int kMncHeight = 1320;
inline constexpr int kUtilWidth = 1065;
inline constexpr int kDragOptionsWidth = 2730;
inline constexpr int kDragOptionsHeight = 195;
inline constexpr int kOpenWidth = 270;
inline constexpr int kClearWidth = 270;
inline constexpr int kDeleteAddWidth = 285;
inline constexpr int kDragCatHeight = 225;
inline constexpr int kHelpWidth = 315;
inline constexpr int kFindHeight = 315;
inline constexpr int kFindButtonWidth = 375;
inline constexpr int kScanLeft = 30;
}  // namespace design

struct Input {
    // The builder frame's inner size.
    int width = 0;
    int height = 0;
    stripgeometry::Pixels px;
    // The grid's column-width unit in twips (the grid converts; the layout only needs the
    // ratio).
    double twipsPerColumnUnit = 1.0;
    // sprCommands: the row header's and the user mark's widths in twips.
    int commandsColumn0 = 0;
    int commandsColumn1 = 0;
    // sprModifiers: its width in twips and its modifier column's width in column units.
    int modifiersWidth = 0;
    double modifiersColumn1 = 0;
};

// One find group: the find button, the text (or combo) box, the filter button.
struct FindGroup {
    Place frame;
    Place find;
    Place box;
    Place filter;
};

struct Layout {
    Place fraModifiers;
    Place fraMNC;
    Place sprMNC;
    Place fraUtil;
    Place fraScan;
    // The three scan buttons share this width; their lefts and tops stay as designed.
    int cmdScanWidth = 0;

    Place cmdOpenCmdBldr;
    Place fraDragOptions;
    Place cmdClearCmd;
    Place cmdDeleteCmd;
    Place cmdAddCmd;
    Place chkDragCat;

    Place cmdHelpCmdBldr;
    FindGroup findCommand;
    FindGroup findTooltip;
    FindGroup findCategory;

    Place sprCommands;
    // Column widths in the grid's units. A column that would come out narrower than
    // nothing gets 0.
    double commandsColumn2 = 0;
    double commandsColumn3 = 0;
    double modifiersColumn1 = 0;
    double modifiersColumn2 = 0;
};

Layout layOut(const Input& in);

// A find group at (left, top) in its builder, width wide: the find button at its left edge,
// the filter button at its right edge, the box between them less a pixel.
FindGroup findGroup(int left, int top, int width, int pixel);

}  // namespace narrowbuilder
