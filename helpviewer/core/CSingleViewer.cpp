#include "helpviewer/core/CSingleViewer.h"

#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace {
const QByteArray kClose = "CLOSE\n";
}

QString CSingleViewer::defaultName() { return QStringLiteral("Lexovia-") + QString::number(::getuid()); }

CSingleViewer::CSingleViewer(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) { }

CSingleViewer::~CSingleViewer() { stop(); }

bool CSingleViewer::listen()
{
    stop();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A viewer that crashed leaves its socket file; nobody answers on it.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) {
            stop();
            return false;
        }
    }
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

void CSingleViewer::stop()
{
    if (!m_server)
        return;
    m_server->close();
    delete m_server;
    m_server = nullptr;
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
