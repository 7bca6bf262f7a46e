#include "helpviewer/core/CSingleViewer.h"

#include "platform/displayname.h"
#include "platform/processes.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <chrono>
#include <optional>
#include <tuple>
#include <utility>

#include <unistd.h>

namespace {
const QByteArray kClose = "CLOSE\n";
// How often a viewer waiting for the name tries it again (milliseconds).
constexpr int kRetryMs = 100;

// A request for a viewer, in the order requests came: when its process started (the
// kernel's ticks), which process, and when the viewer was made (for two viewers of one
// process, or processes started within one tick).
struct Request {
    qint64 started = 0;
    qint64 pid = 0;
    qint64 made = 0;
    bool operator<(const Request& o) const { return std::tie(started, pid, made) < std::tie(o.started, o.pid, o.made); }
};

// The request of a name's holder, from its lock file's lines; none for a holder that wrote
// none (not a viewer of this kind) or is being written.
std::optional<Request> requestOf(const plat::OwnerLock::Holder& holder)
{
    const QList<QByteArray> parts = holder.note.split(' ');
    if (!holder.known() || parts.size() != 2)
        return std::nullopt;
    Request r;
    bool started = false;
    bool made = false;
    r.pid = holder.pid;
    r.started = parts.at(0).toLongLong(&started);
    r.made = parts.at(1).toLongLong(&made);
    if (!started || !made)
        return std::nullopt;
    return r;
}

// A holder as its lock file names it: the owners a viewer asked are told apart by it.
QByteArray ownerKey(const plat::OwnerLock::Holder& holder)
{
    return holder.known() ? QByteArray::number(holder.pid) + '\n' + holder.note : QByteArray();
}

}  // namespace

QString CSingleViewer::defaultName() { return nameFor(plat::currentDisplayName()); }

QString CSingleViewer::nameFor(const QString& display)
{
    // A display's name may hold any character (a host, a socket's path): the local socket's
    // file is named by a digest of it.
    const QByteArray digest = QCryptographicHash::hash(display.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("Lexovia-") + QString::number(::getuid()) + QLatin1Char('-')
        + QString::fromLatin1(digest.toHex().left(16));
}

CSingleViewer::CSingleViewer(QString name, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_lock(plat::localServerLockFile(m_name))
{
    const qint64 made = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    m_request = QByteArray::number(plat::processStartTime(::getpid())) + ' ' + QByteArray::number(made);
}

CSingleViewer::~CSingleViewer() { stop(); }

bool CSingleViewer::listen()
{
    if (m_server)
        return true;
    const plat::OwnerLock::Take lock = m_lock.take(m_request);
    if (lock == plat::OwnerLock::Take::Held)
        return false;  // a viewer owns the name, perhaps one that is still ending
    const bool owner = lock == plat::OwnerLock::Take::Taken;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A server that does not listen removes nothing as it goes; a viewer waiting for the
    // name goes on waiting.
    const auto notNow = [this] {
        delete std::exchange(m_server, nullptr);
        m_lock.release();
        return false;
    };
    if (!m_server->listen(m_name)) {
        // With the lock, a socket under the name is one a viewer that crashed left. Where no
        // lock can be had, one that nobody answers on is.
        if (!owner && isRunning(m_name))
            return notNow();
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return notNow();
    }
    if (m_retry)
        m_retry->stop();
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->canReadLine() && s->readLine() == kClose)
                    emit closeRequested();
            });
        }
    });
    return true;
}

bool CSingleViewer::takeOver(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    m_waiting = true;
    m_inTakeOver = true;
    Turn turn = tryTurn();
    while (turn == Turn::Waiting) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0)
            break;
        // The owner was asked to close; its lock goes with its process. One that does not
        // listen (yet, or any more) is asked again on the next try.
        QEventLoop pause;
        QTimer::singleShot(int(qMin<qint64>(left, kRetryMs)), &pause, &QEventLoop::quit);
        m_pause = &pause;
        pause.exec();
        m_pause = nullptr;
        turn = tryTurn();
    }
    m_inTakeOver = false;
    switch (turn) {
    case Turn::Listening:
        return true;
    case Turn::Superseded:
        QMetaObject::invokeMethod(this, [this] { emit closeRequested(); }, Qt::QueuedConnection);
        return false;
    case Turn::Waiting:
        break;
    }
    // The owner has not gone yet: the name is taken as soon as it lets go.
    if (!m_retry) {
        m_retry = new QTimer(this);
        m_retry->setInterval(kRetryMs);
        connect(m_retry, &QTimer::timeout, this, [this] { tryTurn(); });
    }
    m_retry->start();
    return false;
}

