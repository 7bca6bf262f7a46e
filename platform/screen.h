#pragma once

#include <QList>
#include <QRect>

// Twips (1/1440 inch) per screen pixel, from the screen's logical resolution, as the
// host's layout code measures everything in twips.
namespace plat {

float twipsPerPixelX();
float twipsPerPixelY();

// Tests pin the factors (15 for a 96-dpi screen); 0 goes back to the screen's own.
void setTwipsPerPixelForTests(float x, float y);

// The primary screen's whole rectangle and the part left free by panels, in pixels.
// Without a screen both are 1024 x 768 at 0, 0.
QRect screenGeometry();
QRect availableGeometry();
// Tests pin the screen geometry; an empty rectangle goes back to the real screen.
void setScreenForTests(const QRect& geometry, const QRect& available);

// The free part of every screen, the primary screen first, in pixels of the virtual
// desktop. While a test pins the primary screen, the list is that screen's free part and
// whatever setOtherScreensForTests added.
QList<QRect> availableAreas();
// Tests add screens beside the pinned primary one (their free parts); an empty list
// removes them.
void setOtherScreensForTests(const QList<QRect>& available);

}  // namespace plat
