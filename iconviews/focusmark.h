#pragma once

#include <QPainter>
#include <QPalette>
#include <QRect>

// The mark of the picture that holds the keyboard focus in the painted views (a bar's
// button, the pool's selected picture): a ring two pixels wide just inside the given
// rectangle, in the palette's highlight colour, so it shows on any picture.
namespace iconviews {

constexpr int kFocusMarkWidth = 2;

inline void paintFocusMark(QPainter& p, const QRect& r, const QPalette& pal)
{
    const QColor c = pal.color(QPalette::Active, QPalette::Highlight);
    const int w = qMin(kFocusMarkWidth, qMin(r.width(), r.height()) / 2);
    if (w <= 0)
        return;
    p.fillRect(QRect(r.left(), r.top(), r.width(), w), c);
    p.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c);
    p.fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), c);
    p.fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), c);
}

}  // namespace iconviews
