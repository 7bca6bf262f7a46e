#pragma once

#include <QtGlobal>

// The geometry of an application strip, in twips: a row of equally wide application
// buttons seen through a window, with a box of two paging arrows at each end. The row's
// place is one number, the shift counter: button i stands at (shift + i) slots from the
// window's left edge, a slot being one button and one pixel. Everything here is a plain
// value; the strip widget only applies it.
namespace stripgeometry {

inline constexpr int kBoxWidth = 75;
inline constexpr int kArrowWidth = 75;

// One to five screen pixels in twips (TPPx1 to TPPx5).
struct Pixels {
    int p1 = 15, p2 = 30, p3 = 45, p4 = 60, p5 = 75;
};

// The row: count buttons of buttonWidth, shifted by shift slots, behind a window of
// windowWidth.
struct Row {
    int count = 0;
    int buttonWidth = 0;
    int shift = 0;
    int windowWidth = 0;
};

int buttonLeft(const Row& row, int i, const Pixels& px);
// Buttons with a negative Left are hidden; those right of the window stay shown and clipped.
bool buttonVisible(const Row& row, int i, const Pixels& px);

// Whether a left-pointing arrow still moves the row (the last button is not yet in the
// first slot), and a right-pointing one (button 0 does not yet stand in the last slot that
// begins inside the window).
bool canPageLeft(const Row& row, const Pixels& px);
bool canPageRight(const Row& row, const Pixels& px);

// Arrows 0 and 1 point left, 2 and 3 right. Moves the row one slot when it can; returns
// whether it moved. A row without buttons never moves.
bool page(Row& row, int arrowIndex, const Pixels& px);

// The arrow pictures: a hollow arrow marks exactly the direction a click no longer moves.
struct ArrowPictures {
    bool prevHollow = false;  // arrows 0 and 1
    bool nextHollow = false;  // arrows 2 and 3
};
ArrowPictures arrowPictures(const Row& row, const Pixels& px);

// The window and boxes of a strip after a layout. applied is false when there is no
// application (the layout then changes nothing, not even the pool header).
struct StripPlace {
    bool applied = false;
    int box0Left = 0;
    int box1Left = 0;
    bool boxesVisible = true;
    int windowLeft = 0;
    int windowWidth = 0;
    bool windowVisible = true;
    // The arrow pictures are to be set for the row now standing.
    bool setPictures = false;
};

// The set strip of the main window, home layout (shift 0): between the label's right edge
// and the Custom Set button. windowLeft is the window's present Left, kept when there is no
// room at all.
struct SetStripInput {
    int count = 0;
    int buttonWidth = 420;
    int labelRight = 0;
    int customLeft = 0;
    int windowLeft = 0;
};
StripPlace setStripHome(const SetStripInput& in, const Pixels& px);

// The pool strip of the main window and the pool header row it re-flows: the search frame,
// its text box, Add Icons and Save Pool, up to the first fixed pool button ("DLL").
struct PoolHeader {
    int fraSearchLeft = 0;
    int fraSearchWidth = 0;
    int txtFindPicLeft = 0;
    int txtFindPicWidth = 0;
    int cmdAddPoolIconsLeft = 0;
    int cmdAddPoolIconsWidth = 0;
    int cmdSavePoolLeft = 0;
    int cmdSavePoolWidth = 0;
};
struct PoolStripInput {
    int count = 0;
    int buttonWidth = 480;
    int dllLeft = 0;
    int windowLeft = 0;
    int fraSearchDesignWidth = 0;
    PoolHeader header;
};
struct PoolPlace {
    StripPlace strip;
    PoolHeader header;
};
PoolPlace poolStripHome(const PoolStripInput& in, const Pixels& px);

// A dialog's strip: boxes 8 pixels from the frame's left edge and before the Custom
// button, the window four pixels from each; nothing is hidden or shown.
struct DialogStripInput {
    int count = 0;
    int customLeft = 0;
};
StripPlace dialogStrip(const DialogStripInput& in, const Pixels& px);

}  // namespace stripgeometry
