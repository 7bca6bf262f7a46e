#pragma once

#include <QString>

// The Button Info panel's rules as plain values: which control a selection is, whether its
// edit boxes may be edited, where an edit goes and what may not be typed into a box.
namespace buttoninfo {

// The control whose item the panel shows: none, an icon bar, the pool view, or the holder
// view beside the pool buttons (the lock rule treats both views alike).
enum class Selected { None, IconBar, PoolView, Holder };

// How the three edit boxes (tooltip, command, right-click) look and whether they take typing.
enum class Boxes { Editable, Locked, Disabled };

// The pool slots whose pictures are the user's own and so editable: ALL and custom.
bool isEditablePool(qint16 pool);
// The pool tag the lock rule is given for a picture of a view: empty for ALL and custom,
// "CC2" for every other pool.
QString poolTagFor(qint16 pool);

// The first rule, applied while the boxes are filled: a separator or the missing picture
// locks them.
Boxes boxesForIcon(const QString& sIcon);
// The rule that decides once an item is shown (bEnabled False: nothing to show).
Boxes boxesFor(bool bEnabled, Selected selected, const QString& sBmp, const QString& sPoolTag);

// Where an edit of a box is stored.
enum class EditTarget { Nothing, BarButton, PoolPicture };
EditTarget editTarget(Selected selected, qint16 curPool);

// The value an edit of a command box stores: the right-click box always stores the join
// of both boxes; the command box the join in split mode, else its own text as typed.
QString commandToStore(bool fromRightClickBox, bool split, const QString& left, const QString& right);

// The boxes' texts for a command: in split mode its two parts; otherwise the command in
// the command box and the right-click box as it was (it is hidden). A command whose parts
// would not join back into it (modFrmMain::bSplitsBack) is shown whole in split mode too,
// with the right-click box empty and whole set: it is then edited and stored as typed, as
// with split mode off, and nothing of it is lost.
struct CommandBoxes {
    QString command;
    QString command2;
    bool whole = false;
};
CommandBoxes commandBoxesFor(const QString& sCommand, bool split, const QString& keptCommand2);

// What may not be typed: "]" in a tooltip, as a host's line ends its tooltip at the first
// "]", and a backtick, which ends the tooltip's field in the master command list the command
// scan takes it into (services/core/tooltiptext.h). Every other text is carried as it is: a
// command runs from the "]" to the line's last character, so it may hold anything, and a tag
// keeps any text. The text without them, and the one message that says so, naming each
// (empty when clean).
struct Refused {
    QString clean;
    QString message;
    QString title;
};
Refused refuseInTooltip(const QString& text);
// The same for "]" alone: for a tooltip's whole text, which may hold a backtick the program
// read from a file and keeps as read.
Refused refuseEndInTooltip(const QString& text);
// The same for the right-click box: "{" and "}" (modFrmMain::firstBrace).
Refused refuseInRightClick(const QString& text);
// Where a cursor at place at in text stands in clean, which is text with some of its
// characters taken out: the number of characters before it that are kept.
qsizetype keptBefore(const QString& text, const QString& clean, qsizetype at);

}  // namespace buttoninfo

namespace buttoninfo {

// The multi-delete list's item for a bar button: POS padded to three digits, "-", the key
// ("204-ARC", "007-ARC"); for a pool picture: its index padded to four digits, "-", the
// key in upper case ("0012-TREE").
QString multiDeleteItemForBar(const QString& sPos, const QString& sKey);
QString multiDeleteItemForPicture(qint32 index, const QString& sKey);

}  // namespace buttoninfo
