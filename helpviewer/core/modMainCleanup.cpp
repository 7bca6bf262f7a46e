/*
 * Runs the viewer's exit. CleanupViewer closes the database, calls the installed unload hook, logs
 * the source, drops the message handler, restores the pointer and ends the process. gbCleaningUp
 * makes any later call return at once. EndViewerFromOutside suppresses waiting boxes for its whole
 * run and, when an exit is already under way, does only the final logging and ending steps.
 */
#include "helpviewer/core/modMainCleanup.h"

#include "helpviewer/core/modMainHelpDB.h"

#include "services/core/CMessageHandler.h"
#include "services/core/exithook.h"
#include "services/core/globals.h"
#include "services/core/mousepointer.h"
#include "services/core/msgbox.h"

namespace modMain {
namespace {

// Set by the first CleanupViewer and cleared only by resetCleanupForTests.
bool gbCleaningUp = false;

std::function<void()>& unloadAllForms()
{
    // A function-local static, so the hook exists before anything installs one.
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void setUnloadAllFormsHook(std::function<void()> hook) { unloadAllForms() = std::move(hook); }

void resetCleanupForTests() { gbCleaningUp = false; }

void CleanupViewer(const QString& sSource)
{
    if (gbCleaningUp)
        return;
    // Set before any step, so calls back into here from those steps cannot restart the exit.
    gbCleaningUp = true;
    CloseHelpDB();
    // With no hook installed, unloading is skipped.
    if (unloadAllForms())
        unloadAllForms()();
    if (gMsgHandler)
        gMsgHandler->LogMessageBrief(QStringLiteral("Cleanup Source:") + sSource);
    // Dropped only after the last log line, which still needs it.
    gMsgHandler.reset();
    services::restoreDefaultPointer();
    services::endProcess(0);
}

void EndViewerFromOutside(const QString& sSource, const std::function<void()>& closeWindows)
{
    // Lives for the whole call, so boxes raised inside CleanupViewer do not wait either.
    const modPrompt::Unattended noBoxWaits;
    if (gbCleaningUp) {
        // Reached from an event loop inside the exit: that exit waits for something that
        // will not come.
        if (gMsgHandler)
            gMsgHandler->LogMessageBrief(QStringLiteral("Cleanup Source:") + sSource);
        gMsgHandler.reset();
        services::restoreDefaultPointer();
        services::endProcess(0);
        return;
    }
    if (closeWindows)
        closeWindows();
    else
        CleanupViewer(sSource);
}

}  // namespace modMain
