/*
 * Lays out the main window's docked bars and sizes their buttons. dock walks the bars in kOrder
 * and keeps running counts of the columns and rows already placed, so each new bar is offset past
 * them and shortened to fit between them; the order therefore decides which bars run the full
 * length. namePicturePlace and buttonSide are standalone helpers for a bar's picture and the
 * button-size setting.
 */
#include "mainwindow/core/docking.h"

#include <algorithm>
#include <cmath>

namespace docking {

int orientationOf(int code)
{
    switch (code) {
    case Left:
        return 3;
    case Top:
        return 2;
    case Right:
        return 4;
    case Bottom:
        return 1;
    default:
        return 0;
    }
}

// Each bar is one button plus kBarBorder thick. An unknown code gets orientation 0, keeps a
// default rect and moves no count.
Result dock(const Input& in)
{
    Result r;
    const int Tx = in.buttonWidth + kBarBorder;
    const int Ty = in.buttonHeight + kBarBorder;
    const int p = in.topGap;
    Counts& n = r.counts;
    for (const int b : kOrder) {
        const int code = in.codes[std::size_t(b)];
        BarPlace& bar = r.bars[std::size_t(b)];
        bar.orientation = orientationOf(code);
        // The bars across (left and right) stop short of the rows placed before them; the
        // rows (top and bottom) between the columns placed before them.
        const int along = std::max(0, in.height - in.statusBarHeight - (n.bottom + n.top) * Ty);
        // Clamped at zero so a crowded window yields empty rects, not negative sizes.
        const int across = std::max(0, in.width - (n.right + n.left) * Tx);
        switch (code) {
        case Left:
            bar.rect = QRect(n.left * Tx, p + n.top * Ty, Tx, along);
            ++n.left;
            break;
        case Top:
            bar.rect = QRect(n.left * Tx, p + n.top * Ty, across, Ty);
            ++n.top;
            break;
        case Right:
            bar.rect = QRect(in.width - (n.right + 1) * Tx, p + n.top * Ty, Tx, along);
            ++n.right;
            break;
        case Bottom:
            bar.rect = QRect(n.left * Tx, in.height - (n.bottom + 1) * Ty - in.statusBarHeight + p, across, Ty);
            ++n.bottom;
            break;
        default:
            break;
        }
    }
    return r;
}

// Centres the picture across the bar and uses the same inset along it: a 40-wide column with a
// 16-wide picture puts it 12 in from the left and 12 down from the top.
QPoint namePicturePlace(const QRect& bar, int code, const QSize& picture)
{
    if (isColumn(code)) {
        const int left = bar.left() + bar.width() / 2 - picture.width() / 2;
        return QPoint(left, bar.top() + (left - bar.left()));
    }
    const int top = bar.top() + bar.height() / 2 - picture.height() / 2;
    return QPoint(bar.left() + (top - bar.top()), top);
}

namespace {

QString pixelsText(int twips, double twipsPerPixel) { return QString::number(double(twips) / twipsPerPixel, 'g', 15); }

}  // namespace

// An unreadable or infinite setting falls back to the current size. The value is clamped and
// rounded, then written back as text. rewrite is set whenever that text differs from the setting,
// for example " 24" with spaces, or an out-of-range value.
ButtonSide buttonSide(const QString& setting, int currentTwips, double twipsPerPixel)
{
    bool ok = false;
    double pixels = setting.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(pixels))
        pixels = double(currentTwips) / twipsPerPixel;
    pixels = std::clamp(pixels, double(kLeastButtonPixels), double(kMostButtonPixels));
    ButtonSide side;
    // Halves to even, as the size has always been rounded.
    side.twips = int(std::nearbyint(pixels * twipsPerPixel));
    side.settingText = pixelsText(side.twips, twipsPerPixel);
    side.rewrite = side.settingText != setting;
    return side;
}

}  // namespace docking
