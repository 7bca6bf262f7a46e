#pragma once

#include "platform/ownerlock.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QTimer;

// One running viewer per user. The running viewer listens under a name of the user's own;
// a second start connects, asks it to close and waits until its connection drops, which
// is when the first viewer's process has ended. A second start always ends the running
// viewer, whatever its windows show.
//
// The name belongs to the viewer that holds the lock beside its socket, and only that one
// creates or removes the socket: a viewer still ending keeps the name (and its lock) until
// its process has gone, so a new viewer that comes meanwhile neither takes the socket from
// under it nor has its own removed by it; the new one takes the name once the old one let it go.
class CSingleViewer : public QObject
{
    Q_OBJECT

public:
    // The name the viewer listens under: the program's name and the user's id.
    static QString defaultName();

    explicit CSingleViewer(QString name = defaultName(), QObject* parent = nullptr);
    ~CSingleViewer() override;

    // Starts listening when the name is free, taking over a socket a viewer that crashed left
    // behind. False while another viewer owns the name; its socket stays as it is.
    bool listen();
    // Takes the name over for this viewer: asks the viewer that owns it to close and waits
    // (letting events run) up to timeoutMs for it to let the name go. True when this viewer
    // listens on return; otherwise it goes on trying and listens once the name is free.
    bool takeOver(int timeoutMs = 10000);
    bool isListening() const { return m_server != nullptr; }
    // Stops listening and lets the name go.
    void stop();

    // Asks the viewer listening under the name to close and waits (letting events run) up
    // to timeoutMs for it to go. False when none was running or it did not go in time.
    static bool closeRunningViewer(const QString& name = defaultName(), int timeoutMs = 10000);

    // Whether a viewer listens under the name now.
    static bool isRunning(const QString& name = defaultName());

signals:
    // A second start asked this viewer to close: the viewer's exit runs.
    void closeRequested();

private:
    QString m_name;
    plat::OwnerLock m_lock;
    QLocalServer* m_server = nullptr;
    // Tries the name again while another viewer still owns it.
    QTimer* m_retry = nullptr;
};
