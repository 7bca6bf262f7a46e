#pragma once

#include <QString>
#include <QStringList>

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
// that replaced the end of the process gets True back). Before the start-up has shown the
// main window, the window in the making is neither asked about nor saved.
bool Cleanup(const QString& sSource);

// The two halves of the exit an error report's No runs (CMessageHandler's abnormal close):
// first whether the program may end, asking what the exit asks (False: the user keeps
// unsaved changes, and the program goes on where it was); then, once the report has closed
// the log, the exit itself without asking again.
bool bMayEndAfterError();
void CleanupAfterError(const QString& sSource);

// The end asked for from outside, where nobody may be there to answer (a TERM on a display
// nobody sees, a second TERM while the exit's question waits, the display gone): no box
// waits, unsaved changes are not saved but named on standard error and in the log, and
// what a close saves (the start-up display, the placement, the log's closing lines) is
// saved.
void EndFromOutside(const QString& sSource);
// Whether an exit has been committed (nothing can stop it any more).
bool bExitUnderWay();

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

// True while the host folder found at start-up is not there: the main window shows no set
// and reads nothing of the host until the user chooses the folder.
bool bHostFolderMissing();
// Options > Find CC2 Folder: asks for the host folder; a window started without its host
// is then loaded on the chosen one.
void FindCC2Folder();

// The main window start-up made, while it exists.
frmMain* mainForm();

// The two questions the exit asks while the main window exists, each True when the user
// keeps unsaved changes of the icon bar set or of the pool. The set and pool code installs
// its own (modFrmMain.bIsIconBarChangedMsg and bIsPoolChangedMsg); until then both answer
// False. An empty function puts that answer back.
// The third function names each piece of unsaved work ("the IconBar Set C:\CC2\fcw32.mnu")
// for the end from outside, which asks nothing.
// The last is asked after both: the main window's other windows with unsaved work (the
// script list windows), each asking its own close question; True when one stays open.
using ChangeQuestion = std::function<bool(const QString& sAction)>;
using UnsavedWork = std::function<QStringList()>;
void setUnsavedChangeQuestions(
    ChangeQuestion iconBarSet, ChangeQuestion pool, UnsavedWork unsaved = {}, ChangeQuestion otherWindows = {});

// Tests start every exit afresh.
void resetExitForTests();

}  // namespace modMain
