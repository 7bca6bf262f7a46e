#pragma once

#include <QtGlobal>

// The view modes of the main window's eight icon bars: each fills giBarAlign in one go,
// remembers itself in [ALIGNMENT] View, docks the bars again and shows itself in the status
// bar and the Sets menu. With the custom alignment kept under [ALIGNMENT] IconBar1..8.
namespace modMain {

// The custom alignment code of a bar: its stored number when there is one, else the
// built-in default (bars 0, 1 right; 2-4 left; 5 hidden; 6, 7 bottom; 0 for any other).
qint16 iGetDefaultCustomAlignment(qint16 iBar);
// Stores the code as the bar's custom alignment.
void SetIniCustomAlignment(qint16 iBar, qint16 iAlign);

// Loaded: empty bars hidden, placed bars kept, unplaced bars with buttons at the bottom.
void ShowLoadedIconBars();
// All: every hidden bar goes to the bottom.
void ShowAllIconBars();
// Hide: every bar hidden.
void HideAllIconBars();
// Custom: each bar's custom alignment.
void GetAndSetCustomIconBarAlignment();
// CC2: each bar where the host docks it.
void GetAndSetCC2IconBarAlignment();

}  // namespace modMain

namespace modFrmMain {

// After a set was read: the stored view mode ([ALIGNMENT] View) applied again; without
// one the bars dock by the codes the set reader left.
void AlignBarsOnStartup();

}  // namespace modFrmMain
