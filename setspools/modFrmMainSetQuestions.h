#pragma once

#include <QString>

class SetsWindow;

// The questions and small steps of the set selection over the window's eight bars: clearing
// them, their changed flags, whether the changes may be lost, and the load mode.
namespace modFrmMain {

// Clear on bars 0..7 in that order (each clear marks its bar changed).
void ClearIconBarSet(SetsWindow& window);
// Every bar unchanged.
void UnsetIconBarChanged(SetsWindow& window);
// True when any bar is changed.
bool bIsIconBarChanged(SetsWindow& window);
// The changed question of the set with the action named ("load a new IconBar Set"): True
// means stop and keep the changes. Asks only when gbAskToOverwriteChanges is on and a bar
// is changed.
bool bIsIconBarChangedMsg(SetsWindow& window, const QString& sAction);
// The pool counts as changed when it has pictures and no file of its own to hold them: a
// combined pool (the file text of the current pool's button), or a blank one that pictures
// were dropped into. Every other pool is saved as it changes.
bool bIsPoolChanged(const QString& poolButtonFile, qint32 pictures);
bool bIsPoolChangedMsg(const QString& poolButtonFile, qint32 pictures, const QString& sAction);
// Whether the bars may be cleared (asked once, at the first bar that holds a button, unless
// gbAutoClear); cleared when the answer is Yes.
bool bClearIconBarSet(SetsWindow& window, const QString& sPrefix, bool bPlain);
// The set load mode of the next read (0 replace, 1 top, 2 bottom) into mode; False when the
// user cancelled, mode then untouched. Replace clears the bars first.
bool bAskToTopLoadSet(SetsWindow& window, qint16& mode);
// The set writer's last step: the written file becomes the current set of the slot, its
// button pressed and holding the file, the panel "MnuFile" naming it.
void makeCurrentSet(SetsWindow& window, qint16 slot, const QString& file);

}  // namespace modFrmMain
