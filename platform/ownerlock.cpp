#include "platform/ownerlock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

OwnerLock::OwnerLock(QString nativeFile) : m_file(std::move(nativeFile)) { }

OwnerLock::~OwnerLock() { release(); }

int OwnerLock::open() const
{
    // The user's own: nobody else may take or block it through its permissions, and no
    // program this process starts inherits it.
    return ::open(QFile::encodeName(m_file).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

bool OwnerLock::tryTake()
{
    if (held())
        return true;
    const int fd = open();
    if (fd < 0)
        return false;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void OwnerLock::release()
{
    if (!held())
        return;
    ::close(m_fd);  // closing the descriptor lets the lock go
    m_fd = -1;
}

bool OwnerLock::usable() const
{
    if (held())
        return true;
    const int fd = open();
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

QString localServerLockFile(const QString& serverName)
{
    const QString socket = serverName.startsWith(QLatin1Char('/'))
        ? serverName
        : QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + serverName;
    return socket + QStringLiteral(".lock");
}

}  // namespace plat
