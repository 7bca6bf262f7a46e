#pragma once

// Ctrl+C in the terminal and a TERM signal (a session ending, a service manager, the run
// script on a virtual display) end Quorvane as its Exit does, so the placement is saved
// and the log gets its closing lines.
namespace signalexit {

// Set by the run command on the virtual X server it starts, which nobody sees: a question
// shown there would wait for ever.
inline const char* const kUnseenDisplay = "QUORVANE_UNSEEN_DISPLAY";

// Closes the main window while it is shown (its close asks what the Exit asks), else ends
// through modMain::Cleanup (a signal during start-up). On a display nobody sees, and for a
// second signal while the first one's question waits, the program ends without asking:
// unsaved changes are named on standard error and not saved (modMain::EndFromOutside).
void onTerminationSignal(int signalNumber);

}  // namespace signalexit
