/*
 * Draws the program's small pictures and two illustrations with QPainter, all antialiased. Message
 * icons and button pictures are drawn once per index, or per picture and size, then served from
 * QPixmapCache under their own names. The icon-bars and map illustrations are drawn anew on each
 * call at the size asked. The small pictures are laid out on a fixed grid, which the painter
 * scales for button pictures.
 */
#include "services/drawnart.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace art {
namespace {

// Message icons are 32 pixels square, and the shape functions below place everything in that
// square's pixels without scaling.
constexpr int kIcon = 32;

// Filled transparent by default, so the corners around round or triangular icons show what lies
// behind them.
QPixmap canvas(QSize size, const QColor& fill = Qt::transparent)
{
    QPixmap pm(size);
    pm.fill(fill);
    return pm;
}

// The About box's light grey.
const QColor kFormGrey(224, 224, 224);

void roundBadge(QPainter& p, const QColor& fill, const QString& glyph)
{
    // The gradient's centre, up and left of the circle's centre at 16, lights that side: lighter
    // in the middle, the plain colour at radius 20.
    QRadialGradient g(QPointF(12, 10), 20);
    g.setColorAt(0, fill.lighter(140));
    g.setColorAt(1, fill);
    p.setPen(QPen(fill.darker(150), 1.5));
    p.setBrush(g);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The glyph is centred in the circle's own rectangle; an empty glyph draws nothing, which
    // errorIcon relies on to draw its cross itself.
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, glyph);
}

void errorIcon(QPainter& p)
{
    roundBadge(p, QColor(200, 30, 30), QString());
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

void keyboardIcon(QPainter& p)
{
    p.setPen(QPen(QColor(70, 70, 80), 1.2));
    p.setBrush(QColor(215, 215, 222));
    p.drawRoundedRect(QRectF(1.5, 7.5, 29, 18), 3, 3);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(110, 110, 120), 0.8));
    // Three rows of six keys on a 4.3 pitch: the last column ends at 4 + 5 × 4.3 + 3.2 = 28.7,
    // inside the body's right edge at 30.5.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col)
            p.drawRect(QRectF(4 + col * 4.3, 10 + row * 4.3, 3.2, 3.2));
    p.drawRect(QRectF(8.3, 22, 15, 2.4));
}

void exclamationIcon(QPainter& p)
{
    QPainterPath tri;
    tri.moveTo(16, 2.5);
    tri.lineTo(30, 28.5);
    tri.lineTo(2, 28.5);
    tri.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 200, 30));
    p.drawPath(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Bar and dot are both centred on x = 16, under the apex: 14.5 + 3 / 2 and 14.3 + 3.4 / 2.
    p.drawRoundedRect(QRectF(14.5, 10, 3, 11), 1.5, 1.5);
    p.drawEllipse(QRectF(14.3, 23, 3.4, 3.4));
}

void documentIcon(QPainter& p)
{
    QPainterPath page;
    page.moveTo(6, 2);
    page.lineTo(21, 2);
    page.lineTo(27, 8);
    page.lineTo(27, 30);
    page.lineTo(6, 30);
    page.closeSubpath();
    p.setPen(QPen(QColor(90, 80, 60), 1.2));
    p.setBrush(QColor(252, 248, 232));
    p.drawPath(page);
    p.drawLine(QPointF(21, 2), QPointF(21, 8));
    p.drawLine(QPointF(21, 8), QPointF(27, 8));
    p.setPen(QPen(QColor(120, 120, 140), 1));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(9, 11 + i * 3), QPointF(i == 4 ? 17 : 24, 11 + i * 3));
    p.setPen(QPen(QColor(140, 20, 20), 1));
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QRectF(17, 21, 8, 8));
}

