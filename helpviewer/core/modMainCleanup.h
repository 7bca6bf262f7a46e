#pragma once

#include <QString>

#include <functional>

// The viewer's one exit.
namespace modMain {

// Closes the help database, unloads every window, logs "Cleanup Source:" & sSource,
// releases the message handler and ends the process. Reached again (from the Unload
// handlers of the windows it unloads) it returns at once.
void CleanupViewer(const QString& sSource);

// What unloads the viewer's windows; the windows install it, the core has none.
void setUnloadAllFormsHook(std::function<void()> hook);

void resetCleanupForTests();

}  // namespace modMain
