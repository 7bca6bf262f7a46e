#pragma once

#include <QString>
#include <QStringView>

// What a one-line box may give to a line of a file. CC2's menu and pool files, the command
// and script lists and the settings file hold one record per line in the host's single-byte
// code page (Windows-1252): a line break would split a record, another control character
// would reach the host as a byte other than what the box showed (SUB ends a file for it), and
// a character the code page lacks would be written as "?". So what the user types, pastes or
// drops into a box whose text goes into such a line is made one line of text, and refused
// when the code page cannot hold it.
// Texts the program read from a file are never passed through here: they are kept as read.
namespace filetext {

// A control character: one below U+0020, DEL or one from U+0080 to U+009F. None is text of
// its own, and none may go into a line of those files.
bool isControl(char16_t c);

// A character as a box names it: "→" (U+2192); a control character, which shows as nothing,
// by its number alone: A control character (U+0009).
QString named(const QString& character);

// Each line break (CR-LF counting as one, CR, LF, vertical tab, form feed, next line, line
// and paragraph separator), each tab and each other control character (below U+0020, DEL,
// U+0080 to U+009F) becomes one blank, as a one-line box shows it.
QString oneLine(QStringView text);

// The first character of the text that the code page cannot hold (a character outside the
// basic plane as a whole), or an empty text when it holds all of them.
QString firstUnheld(QStringView text);

// What an entry becomes: the text the box takes, or the character that refuses the whole
// entry (refused not empty; the box then keeps the text it had). Letters typed as a letter
// and a combining accent are composed first, so "Château" typed either way is held.
struct Entry {
    QString text;
    QString refused;
};
Entry enter(QStringView typed);

// The same for a text saved as a text file of its own, lines and all: its CR-LF line ends
// and tabs stay, as such a file holds them; every other control character becomes a blank.
Entry enterLines(QStringView typed);

// What the files can hold, as every refusal says it: "only Western European characters
// (Windows code page 1252)".
QString codePageText();

// The box that names a refused character.
QString refusalMessage(const QString& character);
QString refusalTitle();

}  // namespace filetext