QPixmap drawMessageIcon(int index)
{
    QPixmap pm = canvas(QSize(kIcon, kIcon));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Index 1 error, 2 question badge, 3 keyboard, 4 exclamation, 5 information badge, 6 document;
    // any other index leaves the canvas transparent.
    switch (index) {
    case 1:
        errorIcon(p);
        break;
    case 2:
        roundBadge(p, QColor(40, 90, 200), QStringLiteral("?"));
        break;
    case 3:
        keyboardIcon(p);
        break;
    case 4:
        exclamationIcon(p);
        break;
    case 5:
        roundBadge(p, QColor(40, 110, 210), QStringLiteral("i"));
        break;
    case 6:
        documentIcon(p);
        break;
    default:
        break;
    }
    return pm;
}

QPixmap drawButtonPicture(ButtonPicture which, int size)
{
    QPixmap pm = canvas(QSize(size, size));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Button pictures are drawn on a 20-unit grid and scaled: at size 40 everything doubles, so
    // the Close cross runs from 10,10 to 30,30 with a pen 6.4 wide.
    p.scale(size / 20.0, size / 20.0);
    switch (which) {
    case ButtonPicture::Close:
        p.setPen(QPen(QColor(190, 30, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(15, 15));
        p.drawLine(QPointF(15, 5), QPointF(5, 15));
        break;
    case ButtonPicture::Log:
        p.setPen(QPen(QColor(70, 70, 90), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 2.5, 11, 15));
        p.setPen(QPen(QColor(60, 100, 170), 1));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(6.5, 5.5 + i * 2.5), QPointF(13.5, 5.5 + i * 2.5));
        break;
    case ButtonPicture::Save:
        p.setPen(QPen(QColor(30, 40, 80), 1));
        p.setBrush(QColor(50, 80, 160));
        p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
        p.setBrush(QColor(235, 235, 240));
        p.drawRect(QRectF(5.5, 2.5, 9, 6));
        p.setBrush(QColor(50, 80, 160));
        p.drawRect(QRectF(11.5, 3.5, 2, 4));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 11, 11, 6.5));
        break;
    }
    return pm;
}

// A picture drawn once and kept in Qt's pixmap cache under a name of its own. Drawn anew
// for each window, it would be another picture to Qt every time: the icon engine keeps the
// copies it scales under the picture's identity, so every message window would leave a
// copy of each of its pictures in the cache.
QPixmap kept(const QString& key, const std::function<QPixmap()>& draw)
{
    QPixmap pm;
    // A cached copy is returned without drawing; once the cache has dropped it, the next call
    // draws and inserts it again.
    if (QPixmapCache::find(key, &pm))
        return pm;
    pm = draw();
    QPixmapCache::insert(key, pm);
    return pm;
}

}  // namespace

QPixmap helpBadge() { return messageIcon(2); }

QPixmap messageIcon(int index)
{
    // Indexes outside 1 to kMessageIconCount - 1 give a null pixmap and put nothing in the cache.
    if (index <= 0 || index >= kMessageIconCount)
        return QPixmap();
    return kept(QStringLiteral("qv-art-message-%1").arg(index), [index] { return drawMessageIcon(index); });
}

QPixmap buttonPicture(ButtonPicture which, int size)
{
    // The size is part of the name, so each picture gets one entry per size asked for.
    return kept(QStringLiteral("qv-art-button-%1-%2").arg(int(which)).arg(size),
        [which, size] { return drawButtonPicture(which, size); });
}

