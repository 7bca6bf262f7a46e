#pragma once

#include "platform/ownerlock.h"

#include <QObject>
#include <QString>

class QEventLoop;
class QLocalServer;
class QLocalSocket;
class QTimer;

// One running viewer per user and display (one per desktop session). The running viewer
// listens under a name of the user's and its display's own; a second start on that display
// connects, asks it to close and waits until its connection drops, which is when the first
// viewer's process has ended. A second start always ends the running viewer, whatever its
// windows show. A viewer on another display (another desktop, a virtual X server a test or
// a remote session runs) has another name: neither meets the other.
//
// The name belongs to the viewer that holds the lock beside its socket, and only that one
// creates or removes the socket: a viewer still ending keeps the name (and its lock) until
// its process has gone, so a new viewer that comes meanwhile neither takes the socket from
// under it nor has its own removed by it; the new one takes the name once the old one let it go.
//
// Several new viewers may wait for one old viewer (help asked for twice while the old one is
// slow to end): the latest request is the one that stays. The holder of the name writes its
// request (when its process started, then when the viewer was made) beside its process id
// into the lock file; a waiting viewer that finds the name taken by a later request ends
// itself, and one that finds it taken by an earlier request asks that one to close. Each
// owner is asked once: a viewer asked again while it ends would cut its exit short.
class CSingleViewer : public QObject
{
    Q_OBJECT

public:
    // The name the viewer listens under: the program's name, the user's id and this process's
    // display (plat::currentDisplayName).
    static QString defaultName();
    // The name for a display, as plat::displayName gives it.
    static QString nameFor(const QString& display);

    explicit CSingleViewer(QString name = defaultName(), QObject* parent = nullptr);
    ~CSingleViewer() override;

    // Starts listening when the name is free, taking over a socket a viewer that crashed left
    // behind. False while another viewer owns the name; its socket stays as it is.
    bool listen();
    // Takes the name over for this viewer: asks the viewer that owns it to close and waits
    // (letting events run) up to timeoutMs for it to let the name go. True when this viewer
    // listens on return; otherwise it goes on trying in the background and listens once the
    // name is free, unless a later request takes the name first: then this viewer is asked
    // to close (closeRequested, from the event loop) as a later start asks a running one.
    bool takeOver(int timeoutMs = 10000);
    bool isListening() const { return m_server != nullptr; }
    // Whether a later request took the name while this viewer waited for it.
    bool superseded() const { return m_superseded; }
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
    enum class Turn { Listening, Waiting, Superseded };
    // One try at the name: listens when it is free; else asks an earlier owner to close, or
    // finds that a later request has it.
    Turn tryTurn();
    // Asks the owner of the name, named by its lock file's lines, to close, without waiting.
    void askToClose(const QByteArray& owner);
    // Tries the name no more: no retry, no owner asked any longer.
    void stopWaiting();

    QString m_name;
    plat::OwnerLock m_lock;
    // This viewer's request as the lock file gives it (see above).
    QByteArray m_request;
    QLocalServer* m_server = nullptr;
    // Tries the name again while another viewer still owns it.
    QTimer* m_retry = nullptr;
    // The connection that asks an owner to close, open until that owner's process has gone.
    QLocalSocket* m_asking = nullptr;
    // The owners asked to close, by their lock file's lines.
    QList<QByteArray> m_asked;
    // Waiting for the name, and inside takeOver (which asks this viewer to close on its
    // return, not from an event loop inside it).
    bool m_waiting = false;
    bool m_inTakeOver = false;
    // The wait inside takeOver, ended early when the owner asked has gone.
    QEventLoop* m_pause = nullptr;
    bool m_superseded = false;
};
