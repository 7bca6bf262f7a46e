#pragma once

#include "platform/vberror.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The host's menu file (.mnu): one record a line, Windows-1252, CR-LF. The host tells a
// line's kind by its first and last character alone, and so does everything here:
//   "#0,LINE:[Line]LINE;"        button line: one button of an icon bar
//   "#ICON BARS FOLLOW:"         bar header line: kept at the top of a written file
//   "Draw" / "" / "  Line"       menu line (first character not "#", empty included): kept
//                                 after the button lines
//   "#anything else"             other "#" line: read by nobody, dropped by the writer
namespace menufile {

enum class LineKind {
    Button,
    BarHeader,
    Menu,
    OtherPound,
};

LineKind classifyLine(QStringView line);

// The names a menu fragment writes into menu lines, each trimmed: a main menu ("Scripts:"),
// a sub menu ("Tools>:") and an item's label (" Tower:|ScriptM #Scripts\Tower;"). Nothing in
// these lines is escaped, so a name holding one of their marks is read back as something
// else:
//   "#" at the start of a name makes its line a line of the icon bars: a bar header
//       ("#Map:"), which a set's save moves up among the headers, or a button line
//       ("#1 Trees:|ScriptM #Scripts\Trees;"), which a save drops; the host stops loading a
//       set at a header such as "#Trees, big:";
//   ":" ends a name: the command scan reads an item's command from after the line's last
//       ":", so "Co:lon:|ScriptM #Scripts\Co:lon;" is read as the command "lon";
//   ";" ends an item's command.
// "#" elsewhere in a name is a plain character. An item's command holds a script's path
// ("#Scripts\Tower", the host folder written "#"), which holds neither ":" nor ";" either.
// Each gives where the first mark stands, -1 for none.
qsizetype firstMarkInMenuName(QStringView name);
qsizetype firstMarkInItemCommand(QStringView command);
// Why a mark cannot be held, as the end of a refusal's sentence, and the head of a listing's
// report of the files it left out for one.
QString menuLinesRead(QChar mark);
QString menuLinesLeftOutHead();
// The box's text for a name holding a mark: the mark and why; "" for a name that is held.
QString menuNameRefusal(QStringView name);
// The same for a script's path, which an item's line holds as its command.
QString itemCommandRefusal(QStringView command);

// Why a cut button line may not be used as a button: its number is an index into the bars
// and along a bar, so a line that does not give a sound one is skipped, never used.
enum class ButtonFault {
    None,
    EmptyPosition,  // nothing (or only blanks) before the first ","; also a line without one
    NotANumber,  // the position text does not read as a number
    NotInt16,  // it reads, but does not fit a 16-bit integer
    BarOutOfRange,  // bar outside 0-7
    NegativePosition,  // a negative number: a position before the start of its bar
};

// One button line, cut as the host's reader cuts it (plain, case-sensitive searches; a
// missing delimiter gives an empty field):
//   "#" + number + "," + bitmap + ":[" + tooltip + "]" + command + ";"
// The picture fields are cut as a pool line's are (services/core/pictureline.h, which says
// what a picture's path and name may hold to come back as written). The bitmap may hold ","
// and ":".
struct ButtonLine {
    QString positionText;  // as written between the "#" and the first "," after it
    qint16 number = 0;  // bar * 100 + position; 0 unless fault is None/BarOutOfRange/NegativePosition
    int bar = 0;  // number / 100, toward zero
    int position = 0;  // the remainder, 0-based along the bar, separators counted
    QString bitmap;
    QString tooltip;
    QString command;
    ButtonFault fault = ButtonFault::None;

    bool usable() const { return fault == ButtonFault::None; }
};

ButtonLine cutButtonLine(QStringView line);

// The button tag the set reader gives a usable line, its fields in this order: POS (the
// position text as written), BAR, BMP and KEY (the picture name), TIP, CMD and BMPPATH
// (the bitmap in host-folder form).
QString readerTag(const ButtonLine& line, const QString& name, const QString& bmpPath);

// Bars of a set, and the most buttons (separators included) a bar holds while a set is
// shown; the writer saves no more than that of a bar.
inline constexpr int kBarCount = 8;
inline constexpr int kMaxBarButtons = 48;

// A menu file as the set reader and writer see it. Kept lines are the text of the line as
// read (each byte one character of the code page, so it encodes back to the same bytes),
// in file order; only the line ends are not kept.
struct MenuFile {
    QStringList topLines;  // bar header lines, wherever they stood in the file
    QStringList buttonLines;  // button lines as written
    QStringList bottomLines;  // menu lines, empty lines included
    int droppedLines = 0;  // other "#" lines: no part keeps them

    // Every button line cut, in file order.
    QList<ButtonLine> buttons() const;
};

MenuFile parseMenuFile(const QByteArray& bytes);
// Reads a plain file of at most the text file limit (error 75 for a pipe, folder or a
// larger file; 53 and 76 as the host would see them).
plat::Result<MenuFile> readMenuFile(const QString& winPath);

// The bytes of lines, each followed by CR-LF.
QByteArray linesToBytes(const QStringList& lines);

}  // namespace menufile
