#pragma once

// What the platform's file operations share among their own files; nothing outside
// platform/ includes it.

#include "platform/vberror.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>

struct stat;

namespace plat::detail {

// The test hook that makes atomic writes fail at their commit.
std::function<bool(const QString&)>& writeFault();
// The test hook that makes folders read-only for a process with full rights.
std::function<bool(const QString&)>& readOnlyFault();
// Whether the hook refuses an entry (a file or folder) of this native path to be made,
// renamed or removed.
bool readOnlyAt(const QString& native);

// The folder of a native path ("/" for a name at the root).
QString parentOf(const QString& native);
bool nativeIsDir(const QString& native);
// The run-time error of a failed system call on native.
VbError errnoError(int err, const QString& native);
QDateTime timeOf(const struct stat& st);
// The native form of a Windows path; an empty path is error 53.
Result<QString> nativeOf(const QString& winPath);
// A change this program made to native: its folder's listing is read afresh, and versions
// of files in it taken before no longer match.
void touched(const QString& native);
// What a write to native replaces: the file a link leads to, so the link stays a link.
QString writeTarget(const QString& native);

}  // namespace plat::detail
