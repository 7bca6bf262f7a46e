#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <array>

// The docking of the main window's eight icon bars along its inner edges, as a plain value:
// from the window's inner size, the bars' thickness and the eight alignment codes to each
// bar's place in twips. A bar placed earlier in the docking order takes the outer place on
// its side and shortens the bars placed later across it.
namespace docking {

inline constexpr int kBars = 8;
// Bars 2 and 3 are docked crossed, as the host docks them.
inline constexpr std::array<int, kBars> kOrder = {0, 1, 3, 2, 4, 5, 6, 7};
// A bar's border around its buttons, in twips, across its length.
inline constexpr int kBarBorder = 60;

// Alignment codes: 0 hidden, 1 left, 2 top, 3 right, 4 bottom; any other value places
// nothing.
enum Code : qint16 { Hidden = 0, Left = 1, Top = 2, Right = 3, Bottom = 4 };

// The bar's own orientation for an alignment code: 3 left column, 2 top row, 4 right
// column, 1 bottom row, 0 not placed.
int orientationOf(int code);
// Whether the code puts the bar in a column (left or right) or a row (top or bottom).
inline bool isColumn(int code) { return code == Left || code == Right; }
inline bool isRow(int code) { return code == Top || code == Bottom; }

struct Input {
    // The window's inner width and height, the status bar's height at the bottom of that
    // area and the gap below the top line, all in twips.
    int width = 0;
    int height = 0;
    int statusBarHeight = 0;
    int topGap = 0;
    // Bar 0's button size in twips; every bar is as thick as one button and its border.
    int buttonWidth = 0;
    int buttonHeight = 0;
    std::array<qint16, kBars> codes{};
};

struct BarPlace {
    int orientation = 0;  // 0: not placed, hidden
    QRect rect;  // twips; meaningful only when placed
    bool placed() const { return orientation != 0; }
};

// The bars placed on each side, in the order the frame layout takes them.
struct Counts {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
};

struct Result {
    std::array<BarPlace, kBars> bars;  // by bar index
    Counts counts;
};

// No size comes out negative: a side that has no room left gets 0.
Result dock(const Input& in);

// Where a docked bar's name picture goes (its top left corner, twips): centred across the
// bar and as far from the bar's start as from its sides. Only for codes 1 to 4.
QPoint namePicturePlace(const QRect& bar, int code, const QSize& picture);

// The button size kept under [SETS] ButtonWidth and ButtonHeight, in screen pixels.
inline constexpr int kLeastButtonPixels = 8;
inline constexpr int kMostButtonPixels = 64;
inline constexpr int kDefaultButtonPixels = 24;

struct ButtonSide {
    int twips = 0;  // given to the bars
    QString settingText;  // what the setting is to hold afterwards
    bool rewrite = false;  // the setting's text differs from settingText
};

// One side of the button size from its setting's text: a number of pixels, held to
// kLeastButtonPixels..kMostButtonPixels, turned into twips (halves to even). A text that
// is no number keeps currentTwips. The setting is always to hold the pixels the bars got.
ButtonSide buttonSide(const QString& setting, int currentTwips, double twipsPerPixel);

}  // namespace docking
