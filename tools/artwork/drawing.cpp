/*
 * Draws small pictures with a QPainter. The helpers set a square-capped, mitre-joined pen with no
 * fill, build polygons from flat coordinate lists, and draw marks that many pictures reuse: grip
 * squares, axis-aligned arrowheads, a magnifier, a curved arrow and a cluster of shapes.
 * buttonDrawings pairs each button name with a Draw closure that paints on a 16 by 16 grid by
 * calling these helpers. The closures share whatever painter they are given, and helpers such as
 * pen() and arrowHead() reset the brush and replace the pen, so each closure sets its own pen and
 * brush before it draws.
 */
#include "tools/artwork/drawing.h"

#include <QPainterPath>

namespace artwork {

// Replaces both the pen and the brush, so every shape after it is drawn as an outline only until a
// brush is set again; that is why the closures call setBrush after pen and never before it.
void pen(QPainter& p, const QColor& c, qreal width, Qt::PenStyle style)
{
    // SquareCap extends each line end by half the width: a 2-wide stroke from (3, 13) to (7, 2)
    // reaches one unit past both ends. MiterJoin keeps polygon corners pointed.
    QPen pn(c, width, style, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pn);
    p.setBrush(Qt::NoBrush);
}

// Reads the list as x, y, x, y and so on: {2, 12, 5, 4} gives (2, 12) and (5, 4). A trailing odd
// value is dropped, because the loop needs both it and the value after it before the end.
QPolygon poly(std::initializer_list<int> xy)
{
    QPolygon p;
    for (auto it = xy.begin(); it + 1 < xy.end(); it += 2)
        p << QPoint(*it, *(it + 1));
    return p;
}

// A 3 by 3 blue square centred on (x, y). fillRect ignores the current pen and brush, so the
// caller's pen carries on unchanged after it.
void grip(QPainter& p, int x, int y) { p.fillRect(x - 1, y - 1, 3, 3, kBlue); }

// Picks the triangle by the sign of dx first and then dy, so (0, 0) takes the last branch and
// points up, like a negative dy. The base lies 3 units behind the tip and is 6 wide: a tip at (12,
// 3) pointing right has its corners at (9, 0) and (9, 6).
void arrowHead(QPainter& p, QPoint tip, int dx, int dy, const QColor& c)
{
    QPolygon t;
    if (dx > 0)
        t << tip << tip + QPoint(-3, -3) << tip + QPoint(-3, 3);
    else if (dx < 0)
        t << tip << tip + QPoint(3, -3) << tip + QPoint(3, 3);
    else if (dy > 0)
        t << tip << tip + QPoint(-3, -3) << tip + QPoint(3, -3);
    else
        t << tip << tip + QPoint(-3, 3) << tip + QPoint(3, 3);
    // setPen with a colour gives a plain pen 1 wide, so the caller's width and style are lost. The
    // brush goes back to none afterwards, but the pen stays in c.
    p.setPen(c);
    p.setBrush(c);
    p.drawPolygon(t);
    p.setBrush(Qt::NoBrush);
}

// A white-filled lens in the top-left 10 by 10 area with a 2-wide handle toward the bottom right.
// The zoom pictures draw their marks around (5, 5), inside the lens, and must set a pen first,
// because this one is left maroon and 2 wide.
void magnifier(QPainter& p)
{
    pen(p, kBlack);
    p.setBrush(kWhite);
    p.drawEllipse(1, 1, 9, 9);
    p.setBrush(Qt::NoBrush);
    pen(p, kMaroon, 2);
    p.drawLine(10, 10, 14, 14);
}

// Qt gives arc angles in sixteenths of a degree from three o'clock, counter-clockwise, so 180 * 16
// is the upper half of the ellipse. Its ends lie near y 8.5 at x 3 and 13. The downward head's tip
// at y 12 has its base at y 9, so the head hangs from the left or right end of the arc.
void curvedArrow(QPainter& p, bool toLeft)
{
    pen(p, kNavy, 2);
    p.drawArc(QRect(3, 4, 10, 9), 0, 180 * 16);
    arrowHead(p, QPoint(toLeft ? 4 : 12, 12), 0, 1, kNavy);
}

// A square, a circle and a diagonal line shared by GROUP and UNGROUP, which differ only in the
// dashed marks drawn over them.
void shapes(QPainter& p)
{
    pen(p, kBlack);
    p.drawRect(3, 3, 4, 4);
    p.drawEllipse(8, 8, 5, 5);
    p.drawLine(9, 3, 12, 6);
}

// Builds a fresh list on each call, in the order the pairs are appended. The closures capture
// nothing, so they can be stored and later called with any painter.
QList<QPair<QString, Draw>> buttonDrawings()
{
    QList<QPair<QString, Draw>> d;
    d << qMakePair(QStringLiteral("LINE"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawLine(3, 12, 12, 3);
        grip(p, 3, 12);
        grip(p, 12, 3);
    }));
    d << qMakePair(QStringLiteral("PLINE"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawPolyline(poly({2, 12, 5, 4, 9, 10, 13, 3}));
        grip(p, 2, 12);
        grip(p, 13, 3);
    }));
    d << qMakePair(QStringLiteral("ARC"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawArc(QRect(2, 4, 11, 11), 0, 180 * 16);
        grip(p, 2, 9);
        grip(p, 13, 9);
    }));
    d << qMakePair(QStringLiteral("CIRCLE"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawEllipse(2, 2, 11, 11);
        grip(p, 7, 7);
    }));
    d << qMakePair(QStringLiteral("ELLIPSE"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawEllipse(1, 4, 13, 7);
    }));
    d << qMakePair(QStringLiteral("BOX"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawRect(2, 3, 11, 9);
        grip(p, 2, 3);
        grip(p, 13, 12);
    }));
    d << qMakePair(QStringLiteral("POLYGON"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawPolygon(poly({7, 1, 13, 5, 11, 13, 4, 13, 2, 5}));
    }));
    d << qMakePair(QStringLiteral("TEXT"), Draw([](QPainter& p) {
        pen(p, kBlack, 2);
        p.drawLine(3, 13, 7, 2);
        p.drawLine(8, 2, 12, 13);
        p.drawLine(5, 9, 10, 9);
    }));
    d << qMakePair(QStringLiteral("SYMBOL"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.setBrush(kYellow);
        p.drawPolygon(poly({7, 1, 9, 6, 14, 6, 10, 9, 12, 14, 7, 11, 3, 14, 5, 9, 1, 6, 6, 6}));
    }));
    d << qMakePair(QStringLiteral("FILL"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.setBrush(kBlue);
        p.drawRect(2, 2, 11, 11);
    }));
    d << qMakePair(QStringLiteral("HATCH"), Draw([](QPainter& p) {
        pen(p, kNavy);
        // i takes -12, -9 and so on up to 9. For i >= 0 a line runs from (2 + i, 13) to (13, 2 +
        // i), and for i < 0 from (2, 13 + i) to (13 + i, 2). For example, 3 gives (5, 13)-(13, 5)
        // and -3 gives (2, 10)-(10, 2): parallel diagonals 3 apart.
        for (int i = -12; i < 12; i += 3)
            p.drawLine(2 + qMax(0, i), 13 - qMax(0, -i), 13 - qMax(0, -i), 2 + qMax(0, i));
        pen(p, kBlack);
        // The frame is drawn after the hatch so its outline covers the ends of the lines.
        p.drawRect(2, 2, 11, 11);
    }));
    d << qMakePair(QStringLiteral("ERASE"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.setBrush(kRed);
        p.drawPolygon(poly({2, 10, 8, 4, 13, 9, 7, 15}));
        p.setBrush(kWhite);
        // The white end is drawn second, over the red body, and shares its corners (2, 10) and (7,
        // 15).
        p.drawPolygon(poly({2, 10, 5, 7, 10, 12, 7, 15}));
    }));
    d << qMakePair(QStringLiteral("MOVE"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawLine(7, 3, 7, 12);
        p.drawLine(3, 7, 12, 7);
        arrowHead(p, QPoint(7, 1), 0, -1, kBlack);
        arrowHead(p, QPoint(7, 14), 0, 1, kBlack);
        arrowHead(p, QPoint(1, 7), -1, 0, kBlack);
        arrowHead(p, QPoint(14, 7), 1, 0, kBlack);
    }));
    d << qMakePair(QStringLiteral("COPY"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.setBrush(kWhite);
        p.drawRect(1, 1, 8, 9);
        p.setBrush(kAqua);
        p.drawRect(6, 5, 8, 9);
    }));
    d << qMakePair(QStringLiteral("ROTATE"), Draw([](QPainter& p) {
        pen(p, kNavy, 2);
        // Starts at twelve o'clock and turns 270 degrees counter-clockwise to three o'clock,
        // leaving the top-right quarter open; the head at (11, 2) points right, toward that gap.
        p.drawArc(QRect(2, 2, 11, 11), 90 * 16, 270 * 16);
        arrowHead(p, QPoint(11, 2), 1, 0, kNavy);
    }));
    d << qMakePair(QStringLiteral("SCALE"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawRect(1, 8, 5, 5);
        p.drawRect(1, 1, 13, 12);
        pen(p, kRed);
        p.drawLine(6, 8, 11, 3);
        arrowHead(p, QPoint(12, 3), 1, 0, kRed);
    }));
    d << qMakePair(QStringLiteral("MIRROR"), Draw([](QPainter& p) {
        pen(p, kBlue, 1, Qt::DashLine);
        p.drawLine(7, 0, 7, 15);
        pen(p, kBlack);
        p.setBrush(kGray);
        p.drawPolygon(poly({1, 12, 5, 12, 5, 3}));
        p.setBrush(kWhite);
        p.drawPolygon(poly({13, 12, 9, 12, 9, 3}));
    }));
    d << qMakePair(QStringLiteral("ARRAY"), Draw([](QPainter& p) {
        pen(p, kBlack);
        // x and y each take 1, 6 and 11: a 3 by 3 grid of small squares, 5 apart.
        for (int y = 1; y < 14; y += 5)
            for (int x = 1; x < 14; x += 5)
                p.drawRect(x, y, 3, 3);
    }));
    d << qMakePair(QStringLiteral("TRIM"), Draw([](QPainter& p) {
        pen(p, kBlue);
        p.drawLine(9, 1, 9, 14);
        pen(p, kBlack);
        p.drawLine(1, 7, 9, 7);
        pen(p, kRed, 1, Qt::DotLine);
        p.drawLine(10, 7, 14, 7);
    }));
    d << qMakePair(QStringLiteral("EXTEND"), Draw([](QPainter& p) {
        pen(p, kBlue);
        p.drawLine(13, 1, 13, 14);
        pen(p, kBlack);
        p.drawLine(1, 7, 6, 7);
        pen(p, kRed, 1, Qt::DotLine);
        p.drawLine(7, 7, 10, 7);
        arrowHead(p, QPoint(12, 7), 1, 0, kRed);
    }));
    d << qMakePair(QStringLiteral("FILLET"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawLine(2, 14, 2, 8);
        p.drawLine(8, 2, 14, 2);
        pen(p, kRed);
        p.drawArc(QRect(2, 2, 12, 12), 90 * 16, 90 * 16);
    }));
    d << qMakePair(QStringLiteral("CHAMFER"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawLine(2, 14, 2, 7);
        p.drawLine(7, 2, 14, 2);
        pen(p, kRed);
        p.drawLine(2, 7, 7, 2);
    }));
    d << qMakePair(QStringLiteral("BREAK"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawLine(1, 12, 5, 8);
        p.drawLine(10, 5, 14, 1);
        pen(p, kRed);
        p.drawLine(4, 5, 8, 9);
        p.drawLine(7, 4, 11, 8);
    }));
    d << qMakePair(QStringLiteral("JOIN"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawLine(1, 12, 7, 7);
        p.drawLine(7, 7, 14, 3);
        grip(p, 7, 7);
    }));
    d << qMakePair(QStringLiteral("EXPLODE"), Draw([](QPainter& p) {
        pen(p, kRed);
        p.drawLine(7, 0, 7, 3);
        p.drawLine(7, 12, 7, 15);
        p.drawLine(0, 7, 3, 7);
        p.drawLine(12, 7, 15, 7);
        p.drawLine(2, 2, 4, 4);
        p.drawLine(11, 11, 13, 13);
        p.drawLine(13, 2, 11, 4);
        p.drawLine(2, 13, 4, 11);
        pen(p, kBlack);
        p.setBrush(kYellow);
        p.drawRect(5, 5, 5, 5);
    }));
    d << qMakePair(QStringLiteral("GROUP"), Draw([](QPainter& p) {
        shapes(p);
        pen(p, kBlue, 1, Qt::DashLine);
        p.drawRect(1, 1, 13, 13);
    }));
    d << qMakePair(QStringLiteral("UNGROUP"), Draw([](QPainter& p) {
        shapes(p);
        pen(p, kRed, 1, Qt::DashLine);
        p.drawLine(1, 1, 6, 1);
        p.drawLine(1, 1, 1, 6);
        p.drawLine(14, 14, 9, 14);
        p.drawLine(14, 14, 14, 9);
    }));
    d << qMakePair(QStringLiteral("LAYER"), Draw([](QPainter& p) {
        // i = 0 is the lowest sheet at y 9, then 6 and 3. Each later sheet overlaps the one below
        // it, so the aqua sheet ends on top.
        const QColor fills[] = {kLime, kYellow, kAqua};
        for (int i = 0; i < 3; ++i) {
            pen(p, kBlack);
            p.setBrush(fills[i]);
            const int y = 9 - i * 3;
            p.drawPolygon(poly({1, y + 2, 5, y - 1, 14, y - 1, 10, y + 2}));
        }
    }));
    d << qMakePair(QStringLiteral("COLOR"), Draw([](QPainter& p) {
        p.fillRect(1, 1, 6, 6, kRed);
        p.fillRect(8, 1, 6, 6, kLime);
        p.fillRect(1, 8, 6, 6, kBlue);
        p.fillRect(8, 8, 6, 6, kYellow);
        pen(p, kBlack);
        p.drawRect(1, 1, 6, 6);
        p.drawRect(8, 1, 6, 6);
        p.drawRect(1, 8, 6, 6);
        p.drawRect(8, 8, 6, 6);
    }));
    d << qMakePair(QStringLiteral("STYLE"), Draw([](QPainter& p) {
        pen(p, kBlack, 2);
        p.drawLine(1, 3, 14, 3);
        pen(p, kBlack, 1, Qt::DashLine);
        p.drawLine(1, 7, 14, 7);
        pen(p, kBlack, 1, Qt::DotLine);
        p.drawLine(1, 11, 14, 11);
    }));
    d << qMakePair(QStringLiteral("ZOOMIN"), Draw([](QPainter& p) {
        magnifier(p);
        pen(p, kBlack);
        p.drawLine(3, 5, 8, 5);
        p.drawLine(5, 3, 5, 8);
    }));
    d << qMakePair(QStringLiteral("ZOOMOUT"), Draw([](QPainter& p) {
        magnifier(p);
        pen(p, kBlack);
        p.drawLine(3, 5, 8, 5);
    }));
    d << qMakePair(QStringLiteral("ZOOMALL"), Draw([](QPainter& p) {
        magnifier(p);
        pen(p, kBlue);
        p.drawRect(3, 3, 5, 5);
    }));
    d << qMakePair(QStringLiteral("PAN"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.drawRect(4, 4, 7, 7);
        pen(p, kNavy);
        p.drawLine(0, 7, 3, 7);
        p.drawLine(12, 7, 15, 7);
        arrowHead(p, QPoint(0, 7), -1, 0, kNavy);
        arrowHead(p, QPoint(15, 7), 1, 0, kNavy);
    }));
    d << qMakePair(QStringLiteral("REDRAW"), Draw([](QPainter& p) {
        pen(p, kGreen, 2);
        // Two 150-degree arcs, from 30 and from 210 degrees, leave gaps on the right above centre
        // and on the left below it. The heads at (13, 5) pointing up and (2, 10) pointing down sit
        // in those gaps.
        p.drawArc(QRect(2, 2, 11, 11), 30 * 16, 150 * 16);
        p.drawArc(QRect(2, 2, 11, 11), 210 * 16, 150 * 16);
        arrowHead(p, QPoint(13, 5), 0, -1, kGreen);
        arrowHead(p, QPoint(2, 10), 0, 1, kGreen);
    }));
    d << qMakePair(QStringLiteral("UNDO"), Draw([](QPainter& p) { curvedArrow(p, true); }));
    d << qMakePair(QStringLiteral("REDO"), Draw([](QPainter& p) { curvedArrow(p, false); }));
    d << qMakePair(QStringLiteral("OPEN"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.setBrush(kOlive);
        p.drawPolygon(poly({1, 3, 5, 3, 6, 5, 12, 5, 12, 13, 1, 13}));
        p.setBrush(kYellow);
        p.drawPolygon(poly({3, 7, 15, 7, 12, 13, 1, 13}));
    }));
    d << qMakePair(QStringLiteral("SAVE"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.setBrush(kNavy);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(kWhite);
        p.drawRect(3, 1, 9, 5);
        p.setBrush(kSilver);
        p.drawRect(4, 9, 7, 5);
    }));
    d << qMakePair(QStringLiteral("PRINT"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.setBrush(kWhite);
        p.drawRect(4, 1, 7, 6);
        p.setBrush(kGray);
        p.drawRect(1, 6, 13, 6);
        p.setBrush(kWhite);
        p.drawRect(4, 10, 7, 4);
        p.fillRect(11, 8, 2, 1, kLime);
    }));
    d << qMakePair(QStringLiteral("MEASURE"), Draw([](QPainter& p) {
        pen(p, kBlack);
        p.setBrush(kYellow);
        p.drawRect(0, 5, 15, 5);
        for (int x = 2; x < 15; x += 2)
            p.drawLine(x, 5, x, x % 4 ? 7 : 8);
    }));
    d << qMakePair(QStringLiteral("GRID"), Draw([](QPainter& p) {
        // 1, 4, 7, 10 and 13 on each axis: a 5 by 5 field of single dots.
        for (int y = 1; y < 16; y += 3)
            for (int x = 1; x < 16; x += 3)
                p.fillRect(x, y, 1, 1, kBlack);
    }));
    d << qMakePair(QStringLiteral("SNAP"), Draw([](QPainter& p) {
        // Dots at 1, 5, 9 and 13. The red cross passes through the dot at (9, 9), and the blue
        // square from 7 to 11 frames it.
        for (int y = 1; y < 16; y += 4)
            for (int x = 1; x < 16; x += 4)
                p.fillRect(x, y, 1, 1, kGray);
        pen(p, kRed);
        p.drawLine(9, 2, 9, 16);
        p.drawLine(2, 9, 16, 9);
        pen(p, kBlue);
        p.drawRect(7, 7, 4, 4);
    }));
    d << qMakePair(QStringLiteral("HELP"), Draw([](QPainter& p) {
        pen(p, kBlue, 2);
        // Starts at six o'clock and turns 270 degrees counter-clockwise to nine o'clock, forming
        // the hook of the question mark. The stem drops from the circle's bottom at y 8.
        p.drawArc(QRect(4, 1, 7, 7), -90 * 16, 270 * 16);
        p.drawLine(7, 8, 7, 10);
        p.fillRect(6, 12, 3, 3, kBlue);
    }));
    return d;
}

}  // namespace artwork