QPixmap iconBarsPicture(QSize size)
{
    // Not cached: drawn on each call, on the form grey, inside a 4-pixel margin.
    QPixmap pm = canvas(size, kFormGrey);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();

    // A window with two icon bars above a picture pool.
    const QRectF frame(4, 4, w - 8, h - 8);
    p.setPen(QPen(QColor(90, 90, 100), 1));
    p.setBrush(QColor(245, 245, 248));
    p.drawRoundedRect(frame, 4, 4);
    QLinearGradient title(frame.topLeft(), frame.topRight());
    title.setColorAt(0, QColor(30, 60, 140));
    title.setColorAt(1, QColor(90, 130, 210));
    p.setBrush(title);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(frame.left() + 1, frame.top() + 1, frame.width() - 2, 14), 3, 3);

    static const QColor kColours[] = {QColor(200, 60, 50), QColor(230, 150, 40), QColor(70, 160, 80),
        QColor(50, 110, 200), QColor(140, 80, 170), QColor(40, 160, 170)};
    // The button size is a ninth of the frame's width less 16, at most 20: a 200-wide picture has
    // a 192-wide frame and buttons of 176 / 9 ≈ 19.6.
    const double button = qMin((frame.width() - 16) / 9.0, 20.0);
    // The colour counter is not reset per bar, so the second bar starts at 8 % 6 = 2, the third
    // colour.
    int colour = 0;
    for (int bar = 0; bar < 2; ++bar) {
        const double y = frame.top() + 20 + bar * (button + 4);
        p.setPen(QPen(QColor(170, 170, 180), 1));
        p.setBrush(QColor(228, 228, 234));
        p.drawRect(QRectF(frame.left() + 5, y - 2, frame.width() - 10, button + 4));
        for (int i = 0; i < 8; ++i) {
            const QRectF b(frame.left() + 8 + i * (button + 1.5), y, button, button);
            const QColor c = kColours[(colour++) % 6];
            p.setPen(QPen(c.darker(160), 1));
            p.setBrush(c);
            p.drawRoundedRect(b.adjusted(1, 1, -1, -1), 2, 2);
            p.setPen(QPen(Qt::white, 1.4));
            p.setBrush(Qt::NoBrush);
            const QRectF g = b.adjusted(button * 0.3, button * 0.3, -button * 0.3, -button * 0.3);
            switch (i % 4) {
            case 0:
                p.drawEllipse(g);
                break;
            case 1:
                p.drawRect(g);
                break;
            case 2:
                p.drawLine(g.topLeft(), g.bottomRight());
                p.drawLine(g.topRight(), g.bottomLeft());
                break;
            default:
                p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.bottom()));
                p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
            }
        }
    }

    // The pool: a grid of small pictures, one of them being dragged up to a bar.
    const double poolTop = frame.top() + 20 + 2 * (button + 4) + 6;
    const QRectF pool(frame.left() + 5, poolTop, frame.width() - 10, frame.bottom() - poolTop - 5);
    p.setPen(QPen(QColor(170, 170, 180), 1));
    p.setBrush(Qt::white);
    p.drawRect(pool);
    const double cell = 14;
    int picture = 0;
    // Only whole 14-pixel cells that end at least 2 pixels inside the pool are drawn, 4 pixels
    // apart.
    for (double y = pool.top() + 4; y + cell <= pool.bottom() - 2; y += cell + 4)
        for (double x = pool.left() + 4; x + cell <= pool.right() - 2; x += cell + 4) {
            // Times 5 / 3 in whole numbers scatters the colours: pictures 0 to 4 get colours 0, 1,
            // 3, 5 and 0.
            const QColor c = kColours[(picture++ * 5 / 3) % 6].lighter(125);
            p.setPen(QPen(c.darker(150), 0.8));
            p.setBrush(c);
            p.drawRoundedRect(QRectF(x, y, cell, cell), 2, 2);
        }
    p.setPen(QPen(QColor(20, 20, 20), 1.6, Qt::DashLine, Qt::RoundCap));
    const QPointF from(pool.center().x(), pool.center().y());
    // The tip lies 5.5 button pitches in, about the middle of the sixth button, and 2 pixels below
    // the top of the second bar's buttons.
    const QPointF to(frame.left() + 8 + 5.5 * (button + 1.5), frame.top() + 20 + button + 6);
    p.drawLine(from, to);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    QPainterPath arrow;
    arrow.moveTo(to);
    arrow.lineTo(to + QPointF(-4, 7));
    arrow.lineTo(to + QPointF(4, 7));
    arrow.closeSubpath();
    p.drawPath(arrow);
    return pm;
}

