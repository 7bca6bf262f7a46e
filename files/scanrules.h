#pragma once

#include <QString>
#include <QStringView>

// How the scans read the lines of the host's menu files, pool files, picture lists and
// macro files, and the lines they make of them: plain functions of one line.
//
// Forms read (all trimmed of blanks first):
//   pool line     "_" bitmap ":[" tooltip "]" command ";"
//   button line   "#" NNN "," bitmap ":[" tooltip "]" command ";"
//   menu header   "&Draw:"  (">Curves:" or "Curves>:" names a sub-menu)
//   menu item     "&Line...^L: LINE;"
//   macro         "MACRO NAME"
// Master command list line: label "`" command "`" category "`" and the user mark.
namespace scanrules {

// The picture name of a pool line: the text after its first character (the "_") up to the
// first "[", less its last character (the ":"); "" without a "[".
QString pictureName(const QString& poolLine);
// What makes two pictures the same: the picture name after its last "\" and before its
// first ".", case-folded. "#Icons\city.bmp" and "CITY" both give "city".
QString identityKey(const QString& pictureName);
// The identity key of a whole pool line.
QString lineIdentityKey(const QString& poolLine);

// The tooltip and command of a pool or button line, cut as every reader of those lines cuts
// them (services/core/pictureline.h): the tooltip between the first "[" and the first "]"
// after it, the command after that "]" up to the line's last ";". A command may hold "["
// and "]" ("INSSYM Mountain [a]b"); a tooltip cannot hold "]".
QString tooltip(const QString& line);
QString command(const QString& line);

// A trimmed line that begins "#" and ends ";".
bool isButtonLine(const QString& trimmed);

// The picture scan's candidate of a trimmed line: a pool line as it stands; a button line
// rebuilt as a pool line from its trimmed parts, its bitmap with "#" for the host folder;
// "" for any other line.
QString pictureCandidate(const QString& trimmed);
// The candidate of a bitmap file found by the picture scan.
QString bitmapCandidate(const QString& fullPath);
// A candidate the picture scan never keeps: no picture name, or one that names the
// missing-picture placeholder or a separator.
bool isUnwantedPicture(const QString& candidate);

// The line of the master command list for a label, a command and a category, with an
// empty user mark.
QString commandLine(const QString& label, const QString& command, const QString& category);
struct CommandFields {
    QString label;
    QString command;
    QString category;
};
// The first three fields of a master command list line (a line without a backtick is all
// label).
CommandFields commandFields(const QString& line);
// The same fields as views into the line, for comparing many lines without copies.
struct CommandFieldViews {
    QStringView label;
    QStringView command;
    QStringView category;
};
CommandFieldViews commandFieldViews(QStringView line);
// What the command scan looks a master command list line up by: the case-folded label and
// command, "label`command", with any "user" at the command's end taken off (a user mark
// ends the command of a line that has no category). Two lines that could decide one
// another's fate in the merge (the same label and command, or the same text ignoring case
// and the mark) always have the same key; lines of other keys never decide.
QString labelCommandKey(QStringView line);

// Which rules a file's lines go through in the command scan.
enum class CommandPass { Menu, Macro, WholeLine };

// The menu and sub-menu that the headers read so far in one file name.
struct MenuState {
    QString menu;
    QString subMenu;
};

// The command scan's candidate of one line (raw as read, trimmed as T), updating the menu
// state from headers; "" when the line gives none. A line of the host's or the program's
// files whose label, command or category would hold a backtick gives none either (written,
// the backtick would end its field and the rest would be read as the next one: a tooltip
// "MountainsX`Y" as the label "MountainsX" and the command "Y"), with holdsSeparator set.
// The command files' lines (WholeLine) are the list's own rows, taken as they stand.
QString commandCandidate(
    const QString& raw, const QString& trimmed, CommandPass pass, MenuState& state, bool* holdsSeparator = nullptr);
// The head of the scan's report of the lines so left out.
QString separatorLeftOutHead();

}  // namespace scanrules
