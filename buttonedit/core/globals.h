#pragma once

// The Button Info panel's shared state that the editing parts of the main window read:
// the bar last shown in the panel, the split mode of the command box, and whether
// multi-delete is removing its items (the selection changes it makes are then ignored).
// Tests reset them with resetButtonInfoGlobals().
extern int giCurIconBar;
extern bool gbSplitCommandLines;
extern bool gbMultiDeleteCommitRunning;

void resetButtonInfoGlobals();
