/*
 * Computes, as plain numbers in twips, where the buttons of a paged strip stand and where its
 * window and arrow boxes go. A row's position is its shift counter: buttonLeft multiplies shift
 * plus index by a slot of one button and one pixel, and page, canPageLeft, canPageRight and
 * arrowPictures all test the first or last button's Left against the window. The three layout
 * functions place the boxes and window for the main window's set strip, its pool strip together
 * with the pool header, and a dialog's strip; the two main-window layouts share windowBetweenBoxes
 * and arrowsOrNothing.
 */
#include "setspools/core/stripgeometry.h"

#include <algorithm>

namespace stripgeometry {
namespace {

// With buttonWidth 420 and p1 15 a slot is 435, so at shift -1 button 2 stands at 435.
int slot(const Row& row, const Pixels& px) { return row.buttonWidth + px.p1; }

// At shift 0, three buttons of 420 end at 2 × 435 + 420 = 1290.
int lastRight(const Row& row, const Pixels& px) { return buttonLeft(row, row.count - 1, px) + row.buttonWidth; }

// Home layout steps shared by the two main-window strips: the window between the boxes
// and the choice between all-fit, arrows and nothing.
struct Home {
    int W = 0;
    bool allFit = false;
};

Home windowBetweenBoxes(StripPlace& place, int count, int buttonWidth, int windowLeft, const Pixels& px)
{
    Home h;
    const int box0Right = place.box0Left + kBoxWidth;
    // The window fills the gap between the boxes less four pixels, never below zero; with no room
    // the present Left is kept.
    h.W = std::max(0, place.box1Left - box0Right - px.p4);
    place.windowWidth = h.W;
    place.windowLeft = h.W > 0 ? std::max(0, box0Right + px.p1) : windowLeft;
    const Row home{count, buttonWidth, 0, h.W};
    // Fit is tested at shift 0 with three pixels of slack: for that 1290-wide row a window of 1300
    // gives 1345 > 1290, so all fit.
    h.allFit = h.W + px.p3 > lastRight(home, px);
    return h;
}

// Neither all fit nor there is room: the window needs more than five pixels to show.
void arrowsOrNothing(StripPlace& place, const Pixels& px)
{
    // Boxes and arrow pictures follow the window, so a window of five pixels or less hides the
    // whole strip.
    place.windowVisible = place.windowWidth > px.p5;
    place.boxesVisible = place.windowVisible;
    place.setPictures = place.windowVisible;
}

}  // namespace

int buttonLeft(const Row& row, int i, const Pixels& px) { return (row.shift + i) * slot(row, px); }

bool buttonVisible(const Row& row, int i, const Pixels& px) { return buttonLeft(row, i, px) >= 0; }

bool canPageLeft(const Row& row, const Pixels& px)
{
    // True while the last button stands past the first slot: at Left 435 with width 420, 15 > 0
    // still allows a step, at Left 0 it does not.
    return row.count > 0 && buttonLeft(row, row.count - 1, px) - row.buttonWidth > 0;
}

bool canPageRight(const Row& row, const Pixels& px)
{
    // True while button 0 plus one slot still ends left of the window's right edge.
    return row.count > 0 && buttonLeft(row, 0, px) + row.buttonWidth + px.p1 < row.windowWidth;
}

bool page(Row& row, int arrowIndex, const Pixels& px)
{
    if (arrowIndex == 0 || arrowIndex == 1) {
        if (!canPageLeft(row, px))
            return false;
        // Pointing left lowers shift, which moves every button one slot to the left.
        --row.shift;
        return true;
    }
    if (arrowIndex == 2 || arrowIndex == 3) {
        if (!canPageRight(row, px))
            return false;
        ++row.shift;
        return true;
    }
    return false;
}

ArrowPictures arrowPictures(const Row& row, const Pixels& px)
{
    ArrowPictures a;
    if (row.count <= 0) {
        a.prevHollow = a.nextHollow = true;
        return a;
    }
    // These two tests are the negations of canPageRight and canPageLeft, so the pictures always
    // agree with what page would do.
    a.nextHollow = buttonLeft(row, 0, px) + row.buttonWidth + px.p1 >= row.windowWidth;
    a.prevHollow = !(buttonLeft(row, row.count - 1, px) - row.buttonWidth > 0);
    return a;
}

StripPlace setStripHome(const SetStripInput& in, const Pixels& px)
{
    StripPlace place;
    if (in.count <= 0)
        return place;
    place.applied = true;
    place.box0Left = in.labelRight + px.p4;
    place.box1Left = in.customLeft - kBoxWidth - px.p5;
    const Home h = windowBetweenBoxes(place, in.count, in.buttonWidth, in.windowLeft, px);
    if (h.allFit) {
        const Row home{in.count, in.buttonWidth, 0, h.W};
        // When all fit the window shrinks to the row plus one pixel and moves next to the label;
        // windowVisible keeps its default true.
        place.windowWidth = lastRight(home, px) + px.p1;
        place.windowLeft = in.labelRight + px.p3;
        place.boxesVisible = false;
        return place;
    }
    arrowsOrNothing(place, px);
    return place;
}

PoolPlace poolStripHome(const PoolStripInput& in, const Pixels& px)
{
    PoolPlace out;
    // The header is copied first so that an empty strip returns it unchanged.
    out.header = in.header;
    if (in.count <= 0)
        return out;
    PoolHeader& hd = out.header;
    StripPlace& place = out.strip;
    place.applied = true;
    hd.fraSearchWidth = in.fraSearchDesignWidth;
    // Before the fit test the search frame takes its design width and the two buttons follow it
    // one pixel apart.
    hd.txtFindPicWidth = std::max(0, hd.fraSearchWidth - hd.txtFindPicLeft - px.p4);
    hd.cmdAddPoolIconsLeft = hd.fraSearchLeft + hd.fraSearchWidth + px.p1;
    hd.cmdSavePoolLeft = hd.cmdAddPoolIconsLeft + hd.cmdAddPoolIconsWidth + px.p1;
    place.box0Left = hd.cmdSavePoolLeft + hd.cmdSavePoolWidth + px.p4;
    place.box1Left = in.dllLeft - kBoxWidth - px.p5;
    const Home h = windowBetweenBoxes(place, in.count, in.buttonWidth, in.windowLeft, px);
    if (h.allFit) {
        // The row moves to the fixed buttons and the room it frees goes to the search box.
        const Row home{in.count, in.buttonWidth, 0, h.W};
        place.windowWidth = lastRight(home, px) + px.p1;
        // The shrunk window is right-aligned against the DLL button, with a box's width and three
        // pixels between them.
        place.windowLeft = in.dllLeft - px.p3 - kBoxWidth - place.windowWidth;
        place.boxesVisible = false;
        hd.cmdSavePoolLeft = place.windowLeft - hd.cmdSavePoolWidth - kBoxWidth - px.p3;
        hd.cmdAddPoolIconsLeft = hd.cmdSavePoolLeft - hd.cmdAddPoolIconsWidth - px.p1;
        hd.fraSearchWidth = std::max(0, hd.cmdAddPoolIconsLeft - hd.fraSearchLeft - px.p4);
        hd.txtFindPicWidth = std::max(0, hd.fraSearchWidth - hd.txtFindPicLeft - px.p4);
        return out;
    }
    arrowsOrNothing(place, px);
    return out;
}

StripPlace dialogStrip(const DialogStripInput& in, const Pixels& px)
{
    StripPlace place;
    if (in.count <= 0)
        return place;
    place.applied = true;
    place.box0Left = 8 * px.p1;
    place.box1Left = in.customLeft - kBoxWidth - px.p5;
    const int box0Right = place.box0Left + kBoxWidth;
    // The window is the gap between the boxes less eight pixels and starts four pixels after box
    // 0, leaving four pixels on each side.
    place.windowWidth = std::max(0, place.box1Left - box0Right - 8 * px.p1);
    place.windowLeft = box0Right + px.p4;
    return place;
}

}  // namespace stripgeometry