CSingleViewer::Turn CSingleViewer::tryTurn()
{
    if (m_superseded)
        return Turn::Superseded;
    if (listen()) {
        stopWaiting();
        return Turn::Listening;
    }
    const plat::OwnerLock::Holder owner = m_lock.holder();
    const std::optional<Request> theirs = requestOf(owner);
    const std::optional<Request> mine = requestOf({::getpid(), m_request});
    if (theirs && mine && *mine < *theirs) {
        // A later request has the name: this viewer goes, as a running one goes for a later
        // start; one still inside takeOver is asked on its return.
        m_superseded = true;
        stopWaiting();
        if (!m_inTakeOver)
            QMetaObject::invokeMethod(this, [this] { emit closeRequested(); }, Qt::QueuedConnection);
        return Turn::Superseded;
    }
    askToClose(ownerKey(owner));
    return Turn::Waiting;
}

void CSingleViewer::askToClose(const QByteArray& owner)
{
    if (m_asking || m_asked.contains(owner))
        return;
    auto* socket = new QLocalSocket(this);
    m_asking = socket;
    connect(socket, &QLocalSocket::connected, this, [this, socket, owner] {
        // The name may have passed on since its lines were read (a holder writes them before
        // it listens): only the owner decided on is asked.
        if (ownerKey(m_lock.holder()) != owner) {
            socket->abort();
            return;
        }
        m_asked.append(owner);
        socket->write(kClose);
        socket->flush();
    });
    const auto gone = [this, socket, owner] {
        if (m_asking != socket)
            return;
        m_asking = nullptr;
        socket->deleteLater();
        // An owner that was asked drops the connection as its process ends: the name is
        // free now. One that could not be reached is tried again on the next try. Inside
        // takeOver the name is taken on its way out of the wait, so that no event runs
        // between the taking and the start's windows (a close asked meanwhile finds them).
        if (!m_asked.contains(owner))
            return;
        if (m_pause)
            m_pause->quit();
        else
            QMetaObject::invokeMethod(this, [this] {
                if (m_waiting && !m_inTakeOver)
                    tryTurn();
            }, Qt::QueuedConnection);
    };
    connect(socket, &QLocalSocket::disconnected, this, gone);
    connect(socket, &QLocalSocket::errorOccurred, this, gone);
    socket->connectToServer(m_name);
}

void CSingleViewer::stopWaiting()
{
    m_waiting = false;
    if (m_retry)
        m_retry->stop();
    if (QLocalSocket* asking = std::exchange(m_asking, nullptr)) {
        asking->abort();
        asking->deleteLater();
    }
}

void CSingleViewer::stop()
{
    stopWaiting();
    if (m_server) {
        // Removes the socket, which is this viewer's as long as it holds the lock.
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    m_lock.release();
}

bool CSingleViewer::closeRunningViewer(const QString& name, int timeoutMs)
{
    QLocalSocket socket;
    QEventLoop loop;
    bool asked = false;
    bool gone = false;
    QObject::connect(&socket, &QLocalSocket::connected, &loop, [&] {
        asked = true;
        socket.write(kClose);
        socket.flush();
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, [&] {
        gone = asked;
        loop.quit();
    });
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, [&](QLocalSocket::LocalSocketError e) {
        // The running viewer ending closes the connection from its side.
        if (asked && e == QLocalSocket::PeerClosedError)
            gone = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    socket.connectToServer(name);
    if (socket.state() != QLocalSocket::UnconnectedState || asked)
        loop.exec();
    return gone;
}

bool CSingleViewer::isRunning(const QString& name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    const bool up = socket.waitForConnected(200);
    socket.abort();
    return up;
}
