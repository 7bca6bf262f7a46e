#pragma once

#include <QString>

class frmAbout;

// The start-up routines of the main window that need no window: the work folder emptied,
// the splash window, and the rules of the [STARTUP] keys the next run reads.
namespace modFrmMain {

// Deletes the files directly in the work folder ([MAIN] WorkDir below the program folder).
// An empty setting means no work folder; a folder that resolves to the program folder itself
// or to anything outside it is refused and logged, so a bad setting never empties the
// program's own files.
void KillWorkFiles();

// The About box as a borderless, disabled splash window titled sCaption; one at a time (a
// second call replaces the first). RepaintSplash repaints it; UnloadSplashForm closes it.
frmAbout* LoadSplashForm(const QString& sCaption);
void RepaintSplash();
void UnloadSplashForm();
frmAbout* splashForm();
// A line of progress at the foot of the splash window, painted at once; empty takes it
// away. Nothing happens without a splash window.
void SplashProgress(const QString& text);

// A stored [STARTUP] PoolOpt or SetOpt as the slot the start-up selects: an application slot
// (0 to giNumApps - 1), 51 (ALL pool, no set), 52 (custom) or, for pools, 53 (DLL pool);
// anything else, an absent key among them, reads as 51.
qint16 startupSlot(const QString& stored, bool pool);

// The file [STARTUP] PoolFile or SetFile keeps for a slot button's tooltip: the tooltip when
// it names an existing file, else empty (the design texts "Custom Pool" and "Custom Set"
// name none).
QString startupFile(const QString& buttonTip);

}  // namespace modFrmMain
