#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// SIGINT and SIGTERM as events of the UI thread. A signal handler may do next to nothing
// safely, so the handler only writes the signal's number into a pipe; the event loop reads
// it and emits received(), where the program can close as its own Exit does.
namespace plat {

class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // Takes over SIGINT and SIGTERM until destroyed, then puts the earlier handling back.
    // A signal the process was started with ignored (as nohup or a shell's background job
    // does) stays ignored. One at a time: a second watcher takes over nothing (watching()
    // is false).
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool watching() const;

signals:
    void received(int signalNumber);

private:
    void readPipe();

    struct Installed;
    std::unique_ptr<Installed> installed_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace plat
