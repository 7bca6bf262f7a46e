#pragma once

#include "platform/vberror.h"

#include <QString>
#include <QStringView>

// The profile functions over an initialisation file: the first key of that name in the
// first section of that name, names compared without regard to case. Every call looks at
// the file afresh, so a value edited outside the program is what the next read sees; a file
// unchanged since the last call (readFileIfChanged) is not read again.
namespace plat::profile {

// Longest value a read returns (the host's reading buffer held 260 with the terminator).
inline constexpr int kMaxValueLength = 259;

// The blanks a read drops from each end of a key, a section name and a value: spaces and tabs.
bool isBlank(QChar c);
QString trimBlanks(const QString& s);
// Where a blank stands that a read of the value would drop (the first at its start, else
// the last at its end), so that the value would not come back as written; -1 for none.
qsizetype firstDroppedBlank(QStringView value);

// The value, trimmed of blanks at both ends and cut to 259 characters; the default (also
// cut) when the file, section or key is missing. A key with an empty value gives "".
// Fails only when the file exists but cannot be read.
Result<QString> getString(const QString& winFile, const QString& section, const QString& key, const QString& def);
// The same, without the cut: for the values this program writes that may be longer (a list
// of names, a path on a system whose paths are longer than the host's), which must come
// back as they were written.
Result<QString> getWholeString(
    const QString& winFile, const QString& section, const QString& key, const QString& def);

// The integer the value begins with (optional minus sign, decimal digits), 0 when it
// begins with neither; the default when the key is missing.
Result<qint32> getInt(const QString& winFile, const QString& section, const QString& key, qint32 def);

// Replaces the key's value in place, or adds the key at the end of its section, or the
// section at the end of the file; creates the file. Other lines stay byte for byte, each
// with its own line end. A replaced line keeps its line end; a new line takes the line end
// of the file's first line (CR-LF in a new file), as does a last line that had none when
// a line is added after it. A key that already reads exactly as it would be written (same
// spelling, no blanks around "=", its own line end) leaves the file untouched.
// Error 5 (the file untouched) when the section, key or value holds a CR or LF, the key
// begins with "[" or holds "=", or the section holds "]": the file could not be read back
// as written.
// The settings file is read only when it is a plain file of at most kMaxSettingsFileBytes;
// anything else is error 75.
Status writeString(const QString& winFile, const QString& section, const QString& key, const QString& value);

// Why the file cannot be read as an initialisation file at all, in words for the user
// ("it is a folder", "it is not a plain file", "it is larger than 4 MB", or the reading's
// own error); empty when it can be read, and for a file that is not there (it reads as
// empty and the first write makes it).
QString unreadableReason(const QString& winFile);

}  // namespace plat::profile
