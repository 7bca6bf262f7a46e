#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Pool files (.pool), the list of all pictures (AllPics.Lst) and the library picture list:
// one picture a line, Windows-1252, CR-LF, in any order (the pool is sorted after reading):
//   "_" + bitmap + ":[" + tooltip + "]" + command + ";"
// A host menu file serves as a pool too: its button lines
//   "#" + position + "," + bitmap + ":[" + tooltip + "]" + command + ";"
// give the same pictures, the position ignored. Every other line is skipped.
namespace poolfile {

// Why a line gives no picture. A line counts as a record by its first and last character
// alone; a record that does not cut into a bitmap, a tooltip and a command is skipped as a
// whole (one broken line of a long list must not cost the pictures after it).
enum class LineFault {
    None,
    Blank,  // an empty line
    NotARecord,  // first character neither "_" nor "#", or last character not ";"
    NoOpeningBracket,  // no "[" after the start of the bitmap
    NoClosingBracket,  // no "]" after the first "[" of the line
    EmptyBitmap,  // nothing names the picture
};

// The name the tests and the log give a fault ("no \"[\" after the bitmap").
QString faultText(LineFault fault);

bool isRecordLine(QStringView line);

// One record cut as the host cuts it, every search plain and case-sensitive:
//   bitmap   from after the first "," ("#" line) or the leading "_" up to the first "["
//            after that, less the one character before the "[" (the ":")
//   tooltip  between the first "[" of the line and the first "]" after it
//   command  after that "]", less the last character (the ";")
// A command may hold ";", "[" and "]"; a tooltip holding "]" is cut there and the rest
// goes to the command, since nothing is escaped. What a picture's path and name may hold to
// come back as written is said beside the cut (services/core/pictureline.h), which the
// places where a picture enters ask.
struct PoolRecord {
    QString bitmap;
    QString tooltip;
    QString command;
    LineFault fault = LineFault::None;

    bool usable() const { return fault == LineFault::None; }
};

PoolRecord splitRecord(QStringView line);

// The line the writer puts down for a picture: "_" + bitmap + ":[" + tooltip + "]" +
// command + ";".
QString poolLine(QStringView bitmap, QStringView tooltip, QStringView command);

// The line of a pool picture from its button tag: BMPPATH (BMP when BMPPATH is empty) as
// the bitmap, TIP and CMD; empty for a picture that is not saved (BMP exactly "Separator"
// or "Missing").
QString lineFromTag(const QString& tag);

// The whole file for the tags in view order, each line ended by CR-LF.
QByteArray poolFileBytes(const QStringList& tags);

// Whether a bitmap may name a picture of the host picture library instead of a file: at
// most 4 characters, or not ending in ".BMP" or ".DIB" (letters in any case).
bool isInternalCandidate(QStringView bitmap);

// The picture's key and name, shared with the set reader: the bitmap after its last "#",
// then after its last "\", without a ".BMP" or ".DIB" extension (letters in any case).
QString pictureName(QStringView bitmap);

// Whether the bitmap ends in ".BMP" or ".DIB" (letters in any case).
bool hasPictureExtension(QStringView bitmap);

// The path of a picture file record before it is brought into host-folder form: the
// bitmap as written, except that a bare name (no "\", no "#") without ".bmp" (these four
// lower-case characters) is taken to be iconDir + "\" + name + ".bmp". A bitmap with a
// folder part stays as written, whatever its extension.
QString filePicturePath(const QString& bitmap, const QString& iconDir);

// One line of a file as the reader sees it.
struct ReadLine {
    int lineNumber = 0;  // 1-based
    QString text;
    PoolRecord record;
    qsizetype recordsBefore = 0;  // the usable records above it in the file
};

// The records of a file's bytes in file order, and the lines that are skipped because they
// look like records but do not cut (blank lines and other lines are not listed).
struct PoolText {
    QList<PoolRecord> records;
    QList<ReadLine> brokenRecords;
};

PoolText parsePool(const QByteArray& bytes);

// The lines of a pool's file that look like records but do not cut, kept to be written back
// as they are at every save: they are the user's to mend, and the view has no picture that
// could stand for them. A line goes back after the picture that came before it in its file,
// or, when that picture has left the pool, after the nearest one before it that is still
// there; at the top when none is. A pool made of several files keeps the lines of each.
class UnreadLines
{
public:
    bool isEmpty() const { return m_lines.isEmpty(); }
    // The broken records of one more file read into the pool. keys: the keys the pool gave
    // the file's records, in file order (a library picture's is its bitmap as written, "#101",
    // a file's its name), by which the pictures above the lines are found again.
    void append(const PoolText& text, const QStringList& keys);

    // The file for the tags in view order with the kept lines among them, each line ended
    // by CR-LF.
    QByteArray fileBytes(const QStringList& tags) const;

private:
    QStringList m_keys;  // the upper-case keys of the files' records, in file order
    QList<ReadLine> m_lines;  // recordsBefore counts in m_keys
};

// Which file a slot's pool comes from, and whether the pool takes pictures. Slots: 0-50 an
// application, 51 the list of all pictures, 52 a custom pool file, 53 the library picture
// list.
inline constexpr int kAllPool = 51;
inline constexpr int kCustomPool = 52;
inline constexpr int kDllPool = 53;
inline constexpr int kPoolSlotCount = 54;

// Whether the pool of a slot takes pictures (drops on the pool view, Add Icons): the list of
// all pictures and the custom pool, blank or not; an application's pool and the library's
// take none.
bool takesDrops(int slot);

struct SlotSettings {
    QString programFolder;  // Windows form, no trailing "\"
    QString hostFolder;  // gsCC2Path
    QString customPoolDirDefault;  // [POOLS] CustomPoolDirDefault
    QString allPics;  // [PICS] AllPics
    QString dllPool;  // [POOLS] DLLPool
    QString appEntry;  // [APPS] IconPool + the slot's name, for an application slot
    QString customFile;  // the file handed in for slot 52
};

struct SlotFile {
    QString path;
};

SlotFile slotFile(int slot, const SlotSettings& settings);

// The menu file of an application's registry entry: its part before ";", or the whole
// value when that part is empty.
QString appMenuFile(const QString& entry);

// The file a quiet save writes for the pool file named: a host menu file (extension "MNU"
// in any case) is never overwritten with pool lines; its pool goes beside it as <name>.Pool.
QString quietSaveTarget(const QString& poolFile);

// The file name part of a path (after its last "\"; the whole path when it has none).
QString fileNameOf(const QString& path);

}  // namespace poolfile
