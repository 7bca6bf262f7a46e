/*
 * Shows one exclamation box with the text setwriter::overFullMessage builds for the bars, and
 * tells the caller whether a box was shown.
 */
#include "setspools/modFrmMainSetWriter.h"

#include "setspools/core/SetWriter.h"

#include "services/core/CMessageHandler.h"
#include "services/core/msgbox.h"

namespace modFrmMain {

bool bWarnIfIconBarsFull(const setwriter::SetBars& bars)
{
    const QString text = setwriter::overFullMessage(bars);
    // An empty text means no bar overflows: no box, and false.
    if (text.isEmpty())
        return false;
    msgHandler().Message(text, modPrompt::vbExclamation);
    return true;
}

}  // namespace modFrmMain
