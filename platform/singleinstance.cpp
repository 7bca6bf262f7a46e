#include "platform/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <unistd.h>

namespace plat {
namespace {

const QByteArray kShow = "SHOW\n";
const QByteArray kShown = "SHOWN\n";

// The channel's name: the program's, the user's and the folder's, so copies on other
// folders, and other users' copies, never meet.
QString serverNameFor(const QString& nativeFolder, const QString& name)
{
    QString canonical = QFileInfo(nativeFolder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(nativeFolder);
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256);
    return name + QLatin1Char('-') + QString::number(::getuid()) + QLatin1Char('-')
        + QString::fromLatin1(hash.toHex().left(16));
}

}  // namespace

SingleInstance::SingleInstance(const QString& nativeFolder, const QString& name, QObject* parent)
    : QObject(parent),
      m_lock(QDir(nativeFolder).filePath(QLatin1Char('.') + name + QStringLiteral(".lock")), OwnerLock::Access::AnyUser),
      m_serverName(serverNameFor(nativeFolder, name))
{ }

SingleInstance::~SingleInstance()
{
    // The channel goes before the lock: only the holder removes it.
    if (m_server) {
        m_server->close();
        delete m_server;
    }
}

bool SingleInstance::claim()
{
    if (m_lock.held())
        return true;
    switch (m_lock.take()) {
    case OwnerLock::Take::Held:
        return false;
    case OwnerLock::Take::NoLock:
        return true;
    case OwnerLock::Take::Taken:
        break;
    }

    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Whoever listened under the name before ended without removing it: the lock is ours.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName))
        return true;  // later starts still find the lock; they only cannot reach this copy
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (!s->canReadLine() || s->readLine() != kShow)
                    return;
                emit showRequested();
                s->write(kShown);
                s->flush();
            });
        }
    });
    return true;
}

bool SingleInstance::askRunningToShow(int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    // The running copy may have its lock but not yet listen: it is tried again until the
    // time is up.
    while (clock.elapsed() < timeoutMs) {
        QLocalSocket socket;
        QEventLoop loop;
        bool shown = false;
        bool refused = false;
        QObject::connect(&socket, &QLocalSocket::connected, &loop, [&] {
            socket.write(kShow);
            socket.flush();
        });
        QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
            if (socket.canReadLine()) {
                shown = socket.readLine() == kShown;
                loop.quit();
            }
        });
        QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, [&](QLocalSocket::LocalSocketError) {
            refused = socket.state() != QLocalSocket::ConnectedState;
            loop.quit();
        });
        QTimer::singleShot(qMax<qint64>(1, timeoutMs - clock.elapsed()), &loop, &QEventLoop::quit);
        socket.connectToServer(m_serverName);
        if (socket.state() != QLocalSocket::UnconnectedState)
            loop.exec();
        else
            refused = true;
        if (shown)
            return true;
        if (!refused)
            return false;  // connected, but no answer in time
        QEventLoop pause;
        QTimer::singleShot(100, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return false;
}

qint64 SingleInstance::runningProcess() const { return m_lock.holder().pid; }

}  // namespace plat
