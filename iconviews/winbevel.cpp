#include "iconviews/winbevel.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <qdrawutil.h>

namespace iconviews {

void drawWinButton(QPainter& p, const QRect& r, const QPalette& pal, bool sunken)
{
    // Buttons too small to hold a picture keep the lines' own ends.
    if (p.transform().type() > QTransform::TxTranslate || (p.device() && p.device()->devicePixelRatio() != 1)
        || r.width() <= 4 || r.height() <= 4) {
        qDrawWinButton(&p, r, pal, sunken, nullptr);
        return;
    }
    const int x = r.x();
    const int y = r.y();
    const int w = r.width();
    const int h = r.height();
    const QColor outerLight = sunken ? pal.shadow().color() : pal.light().color();
    const QColor outerShade = sunken ? pal.light().color() : pal.shadow().color();
    const QColor innerLight = sunken ? pal.dark().color() : pal.button().color();
    const QColor innerShade = sunken ? pal.button().color() : pal.dark().color();
    // In the order the lines are drawn, each later one over the ones before.
    p.fillRect(x, y, 1, h - 1, outerLight);
    p.fillRect(x, y, w - 1, 1, outerLight);
    p.fillRect(x, y + h - 1, w, 1, outerShade);
    p.fillRect(x + w - 1, y, 1, h, outerShade);
    p.fillRect(x + 1, y + 1, 1, h - 3, innerLight);
    p.fillRect(x + 1, y + 1, w - 3, 1, innerLight);
    p.fillRect(x + 1, y + h - 2, w - 2, 1, innerShade);
    p.fillRect(x + w - 2, y + 1, 1, h - 2, innerShade);
}

}  // namespace iconviews
