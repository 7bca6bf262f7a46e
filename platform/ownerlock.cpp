#include "platform/ownerlock.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

OwnerLock::OwnerLock(QString nativeFile, Access access) : m_file(std::move(nativeFile)), m_access(access) { }

OwnerLock::~OwnerLock() { release(); }

OwnerLock::Take OwnerLock::take(const QByteArray& note)
{
    if (held())
        return Take::Taken;
    // No program this process starts inherits the lock. A user's own file: nobody else may
    // take or block it through its permissions.
    const QByteArray path = QFile::encodeName(m_file);
    const bool anyUser = m_access == Access::AnyUser;
    bool writable = true;
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, anyUser ? 0666 : 0600);
    if (fd < 0 && anyUser) {
        // Another user's lock file, or a folder this user may not write: a lock needs only
        // reading.
        writable = false;
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0)
        return Take::NoLock;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? Take::Held : Take::NoLock;
    }
    m_fd = fd;
    if (writable) {
        // Written over the last holder's lines before the file is cut to length, so that a
        // reader meanwhile finds one holder whole, never an empty file.
        QByteArray who = QByteArray::number(qint64(::getpid())) + '\n';
        if (!note.isEmpty())
            who += note + '\n';
        if (::pwrite(fd, who.constData(), size_t(who.size()), 0) == who.size() && ::ftruncate(fd, who.size()) == 0) {
            // Who holds the lock only helps others tell it; the lock holds without it.
        }
    }
    return Take::Taken;
}

void OwnerLock::release()
{
    if (!held())
        return;
    ::close(m_fd);  // closing the descriptor lets the lock go
    m_fd = -1;
}

OwnerLock::Holder OwnerLock::holder() const
{
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The process's line, and the note's line when there is one; a line without its end is
    // one being written.
    const QList<QByteArray> lines = f.read(4096).split('\n');
    if (lines.size() < 2 || (lines.size() == 2 && !lines.at(1).isEmpty()))
        return {};
    Holder h;
    bool number = false;
    h.pid = lines.at(0).toLongLong(&number);
    if (!number || h.pid <= 0)
        return {};
    if (lines.size() > 2)
        h.note = lines.at(1);
    return h;
}

QString localServerLockFile(const QString& serverName)
{
    const QString socket = serverName.startsWith(QLatin1Char('/'))
        ? serverName
        : QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + serverName;
    return socket + QStringLiteral(".lock");
}

}  // namespace plat
