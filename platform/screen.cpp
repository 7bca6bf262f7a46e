/*
 * Answers screen measurements from the primary QScreen, or from values tests pin in one shared
 * Pins record, and falls back to fixed defaults when no GUI application exists. Each query looks
 * at its pin first: the twips factors treat a positive pin as set, while the geometry queries
 * treat a non-empty pinned geometry as the switch for the available rectangle and the extra
 * screens too.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace plat {
namespace {

struct Pins {
    float x = 0, y = 0;
    QRect geometry, available;
    QList<QRect> others;
};

Pins& pins()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* p = new Pins;
    return *p;
}

QScreen* primary()
{
    // Null unless the application object is a QGuiApplication, so a QCoreApplication or no
    // application never reaches the screen calls.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

float factor(float pinned, bool horizontal)
{
    if (pinned > 0)
        return pinned;
    const QScreen* s = primary();
    const qreal dpi = s ? (horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
    // 1440 twips per inch divided by dots per inch: 96 dpi gives 15 and 120 dpi gives 12; a
    // non-positive dpi falls back to 15.
    return dpi > 0 ? float(1440.0 / dpi) : 15.0f;
}

}  // namespace

float twipsPerPixelX() { return factor(pins().x, true); }
float twipsPerPixelY() { return factor(pins().y, false); }

void setTwipsPerPixelForTests(float x, float y)
{
    pins().x = x;
    pins().y = y;
}

QRect screenGeometry()
{
    if (!pins().geometry.isEmpty())
        return pins().geometry;
    const QScreen* s = primary();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

QRect availableGeometry()
{
    // The pinned available rectangle is returned whenever the pinned geometry is non-empty, even
    // when the available rectangle itself is empty.
    if (!pins().geometry.isEmpty())
        return pins().available;
    const QScreen* s = primary();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void setScreenForTests(const QRect& geometry, const QRect& available)
{
    pins().geometry = geometry;
    pins().available = available;
}

QList<QRect> availableAreas()
{
    if (!pins().geometry.isEmpty())
        return QList<QRect>{pins().available} + pins().others;
    QList<QRect> out{availableGeometry()};
    if (!primary())
        return out;
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Every other screen follows the primary one, which is skipped by pointer comparison so it
    // appears only once.
    for (const QScreen* s : screens)
        if (s != primary())
            out.append(s->availableGeometry());
    return out;
}

void setOtherScreensForTests(const QList<QRect>& available) { pins().others = available; }

}  // namespace plat
