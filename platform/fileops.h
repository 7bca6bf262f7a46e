#pragma once

#include "platform/vberror.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// File operations over Windows-form paths, with the run-time error numbers the host's
// programs would have seen (53 File not found, 76 Path not found, 70 Permission denied...).
namespace plat {

enum FileAttribute : int {
    attrNormal = 0,
    attrReadOnly = 1,
    attrHidden = 2,
    attrSystem = 4,
    attrVolume = 8,
    attrDirectory = 16,
    attrArchive = 32,
};

struct FileInfo {
    QString name;  // the name as it is on disk, in Windows form (windowsName)
    int attributes = 0;  // FileAttribute bits
    qint64 size = 0;  // 0 for folders
    QDateTime modified;  // local time; invalid when it could not be read
    bool statOk = false;  // false for an entry whose details could not be read (a broken link)
    // Identity of what the name leads to (links followed), so a walk can tell a folder it
    // has already entered under another name; 0 when statOk is false.
    quint64 device = 0;
    quint64 inode = 0;
    // False for a plain file listed by name only (ListDetail::NamesOnly): its size, date,
    // read-only bit and identity were not read.
    bool detailed = false;
    // True when the listed name is itself a symbolic link (the fields above describe what
    // it leads to); set by listFolder only.
    bool link = false;
};

}  // namespace plat

// Moved as bytes when a listing grows, instead of copied one by one.
Q_DECLARE_TYPEINFO(plat::FileInfo, Q_RELOCATABLE_TYPE);

