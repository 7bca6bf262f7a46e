#pragma once

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QPolygon>
#include <QString>

#include <functional>
#include <initializer_list>

// The drawing kit of the pictures: the palette, small strokes and shapes shared by many
// pictures, and the demo library's button pictures drawn with them.
namespace artwork {

using Draw = std::function<void(QPainter&)>;

// Colours of the standard 4-bit palette, so every button picture fits any depth.
inline const QColor kBlack(0, 0, 0), kMaroon(128, 0, 0), kGreen(0, 128, 0), kOlive(128, 128, 0), kNavy(0, 0, 128),
    kPurple(128, 0, 128), kTeal(0, 128, 128), kSilver(192, 192, 192), kGray(128, 128, 128), kRed(255, 0, 0),
    kLime(0, 255, 0), kYellow(255, 255, 0), kBlue(0, 0, 255), kFuchsia(255, 0, 255), kAqua(0, 255, 255),
    kWhite(255, 255, 255);

void pen(QPainter& p, const QColor& c, qreal width = 1, Qt::PenStyle style = Qt::SolidLine);
// A polygon from x, y pairs.
QPolygon poly(std::initializer_list<int> xy);
void grip(QPainter& p, int x, int y);
// A small filled triangle pointing along (dx, dy), one of the four axes.
void arrowHead(QPainter& p, QPoint tip, int dx, int dy, const QColor& c);
void magnifier(QPainter& p);
void curvedArrow(QPainter& p, bool toLeft);
void shapes(QPainter& p);

// The button pictures of the demo picture library, in 16 by 16 units.
QList<QPair<QString, Draw>> buttonDrawings();

}  // namespace artwork
