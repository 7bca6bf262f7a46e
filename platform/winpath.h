#pragma once

#include "platform/vberror.h"

#include <QChar>
#include <QList>
#include <QString>

#include <sys/stat.h>

// Paths inside the program are in Windows form (drive letter, backslashes), as the host's
// files hold them. This layer maps drives the way Wine does and resolves every component
// without regard to letter case, so "C:\CC2\ICONS\a.BMP" finds drive_c/CC2/Icons/a.bmp.
namespace plat {

struct Drive {
    QChar letter;  // upper case
    QString nativeRoot;  // canonical native folder, no trailing '/' except for "/"
};

// The Wine prefix whose dosdevices folder maps the drive letters. An empty value means
// $WINEPREFIX, or ~/.wine when that is not set. Changing it drops every cache.
void setWinePrefix(const QString& nativeDir);
QString winePrefix();

// Drive letters in alphabetical order. Z: is "/" unless the prefix maps it elsewhere.
QList<Drive> mappedDrives();

// Where the host's programs fell back to "C:\": the first mapped drive other than Z:,
// else Z:\ .
QString firstDriveRoot();

// Backslashes for slashes, no doubled separators, "." and ".." folded, upper-case drive
// letter; keeps the letter case of every other character and a trailing backslash.
QString normalizeWinPath(const QString& winPath);

// True when the path starts with a drive letter and a colon.
bool hasDrive(const QString& winPath);

// The native path of a Windows path. Existing components are matched without regard to
// case (the exact name first); the components that do not exist are appended as given.
// A path without a drive never resolves against the working folder, and a drive letter
// that is not mapped finds nothing: both give error 76, as Windows answers for a missing
// drive.
Result<QString> toNative(const QString& winPath);
// The same, for a caller about to stat the answer: when resolving it took a stat of the
// answer already, that stat's result is in st and statted is set. For a name spelled as it
// is on disk, in a folder asked for before, that stat is the only system call. A caller
// that wants only the stat passes nameNeeded false: when statted comes back set, the
// answer may then be empty.
Result<QString> toNative(const QString& winPath, struct stat& st, bool& statted, bool nameNeeded = true);

// The Windows form of a native path: under the drive that maps the longest prefix of it,
// else under Z:. A "\" in a native name, an ordinary character there, would split the
// name in two in Windows form: it becomes kBackslashStandIn (windowsName).
QString toWindows(const QString& nativePath);

// What a native file name holds as "\" its Windows form holds as this private-use
// character, as the Windows tools for Linux file systems (Cygwin, WSL) name such files; the
// resolver finds the native name again from it. No path holding it can be stored in the
// host's files, which hold neither it nor a "\" inside a name.
inline constexpr char16_t kBackslashStandIn = u'\uF05C';
// A native name in Windows form, and back.
QString windowsName(const QString& nativeName);
QString nativeName(const QString& windowsName);
// The native form of a path without a drive (a name a dialog's name box takes, a path below
// a folder): "/" for each "\", and each name's kBackslashStandIn back to "\". Nothing is
// resolved against the disk.
QString relativeToNative(const QString& winPath);

// Folder wildcard matching as the Windows enumeration does it: "*" any run, "?" one
// character, letters without regard to case; "*.*" matches every name, and a trailing
// ".*" also matches a name without an extension.
bool wildcardMatch(const QString& pattern, const QString& name);

// Forgets what the resolver knows about a native folder (or everything, for an empty
// path). File operations of this layer call it after every change they make.
void invalidateDirCache(const QString& nativePath = QString());

// How many folder listings this process has read from the system (the resolver's and
// listFolder's), so a test can tell that a walk over many files reads each folder once.
qint64 folderReadCount();
namespace detail {
void noteFolderRead();
}

}  // namespace plat
