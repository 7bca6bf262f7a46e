#pragma once

#include <QByteArray>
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
    // Who may open the lock file: only this user, or every user of its folder (who then
    // needs only to read it to take the lock).
    enum class Access { UserOnly, AnyUser };
    enum class Take {
        Taken,  // this object holds the lock (also when it held it already)
        Held,   // another holder has it now
        NoLock  // the file cannot be opened or locked at all: no lock tells who owns the name
    };

    explicit OwnerLock(QString nativeFile, Access access = Access::UserOnly);
    ~OwnerLock();
    OwnerLock(const OwnerLock&) = delete;
    OwnerLock& operator=(const OwnerLock&) = delete;

    // Takes the lock when nobody holds it now, without waiting. The holder writes its process
    // id into the file, and a line of its own (note) where it gives one, so that others can
    // tell who owns the name; a file it may only read stays as it is.
    Take take(const QByteArray& note = {});
    bool tryTake() { return take() == Take::Taken; }
    bool held() const { return m_fd >= 0; }
    // Lets the lock go: the next taker owns the name.
    void release();

    // What the holder wrote into the file. Unknown (pid 0) while the file names nobody whole,
    // for example in the moment between the taking and the writing.
    struct Holder {
        qint64 pid = 0;
        QByteArray note;
        bool known() const { return pid > 0; }
    };
    Holder holder() const;

    QString file() const { return m_file; }

private:
    QString m_file;
    Access m_access;
    int m_fd = -1;
};

// The lock file beside the socket of a local server named serverName, as Qt's local server
// places its socket: the name itself when it is a path, else in the temporary folder.
QString localServerLockFile(const QString& serverName);

}  // namespace plat