namespace plat {

// How much a folder listing reads of each entry.
enum class ListDetail {
    Full,  // every entry's details: size, date, attributes, identity
    NamesOnly,  // what the folder itself tells of plain files (name, hidden bit); folders,
    // links and entries of an unknown kind are still read in full
};

// Attribute bits as the host sees them: folders 16; names starting with "." hidden (2);
// files nobody may write read-only (1); every other file archive (32).
Result<int> fileAttributes(const QString& winPath);
Result<FileInfo> fileInfo(const QString& winPath);
Result<qint64> fileLength(const QString& winPath);
Result<QDateTime> fileDateTime(const QString& winPath);

// True when a file or folder of that path exists; never an error.
bool pathExists(const QString& winPath);
bool isFolder(const QString& winPath);

// The entries of one folder whose names match the wildcard pattern, in name order
// (ignoring case, as an NTFS folder lists them). Like the Windows enumeration, plain
// files always come back, while folders, hidden and system entries come back only when
// their bit is in requestedAttributes. "." and ".." never come back. Reading each file's
// details costs far more than the listing itself; callers that need only names ask for
// NamesOnly.
Result<QList<FileInfo>> listFolder(
    const QString& winFolder, const QString& pattern, int requestedAttributes, ListDetail detail = ListDetail::Full);

// True when both paths name the same file: the same path ignoring letter case once
// normalised, or two existing names that lead to the same file (another spelling, a link,
// a path through another drive).
bool sameFile(const QString& winPathA, const QString& winPathB);

// Copies a file; an existing target is replaced as a whole (work copy, then rename) and a
// read-only target is refused with error 70. The copy keeps the source's modification time.
Status copyFile(const QString& fromWinPath, const QString& toWinPath);
// Copies the named files (in Windows form, as listFolder gives them) of one folder into
// another, each only when the target folder has no entry of that name (letter case ignored,
// as the host's file system sees it): a file kept once stays as it was. The target folder is
// read once and the names copied are added to what is known of it, so the work grows with
// the number of files alone. Each copy goes through a work copy renamed into place and
// keeps the source's modification time. A file that cannot be copied is skipped and
// counted in failed; the first of them is named with its error. progress, when set, is
// called after each name with the names done so far. Fails only when either folder cannot
// be opened or the target folder cannot be read.
struct CopyNewCounts {
    int copied = 0;
    int kept = 0;  // already there
    int failed = 0;
    QString firstFailed;  // the name of the first file not copied
    bool firstFailedReading = false;  // its source could not be read (else its copy not written)
    VbError firstError;
};
Result<CopyNewCounts> copyNewFiles(const QString& fromWinFolder, const QStringList& names, const QString& toWinFolder,
    const std::function<void(int done)>& progress = {});
Status deleteFile(const QString& winPath);
Status renameFile(const QString& fromWinPath, const QString& toWinPath);
// One folder level; error 75 when it exists already, 76 when its parent is missing.
Status createFolder(const QString& winPath);
// Every missing level; an existing folder is no error.
Status createFolderPath(const QString& winPath);
Status removeFolder(const QString& winPath);

// Size limits for the kinds of file the user or another program provides. Each is far
// above what a real file of its kind holds, and low enough that a runaway file cannot
// exhaust memory.
inline constexpr qint64 kMaxSettingsFileBytes = 4 * 1024 * 1024;  // an initialisation file
inline constexpr qint64 kMaxTextFileBytes = 64 * 1024 * 1024;  // menu, list, macro and pool files
inline constexpr qint64 kMaxLibraryFileBytes = 256 * 1024 * 1024;  // a picture library (PE file)
inline constexpr qint64 kMaxHiveFileBytes = 256 * 1024 * 1024;  // a registry hive of the prefix

// A file that outside data names: read only when it is a plain file of at most maxBytes.
// A pipe, a device, a folder or a larger file is error 75, before anything is read; a pipe
// never holds the caller.
Result<QByteArray> readFile(const QString& winPath, qint64 maxBytes = kMaxTextFileBytes);
Result<QByteArray> readRegularFile(const QString& winPath, qint64 maxBytes);
// The same for a path already in native form (the prefix's own files).
Result<QByteArray> readRegularNativeFile(const QString& nativePath, qint64 maxBytes);
// What a plain file was when it was read: the same file (device and inode), its size, its
// last changes to the nanosecond the file system keeps, and how many changes this program
// has made to it by its name. A change by this program, or a file written, replaced or
// touched by another since, gives another value.
struct FileVersion {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;  // -1: nothing known
    qint64 mtimeSec = 0;
    qint64 mtimeNsec = 0;
    qint64 ctimeSec = 0;
    qint64 ctimeNsec = 0;
    quint64 changes = 0;
    bool operator==(const FileVersion&) const = default;
};
// readFile for a file read again and again (the settings file): when the plain file is
// still at the version given, nothing is read and unchanged is set; otherwise the file is
// read as readFile reads it (the same errors) and version says what was read. A file
// changed in the last two seconds gets no version (size -1), since a change within the
// same tick of the file system's clock could leave its times as they were: it is read
// again at the next call.
Result<QByteArray> readFileIfChanged(const QString& winPath, qint64 maxBytes, FileVersion& version, bool& unchanged);
// Writes a work copy beside the file and renames it over the file, so the old file stays
// whole when anything fails. A link is followed and the file it names replaced.
// Its work copy is named after the file with ".~qvwork-" and six letters or digits added,
// a form removeStaleWorkCopies knows again.
Status writeFileAtomic(const QString& winPath, const QByteArray& data);
// Writes the file as writeFileAtomic does but without waiting for the disk: for work files
// that nothing reads once the program has ended (the set writer's, in a folder emptied at
// every start), which a power cut can cost nothing the user keeps.
Status writeWorkFile(const QString& winPath, const QByteArray& data);
// Which file a save that keeps a backup could not write.
enum class SaveStep {
    None,
    Backup,  // the backup copy of the file as it was
    Target,  // the file itself (its work copy, or the rename over it)
};
// Writes data over the file as writeFileAtomic does, and keeps the file as it was in
// backupWinPath (whose folder is created when missing). The backup is replaced only by a
// save that then succeeds: the new content goes whole into the work copy first, and only
// when that is on the disk and the file can be replaced is the file copied over the backup
// and the work copy renamed over the file. A file that does not exist yet gets no backup,
// nor does any with an empty backupWinPath (writeFileAtomic).
// On failure failedStep says which file failed; the file is then as it was, and so is the
// backup unless the final rename failed after the backup was made.
Status writeFileKeepingBackup(
    const QString& winPath, const QByteArray& data, const QString& backupWinPath, SaveStep* failedStep = nullptr);

// Appends to the file, creating it when missing.
Status appendToFile(const QString& winPath, const QByteArray& data);

// A work copy untouched this long is no longer being written by anyone.
inline constexpr int kWorkCopyStaleSeconds = 60;

// True for a name of the form the atomic writer gives its work copies.
bool isWorkCopyName(const QByteArray& name);

// The longest name, in the system's bytes, that a folder or a file written here can have:
// the file system holds at most NAME_MAX (255) bytes in one name, and the work copy a file
// is written through is named after it with ".~qvwork-" and six letters or digits added.
int longestName(bool file);
// A name's length in the system's bytes, which is what that limit counts.
qsizetype nameBytes(const QString& name);
// The first name of the path longer than that (its folders' first, its last name taken
// for a file's), with isFile telling which; empty when none is. A file whose path holds
// such a name can be neither found nor written (error 52).
QString nameTooLong(const QString& winPath, bool* isFile = nullptr);
// Removes from the folder the work copies that writes stopped before their end (a kill, a
// power cut) left behind: plain files of this user's with a work copy's name, untouched for
// kWorkCopyStaleSeconds. Nothing else is touched; gives the names removed.
QStringList removeStaleWorkCopies(const QString& winFolder);

// The process's working folder in Windows form.
QString currentFolder();

// Tests make folder listings fail with error 70 (as an unreadable folder would, which a
// test running with full rights cannot make) for the native folders the predicate
// accepts. An empty function turns it off.
void setListFaultForTests(std::function<bool(const QString& nativeFolder)> predicate);

// Tests make file reads fail with error 70 (as a file without read rights would, which a
// test running with full rights cannot make) for the native paths the predicate accepts.
// An empty function turns it off.
void setReadFaultForTests(std::function<bool(const QString& nativePath)> predicate);

// Tests set how long ago a file must have changed for readFileIfChanged to keep its
// version (2 seconds; -1 keeps every version, even of a file changed this second).
void setSettleSecondsForTests(int seconds);

// Tests see the calls that make a replaced file last through a power cut: the work copy's
// data synced before its rename (its native path), and its folder after the rename.
enum class SyncKind { WorkCopy, Folder };
void setSyncObserverForTests(std::function<void(SyncKind, const QString& nativePath)> observer);

// Tests make atomic writes fail at their commit (as a full disk would) for the native
// paths the predicate accepts. An empty function turns it off.
void setWriteFaultForTests(std::function<bool(const QString& nativePath)> predicate);
// Tests make the entries whose native paths the predicate accepts behave as in a folder
// the process may not write into (error 70): no file or folder of that name is made (a
// work copy beside it neither), renamed or removed. A process with full rights meets no
// read-only folder otherwise. An empty function turns it off.
void setReadOnlyFaultForTests(std::function<bool(const QString& nativePath)> predicate);

}  // namespace plat
