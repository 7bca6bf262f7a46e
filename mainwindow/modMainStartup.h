#pragma once

#include <QString>

#include <functional>

class frmMain;

// The main program's entry and its one way out, with the search for the host folder and
// the host version.
namespace modMain {

// Start-up: the message handler, the pixel sizes, the host folder and version, the
// first-run data files, the folder settings and folders, then the main window.
void Main();

// Ends the program. False when the user keeps unsaved changes (the caller cancels its
// close); True when an exit is already under way. Otherwise the process ends here (a test
// that replaced the end of the process gets True back).
bool Cleanup(const QString& sSource);

// The host folder from the registry, else from the user; stored in [MAIN] CC2Dir unless it
// is empty or "CANCEL".
QString sGetCC2Path();
// Asks for the host folder in the folder dialog (unless [MAIN] DontShowDirForm is 1 and
// the choice is not forced): the folder without a trailing "\", "CANCEL", or "".
QString sGetCC2PathFromUser(bool bForceDialog);
// The product version of the host's fcw32.exe, or "".
QString sGetCC2Version();
// Fills the folder globals from the settings file.
void GetIniSettings();

// True while start-up runs after a first run whose data copies failed: the main window's
// load then leaves the first run open ([MAIN] Virgin stays 1) so the next start tries again.
bool bFirstRunUnfinished();

// The main window start-up made, while it exists.
frmMain* mainForm();

// The two questions the exit asks while the main window exists, each True when the user
// keeps unsaved changes of the icon bar set or of the pool. The set and pool code installs
// its own (modFrmMain.bIsIconBarChangedMsg and bIsPoolChangedMsg); until then both answer
// False. An empty function puts that answer back.
using ChangeQuestion = std::function<bool(const QString& sAction)>;
void setUnsavedChangeQuestions(ChangeQuestion iconBarSet, ChangeQuestion pool);

// Tests start every exit afresh.
void resetExitForTests();

}  // namespace modMain
