/*
 * Fills a FileStamp from one stat call: device, inode, size and nanosecond modification and change
 * times.
 */
#include "platform/filestamp.h"

#include <QFile>

#include <sys/stat.h>

namespace plat {

std::optional<FileStamp> regularFileStamp(const QString& nativePath)
{
    struct stat st {
    };
    // stat follows links, so a link to a regular file yields that file's stamp.
    if (::stat(QFile::encodeName(nativePath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    FileStamp s;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.mtimeSec = qint64(st.st_mtim.tv_sec);
    s.mtimeNsec = qint64(st.st_mtim.tv_nsec);
    s.ctimeSec = qint64(st.st_ctim.tv_sec);
    s.ctimeNsec = qint64(st.st_ctim.tv_nsec);
    return s;
}

}  // namespace plat
