#pragma once

#include <QString>

#include <optional>

// What tells a file's present contents from those a cache read earlier without reading
// it again. Size and modification time alone are not enough: `cp -p`, rsync and a restore
// from backup put back the old modification time, and a file of the same size then looks
// unchanged. The file's identity (a replacement by rename is another inode) and its change
// time (which no program can set back) catch both.
namespace plat {

struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 mtimeSec = 0;
    qint64 mtimeNsec = 0;
    qint64 ctimeSec = 0;
    qint64 ctimeNsec = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at that native path; none for anything else (missing,
// a folder, a FIFO, a device).
std::optional<FileStamp> regularFileStamp(const QString& nativePath);

}  // namespace plat
