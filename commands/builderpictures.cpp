/*
 * Draws the builder's pictures with QPainter instead of loading them from files. picture paints
 * one 16-pixel face onto a transparent pixmap with antialiasing, starting from a dark grey
 * 1.6-wide pen that some faces change. rowDragPicture paints a 32-pixel grey arrowhead with a lit
 * edge.
 */
#include "commands/builderpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace builderpictures {

namespace {

// Side length in pixels of every button face.
constexpr int kSize = 16;

QPixmap blank()
{
    QPixmap p(kSize, kSize);
    // Transparent fill so only the strokes show on the button.
    p.fill(Qt::transparent);
    return p;
}

}  // namespace

QIcon picture(Picture which)
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 1.6));
    switch (which) {
    case Add:
        // A green plus with 2.4-wide strokes.
        p.setPen(QPen(QColor(0, 120, 0), 2.4));
        p.drawLine(QPointF(8, 3), QPointF(8, 13));
        p.drawLine(QPointF(3, 8), QPointF(13, 8));
        break;
    case Find:
        // A lens circle with a thicker handle running to the lower right.
        p.drawEllipse(QRectF(2.5, 2.5, 8, 8));
        p.setPen(QPen(ink, 2.4));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        break;
    case Filter: {
        // The funnel's six corners: a wide top edge narrowing to a spout between x 6.5 and 9.5.
        const QPolygonF funnel{{2, 3}, {14, 3}, {9.5, 8.5}, {9.5, 14}, {6.5, 12.5}, {6.5, 8.5}};
        p.setBrush(QColor(70, 110, 170));
        p.drawPolygon(funnel);
        break;
    }
    case Help: {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(QColor(0, 60, 160));
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case ExclusionList:
        // Four list lines at y 3, 6, 9 and 12.
        for (int y = 3; y <= 12; y += 3)
            p.drawLine(QPointF(2, y), QPointF(10, y));
        p.setPen(QPen(QColor(190, 0, 0), 2));
        // A red cross over the lower right corner of the lines.
        p.drawLine(QPointF(9, 8), QPointF(14, 14));
        p.drawLine(QPointF(14, 8), QPointF(9, 14));
        break;
    case MenuFragment:
        p.setBrush(QColor(250, 250, 235));
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        // A pale page with three text lines at y 5, 8 and 11.
        for (int y = 5; y <= 12; y += 3)
            p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
        break;
    }
    return QIcon(pm);
}

QPixmap rowDragPicture()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Tip at (4, 16), with the base on x 22 from y 4 to y 28, so it points left.
    const QPolygonF head{{4, 16}, {22, 4}, {22, 28}};
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(QColor(170, 170, 170));
    p.drawPolygon(head);
    // The lit upper edge gives it its raised look.
    p.setPen(QPen(Qt::white, 1.5));
    // Runs along the upper edge one pixel inside it.
    p.drawLine(QPointF(5, 15), QPointF(21, 5));
    return pm;
}

}  // namespace builderpictures