QPixmap mapPicture(QSize size)
{
    // Not cached either; positions are fractions of the picture's width and height, while the
    // small shapes keep fixed pixel sizes.
    QPixmap pm = canvas(size, kFormGrey);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    const QRectF sheet(4, 4, w - 8, h - 8);

    // Parchment with sea, a coast, mountains, woods, a road and a compass rose.
    p.setPen(QPen(QColor(120, 90, 50), 1.5));
    p.setBrush(QColor(236, 222, 184));
    p.drawRect(sheet);
    QPainterPath coast;
    coast.moveTo(sheet.right(), sheet.top());
    // The coast runs from the sheet's top-right corner to a point on the bottom edge 30% of the
    // width in from the right.
    coast.cubicTo(sheet.right() - w * 0.25, sheet.top() + h * 0.2, sheet.right() - w * 0.05, sheet.top() + h * 0.5,
        sheet.right() - w * 0.3, sheet.bottom());
    QPainterPath sea = coast;
    sea.lineTo(sheet.bottomRight());
    sea.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 190, 215));
    p.drawPath(sea);
    p.setPen(QPen(QColor(70, 100, 130), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(coast);

    p.setPen(QPen(QColor(90, 70, 50), 1.2));
    p.setBrush(QColor(185, 160, 120));
    // Five mountains 20 wide and 18 high, 7.5% of the width apart; the odd ones sit 6% of the
    // height lower.
    for (int i = 0; i < 5; ++i) {
        const double x = sheet.left() + w * 0.08 + i * w * 0.075;
        const double y = sheet.top() + h * 0.2 + (i % 2) * h * 0.06;
        QPainterPath m;
        m.moveTo(x, y + 18);
        m.lineTo(x + 10, y);
        m.lineTo(x + 20, y + 18);
        m.closeSubpath();
        p.drawPath(m);
    }
    p.setPen(QPen(QColor(40, 90, 40), 1));
    p.setBrush(QColor(80, 140, 70));
    for (int i = 0; i < 7; ++i) {
        // Seven trees: four in a row 16 apart, then three 14 lower and shifted 8 right, between
        // those of the first row.
        const double x = sheet.left() + w * 0.1 + (i % 4) * 16 + (i / 4) * 8;
        const double y = sheet.top() + h * 0.58 + (i / 4) * 14;
        p.drawEllipse(QRectF(x, y, 11, 11));
    }
    p.setPen(QPen(QColor(140, 40, 30), 1.6, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    QPainterPath road;
    road.moveTo(sheet.left() + 10, sheet.bottom() - 12);
    road.cubicTo(sheet.left() + w * 0.3, sheet.bottom() - h * 0.3, sheet.left() + w * 0.4, sheet.top() + h * 0.45,
        sheet.left() + w * 0.6, sheet.top() + h * 0.35);
    p.drawPath(road);
    p.setPen(QPen(QColor(140, 40, 30), 1));
    p.setBrush(QColor(200, 60, 40));
    p.drawRect(QRectF(sheet.left() + w * 0.6 - 4, sheet.top() + h * 0.35 - 4, 8, 8));

    const QPointF c(sheet.right() - 30, sheet.bottom() - 30);
    p.setPen(QPen(QColor(60, 50, 40), 1));
    p.setBrush(QColor(250, 245, 230));
    p.drawEllipse(c, 20, 20);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        QPainterPath star;
        // The compass is centred 30 in from the bottom-right corner with radius 20. Angle 0 points
        // up (sine for x, minus cosine for y), and each point runs from radius 19 to a side point
        // 4 out and back to the centre. The first point, north, is red.
        star.moveTo(c + QPointF(std::sin(a) * 19, -std::cos(a) * 19));
        star.lineTo(c + QPointF(std::sin(a + M_PI / 2) * 4, -std::cos(a + M_PI / 2) * 4));
        star.lineTo(c);
        star.closeSubpath();
        p.setBrush(i == 0 ? QColor(170, 40, 30) : QColor(60, 50, 40));
        p.drawPath(star);
    }
    return pm;
}

}  // namespace art
