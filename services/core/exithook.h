#pragma once

#include <functional>

// The one way the program ends: at once, with no further events and no other object's
// termination. Tests replace it with a hook that records the call and returns, so code
// after a call to endProcess must still leave things consistent.
namespace services {

void endProcess(int exitCode = 0);
void setEndProcessHook(std::function<void(int)> hook);

// A library may end the process through the C library's exit() instead: Qt's X11 platform
// does when the display goes away, Xlib on a broken connection. exit() would then destroy
// the objects of static storage in an order nobody chose, while the windows and the log
// that use them are still there. A program that arms this ends such an exit the way an
// end asked for from outside ends it (the handler, given exit's status, saves what a TERM
// saves), and then at once, with that status, without the static destruction.
void setForeignExitHandler(std::function<void(int status)> handler);
// Registers the end with the C library. Its end runs before the static objects made so far
// are destroyed, so a program arms it again once its start-up has made what its end uses.
// A write to a connection closed by its peer then fails instead of ending the process.
void armForeignExit();

}  // namespace services
