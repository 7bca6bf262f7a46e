#include "platform/updatelock.h"

#include "platform/fileops_p.h"

#include <QFile>
#include <QHash>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace plat {
namespace {

struct Held {
    int fd = -1;
    int depth = 0;
};

// The folders this process holds, by native path: a lock taken again inside one shares it
// (a second flock on another descriptor would wait for this process itself).
QHash<QString, Held>& heldFolders()
{
    // Never destroyed: a library's exit() may end the program through it after static destruction began.
    static auto* folders = new QHash<QString, Held>;
    return *folders;
}

// Locked, or false once the wait is over. A flock is released by the kernel when its
// holder ends, so a killed writer never leaves the folder locked.
bool lockWithin(int fd, int waitMs)
{
    struct timespec start {
    };
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        struct timespec now {
        };
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const qint64 waited = qint64(now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (waited >= waitMs)
            return false;
        const struct timespec pause {
            0, 1000000
        };
        ::nanosleep(&pause, nullptr);
    }
}

}  // namespace

UpdateLock::UpdateLock(const QString& winFile)
{
    const Result<QString> native = detail::nativeOf(winFile);
    if (!native)
        return;
    const QString folder = detail::parentOf(detail::writeTarget(native.value()));
    auto it = heldFolders().find(folder);
    if (it != heldFolders().end()) {
        ++it->depth;
        m_folder = folder;
        return;
    }
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (!lockWithin(fd, kUpdateLockWaitMs)) {
        ::close(fd);
        return;
    }
    heldFolders().insert(folder, Held{fd, 1});
    m_folder = folder;
}

UpdateLock::~UpdateLock()
{
    if (m_folder.isEmpty())
        return;
    auto it = heldFolders().find(m_folder);
    if (it == heldFolders().end() || --it->depth > 0)
        return;
    ::close(it->fd);  // closing the last descriptor releases the lock
    heldFolders().erase(it);
}

}  // namespace plat
