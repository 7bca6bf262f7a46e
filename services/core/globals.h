#pragma once

#include <QString>

#include <array>
#include <memory>

class CMessageHandler;

// The shared globals of the application services, written at start-up and read across
// the program. Tests reset what they touch with resetServiceGlobals().

extern std::unique_ptr<CMessageHandler> gMsgHandler;
extern bool bStartingUp;

// One to five screen pixels in twips.
extern qint16 TPPx1, TPPx2, TPPx3, TPPx4, TPPx5;

extern QString gsCC2Path;
extern QString gsCC2Version;
extern QString gsPicDll;
extern QString gsCC2IconDir;
extern QString gsIconDir;
extern QString gsBackupDir;
extern QString gsCmdDir;
extern QString gsCustomPoolDir;
extern qint32 glMaxFileSize;
extern bool bPicsAreIcons;

// Where each of the eight icon bars is docked (0 hidden, 1 left, 2 top, 3 right, 4 bottom).
extern std::array<qint16, 8> giBarAlign;

// State of the main window that the lower layers read (the main window writes it):
// the pool slot shown (0-50 applications, 51 ALL, 52 custom, 53 DLL), the name and file of
// every slot, the number of registered host applications (they hold slots 0 to
// giNumApps - 1), and whether a multi-delete window is open.
inline constexpr int kPoolSlots = 54;
inline constexpr int kMaxApps = 51;
extern qint16 giCurPool;
// The pool slot shown before the last pool choice or Clear Pool Area.
extern qint16 giPrevPool;
extern std::array<QString, kPoolSlots> gsPoolName;
extern std::array<QString, kPoolSlots> gsPoolFile;
// The custom pool's file last chosen; empty after a choice that named no file.
extern QString gsCustomPoolFile;
extern qint16 giNumApps;
extern bool gbMultiDeleteMode;

// The set slots (0-50 applications, 51 no set, 52 the custom set): the slot shown in the
// bars, the name of every slot, the custom set's file last chosen ("CANCEL" after a
// cancelled choice), whether the next set read goes in at the top of the bars, whether the
// bars are replaced without asking, and the number of bars the set last read uses.
inline constexpr int kSetSlots = 53;
extern qint16 giCurSet;
extern qint16 giPrevSet;
extern std::array<QString, kSetSlots> gsSetName;
extern QString gsCustomSetFile;
extern bool gbLoadOnTop;
extern bool gbAutoClear;
// Ask before unsaved changes of the set are lost ([MAIN] AskToOverwriteChanges, "True" by
// default).
extern bool gbAskToOverwriteChanges;
// Ask before rows of the command list are deleted ([CMDBLDR] ConfirmCommandListDeletes).
extern bool gbConfirmCommandListDeletes;
extern qint16 giNumIconBars;

// The host's own names of the eight icon bars (bar 6 is its CustomIconBar4, bar 7 its
// CustomIconBar3).
extern std::array<QString, 8> gsBarName;

// TPPx1..TPPx5 from the screen's twips per pixel (halves to even).
void computePixelSizes();
void resetServiceGlobals();
