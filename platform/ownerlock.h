#pragma once

#include <QString>

// The owner of a name that only one process at a time may hold, such as the name a local
// server listens under: whoever holds the lock on a file beside it owns the name, and only
// the owner creates or removes what goes with it. The lock is the kernel's (flock), so it
// goes with its holder however the holder ends: a holder that was killed blocks nobody, and
// an owner that is still ending keeps the name until its process is gone.
namespace plat {

class OwnerLock
{
public:
    explicit OwnerLock(QString nativeFile);
    ~OwnerLock();
    OwnerLock(const OwnerLock&) = delete;
    OwnerLock& operator=(const OwnerLock&) = delete;

    // Takes the lock when nobody holds it now, without waiting; true when this object holds
    // it (also when it held it already).
    bool tryTake();
    bool held() const { return m_fd >= 0; }
    // Lets the lock go: the next taker owns the name.
    void release();
    // Whether the lock file can be opened at all (false, for example, where another user's
    // file has the name): no lock then tells who owns the name.
    bool usable() const;

    QString file() const { return m_file; }

private:
    int open() const;

    QString m_file;
    int m_fd = -1;
};

// The lock file beside the socket of a local server named serverName, as Qt's local server
// places its socket: the name itself when it is a path, else in the temporary folder.
QString localServerLockFile(const QString& serverName);

}  // namespace plat
