/*
 * Scores candidate window places by how much of each open window they leave visible.
 */
#include "commands/core/listplacement.h"

#include <algorithm>
#include <limits>

namespace listplacement {

qint64 leftInView(const Rect& under, const Rect& over)
{
    const qint64 left = over.left - under.left;
    const qint64 top = over.top - under.top;
    const qint64 right = (under.left + under.width) - (over.left + over.width);
    const qint64 bottom = (under.top + under.height) - (over.top + over.height);
    // Each term is how far under reaches past over on one side. Example: under at left 0 and over
    // at left 30, both 100 wide, leaves 30; full cover gives 0.
    return std::max({left, top, right, bottom, qint64(0)});
}

qsizetype bestPlace(const QList<Rect>& places, const QList<Open>& open)
{
    qsizetype best = 0;
    qint64 bestMargin = std::numeric_limits<qint64>::min();
    for (qsizetype i = 0; i < places.size(); ++i) {
        qint64 margin = std::numeric_limits<qint64>::max();
        for (const Open& o : open)
            margin = std::min(margin, leftInView(o.rect, places.at(i)) - o.enough);
        if (margin > bestMargin) {
            best = i;
            bestMargin = margin;
        }
        // The first place that leaves every window enough is taken; otherwise the earliest best
        // margin wins. With no open windows, the margin stays at its maximum, so place 0 is
        // chosen.
        if (margin >= 0)
            break;
    }
    return best;
}

}  // namespace listplacement
