#pragma once

#include <QString>

// A button record dropped from outside this run of the program: a text in the form of the
// program's own drag texts ("KEY:...;BMPPATH:...;TIP:...;CMD:...`"), from another run of it
// or from a text another program holds. Its texts were never read from the host's files,
// so they enter them as typed text does: the picture's path and names must be what the
// files can hold and read back (a name written with "?" names a picture that is not there,
// one holding "[" is read back as another picture), and the tooltip and command are made
// one line. A drop that cannot be taken so is refused whole, with one box, before anything
// is added or written. The program's own drags come here only for a holder picture, whose
// path the program made (the host's icon folder and a proxy's name) and whose picture is
// judged as one from outside; every other drag of the program carries texts read from the
// files, which are kept as they are.
namespace foreignrecord {

// The fields of the record that a drop can write.
struct Record {
    QString key;
    QString bmp;
    QString bmpPath;
    QString tip;
    QString cmd;
};

// What of the record a drop writes: the picture (its key, name and path: a picture-only
// drop), the texts (tooltip and command: a text-only drop), or both. Only what is written
// is checked: a text-only drop takes no name, a picture-only drop no text.
enum Parts { Picture = 1, Texts = 2, Whole = Picture | Texts };

struct Verdict {
    // The tooltip and command as they enter: each control character and line break a
    // blank. As dropped when the texts are not written.
    QString tip;
    QString cmd;
    // The refusal's box; empty when the record is taken.
    QString message;
    QString title;

    bool taken() const { return message.isEmpty(); }
};

// The first check that refuses names the character (and, for a picture, the file whose
// name holds it): the picture's path, its name, its key, each held in the code page and
// holding no mark of the pool and button lines (services/core/pictureline.h; nor a backtick
// in the name, which becomes the tooltip when there is none), then the tooltip and the
// command as typed text, then a "]" or a backtick in the tooltip and a backtick in the
// command, as the tooltip and command boxes refuse them.
Verdict judge(const Record& record, int parts);

// The same, with the refusal's box shown.
Verdict enter(const Record& record, int parts);

// What a drop with the shift state writes of a record, before the target is known: the
// picture for a picture-only drop (Shift alone), the texts for a text-only drop (Alt alone),
// both for any other. A drop that writes nothing where it lands (a picture-only drop on a
// bar's end) is judged so too: the user is told at once, wherever the record goes.
int partsFor(int shift);
// What a drop on a bar or the pool checks of the record it writes, by where the drag comes
// from (source: its SRC in capitals): of a record from outside, what the shift state writes;
// of a holder picture ("HOLD"), its picture when the drop writes it; of any other drag of
// the program, whose texts were read from the files, nothing (0).
int partsToCheck(const QString& source, bool fromOutside, int shift);
// The verdict on a drag text, for a drop with the shift state: a text naming no picture is
// taken here (the targets refuse it by their own rules), with no texts: nothing of it is
// written.
Verdict judgeDragText(const QString& text, int shift);

}  // namespace foreignrecord
