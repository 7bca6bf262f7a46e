#pragma once

#include <QString>

// The decisions of removing bar buttons and pool pictures, without widgets: what a drop on
// the trash removes, how the keyboard focus follows a removal, and the texts the removal
// shows.
namespace removerules {

// The private format of a drag of the trash picture itself: it clears a bar or empties a
// box of the Button Info panel. It carries no data.
inline constexpr char kTrashMimeType[] = "application/x-quorvane-trash";

// What an icon drop on the trash does.
enum class TrashKind {
    Nothing,
    SelectPicture,  // a pool picture of a pool whose pictures are not the user's: only shown
    RemovePicture,  // a picture of the ALL or custom pool: removed and the pool saved
    RemoveButton,  // a bar button: removed from its bar
};

struct TrashDrop {
    TrashKind kind = TrashKind::Nothing;
    int bar = -1;  // RemoveButton: the bar 0-7
    qint32 index = 0;  // the button's place on its bar, or the picture's index in the pool view
};

// Whether a drag over the trash is refused at once: anything but an icon drag of this run
// (fromProgram false: text from another program, or another run's record, whose bar and
// place numbers name its own buttons), and the holder's pictures and the add records (SRC
// "HOLD", "ADD"), which the trash cannot take.
bool trashRefusesDrag(const QString& dragText, bool fromProgram);

// The drop of a drag text on the trash. Only icon drags of this run from a bar (SRC "BAR",
// with a bar 0-7 and a numeric place) or from the pool view (SRC "POOL") remove anything; a
// pool index outside 1..poolCount does nothing.
TrashDrop trashDrop(const QString& dragText, bool fromProgram, bool multiDelete, qint32 poolCount, int curPool);

// The arrow-key presses that move the keyboard focus after a button was removed: cur is
// the place now current, separatorAtCur whether a separator lies there now, removedSeparator
// whether the removed button was one. Key is the VB key code (Up 38, Down 40).
struct FocusMoves {
    int key = 0;
    int count = 0;
};
FocusMoves focusMovesAfterRemoval(bool separatorAtCur, bool removedSeparator, int cur);

// The question before the trash clears a whole bar, naming it as the rest of the program
// does.
QString clearBarQuestion(const QString& barName);

// The captions of the bar and pool popups.
QString barPropertiesCaption(const QString& buttonToolTip);
QString barRemoveCaption(const QString& buttonToolTip);
QString poolPropertiesCaption(const QString& key);
QString poolRemoveCaption(const QString& key);

}  // namespace removerules
