#pragma once

#include <QString>

// The display a process shows its windows on, as one name: the same for every way of writing
// the same display, and another for every other display. Programs that keep one running copy
// per desktop session (the help viewer) meet under it.
namespace plat {

// An X display (platform "xcb") is its server: ":0", ":0.0", "unix:0" and "unix/:0" are the
// local server 0, whatever screen is named; a host before the colon is another server
// ("localhost:10" is a forwarded one, not the local server 10), its name taken without regard
// to case. A Wayland display (platforms "wayland...") is its socket, a name without a path
// being in the runtime folder ("wayland-0" when none is given). Any other platform (offscreen,
// a frame buffer) is a display of its own, named by the platform, whatever the environment
// says of X or Wayland.
QString displayName(
    const QString& platform, const QString& x11Display, const QString& waylandDisplay, const QString& runtimeFolder);

// This process's display: its GUI application's platform (none without one) and the display
// the environment names for it (DISPLAY, WAYLAND_DISPLAY, XDG_RUNTIME_DIR).
QString currentDisplayName();

}  // namespace plat
