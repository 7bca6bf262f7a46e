#pragma once

#include <QString>

#include <functional>

// The viewer's one exit.
namespace modMain {

// Closes the help database, unloads every window, logs "Cleanup Source:" & sSource,
// releases the message handler and ends the process. Reached again (from the Unload
// handlers of the windows it unloads) it returns at once.
void CleanupViewer(const QString& sSource);

// The exit asked for from outside (a second start, a termination signal), whatever the
// program folder's state: no box waits for an answer on the way (nobody may be there, and
// a folder that went makes the settings writes fail), what can still be written is, and an
// exit already under way (waiting inside a box) ends at once. closeWindows, when given, ends
// the viewer through the window it shows; else the exit runs from sSource.
void EndViewerFromOutside(const QString& sSource, const std::function<void()>& closeWindows = {});

// What unloads the viewer's windows; the windows install it, the core has none.
void setUnloadAllFormsHook(std::function<void()> hook);

void resetCleanupForTests();

}  // namespace modMain
