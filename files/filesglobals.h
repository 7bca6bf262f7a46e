#pragma once

#include <QString>

// The folder picker's results, shared with its callers: the chosen folder in lower case,
// "CANCEL" after Cancel, or "" when the picker closed without a choice; and the file
// selected there, or "". Creating the picker dialog or a picker control empties both.
extern QString gsDirResult;
extern QString gsDirFile;

void resetFilesGlobals();
