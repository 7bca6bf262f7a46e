#pragma once

// Ctrl+C in the terminal and a TERM signal (a session ending, a service manager, the run
// script on a virtual display) end Quorvane as its Exit does, so the placement is saved
// and the log gets its closing lines.
namespace signalexit {

// Closes the main window while it is shown (its close asks what the Exit asks), else ends
// through modMain::Cleanup (a signal during start-up).
void onTerminationSignal(int signalNumber);

}  // namespace signalexit
