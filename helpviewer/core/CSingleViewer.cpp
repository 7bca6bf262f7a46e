#include "helpviewer/core/CSingleViewer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace {
const QByteArray kClose = "CLOSE\n";
// How often a viewer waiting for the name tries it again (milliseconds).
constexpr int kRetryMs = 100;
}

QString CSingleViewer::defaultName() { return QStringLiteral("Lexovia-") + QString::number(::getuid()); }

CSingleViewer::CSingleViewer(QString name, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_lock(plat::localServerLockFile(m_name))
{ }

CSingleViewer::~CSingleViewer() { stop(); }

bool CSingleViewer::listen()
{
    if (m_server)
        return true;
    const plat::OwnerLock::Take lock = m_lock.take();
    if (lock == plat::OwnerLock::Take::Held)
        return false;  // a viewer owns the name, perhaps one that is still ending
    const bool owner = lock == plat::OwnerLock::Take::Taken;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // With the lock, a socket under the name is one a viewer that crashed left. Where no
        // lock can be had, one that nobody answers on is.
        if (!owner && isRunning(m_name)) {
            stop();
            return false;
        }
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) {
            stop();
            return false;
        }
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
    while (!listen()) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) {
            // The owner has not gone yet: the name is taken as soon as it lets go.
            if (!m_retry) {
                m_retry = new QTimer(this);
                m_retry->setInterval(kRetryMs);
                connect(m_retry, &QTimer::timeout, this, [this] { listen(); });
            }
            m_retry->start();
            return false;
        }
        // The owner is asked to close; its lock goes with its process. One that does not
        // listen (yet, or any more) is given a moment.
        if (!closeRunningViewer(m_name, int(left))) {
            QEventLoop pause;
            QTimer::singleShot(int(qMin<qint64>(left, kRetryMs)), &pause, &QEventLoop::quit);
            pause.exec();
        }
    }
    return true;
}

void CSingleViewer::stop()
{
    if (m_retry)
        m_retry->stop();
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
