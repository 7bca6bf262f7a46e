#pragma once

#include <QByteArray>
#include <QString>

namespace qvtest {

// Puts new contents of the same size into the file and sets its modification time back
// to what it was, as `cp -p`, rsync or a restore from backup leave a file: in place (the
// same inode) or by renaming a new file over it. Returns only once the file's change
// time differs from before, which the file system counts in coarse ticks.
void replaceKeepingTimes(const QString& nativePath, const QByteArray& bytes, bool inPlace);

}  // namespace qvtest
