#pragma once

#include "platform/ownerlock.h"

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per program folder: two copies on one folder would each save over
// the other's sets and pools, and share one settings file and one log. The first start
// holds a lock on a file in the folder and listens for later starts; a later start finds
// the lock taken, asks the running copy to bring its window forward, and ends. The lock is
// the kernel's (flock), released whenever its holder ends, however it ends, so a copy that
// was killed never blocks the next start.
namespace plat {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // nativeFolder: the program folder; name: the program's name, which names the lock file
    // (".<name>.lock" in the folder) and the channel later starts reach this copy through.
    SingleInstance(const QString& nativeFolder, const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when no other copy runs on the folder; this copy then holds it until it ends. A
    // folder whose lock file cannot be opened at all (no such folder) stops nobody: true.
    bool claim();

    // For a start that found the folder taken: asks the running copy to bring its window
    // forward, letting events run meanwhile. True when it said it did within timeoutMs.
    bool askRunningToShow(int timeoutMs = 5000) const;

    // The process the running copy wrote into the lock file; 0 when unknown.
    qint64 runningProcess() const;

    // The lock file's native path, and the name later starts reach the holder under.
    QString lockFile() const { return m_lock.file(); }
    QString channelName() const { return m_serverName; }

signals:
    // A later start asked for this copy's window.
    void showRequested();

private:
    OwnerLock m_lock;
    QString m_serverName;
    QLocalServer* m_server = nullptr;
};

}  // namespace plat
