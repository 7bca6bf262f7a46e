#pragma once

#include "commands/core/narrowbuilder.h"

// The command builder in its wide form: over the whole pool area below the pool buttons,
// with the pool view hidden. Along its bottom four frames side by side (modifiers,
// right-click menus, Util, Scan), a row of three find strips above them, the top row of drop
// options and row buttons, and the command grid between. In twips; the builder's own place
// relative to the pool frame, everything else relative to the builder (a find group's
// parts relative to their strip). The widgets only apply what this returns.
namespace widebuilder {

using services::Place;

namespace design {
// Read and never set: the heights and widths the wide layout leaves as they are.
inline constexpr int kModifiersHeight = 1320;
inline constexpr int kScanHeight = 1320;
}  // namespace design

struct Input {
    stripgeometry::Pixels px;
    // The pool frame's size and its pool buttons' row (top + height).
    int poolWidth = 0;
    int poolHeight = 0;
    int poolButtonsBottom = 720;
    // The pool view's present place; the builder takes its top-left when it has height.
    Place poolView;
    // The builder's present place, for what the layout does not move.
    Place fraCommands;
    // Design sizes the layout reads.
    int utilWidth = narrowbuilder::design::kUtilWidth;
    int modifiersHeight = design::kModifiersHeight;
    int scanHeight = design::kScanHeight;
    // The grids' column-width unit in twips.
    double twipsPerColumnUnit = 1.0;
    // sprCommands: the row header's and the Usr column's widths in twips.
    int commandsColumn0 = 0;
    int commandsColumn1 = 0;
    // The first columns of sprModifiers and sprMNC, in column units.
    double modifiersColumn1 = 0;
    double mncColumn1 = 0;
};

// The places the narrow form sets too, and those of the wide form alone.
struct Layout : narrowbuilder::Layout {
    // The pool area has no room under its buttons: the builder's height is 0 and nothing
    // inside it (nor the pool line) is placed.
    bool stopped = false;
    Place fraCommands;
    Place sprModifiers;
    // Column widths in the grids' units; a column left with less than nothing gets 0.
    double commandsColumn4 = 0;
    double mncColumn1 = 0;
    double mncColumn2 = 0;
    // The divider under the pool buttons, relative to the pool frame.
    Place linPool;
};

Layout layOut(const Input& in);

}  // namespace widebuilder
