#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running viewer per user. The running viewer listens under a name of the user's own;
// a second start connects, asks it to close and waits until its connection drops, which
// is when the first viewer's process has ended. A second start always ends the running
// viewer, whatever its windows show.
class CSingleViewer : public QObject
{
    Q_OBJECT

public:
    // The name the viewer listens under: the program's name and the user's id.
    static QString defaultName();

    explicit CSingleViewer(QString name = defaultName(), QObject* parent = nullptr);
    ~CSingleViewer() override;

    // Starts listening, taking over a name a crashed viewer left behind.
    bool listen();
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
    QLocalServer* m_server = nullptr;
};
