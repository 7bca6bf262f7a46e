#include "mainwindow/frmMainStartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <cstdio>

namespace startupprobe {
namespace {

// The process's peak resident memory so far ("36120kB"), from the kernel's own count,
// which starts afresh with the program (the rusage a parent sees keeps the peak of the
// process it was started from).
QByteArray peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "?";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).simplified().replace(' ', "");
    return "?";
}

class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget* window, QByteArray (*describe)(QWidget*))
        : QObject(window), m_window(window), m_describe(describe)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::Paint || m_done)
            return QObject::eventFilter(watched, event);
        m_done = true;
        // After this paint is on the backing store: the window is there for the user.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QByteArray line = "shown " + QByteArray::number(m_window->width()) + 'x'
                    + QByteArray::number(m_window->height()) + " peak=" + peakMemory()
                    + (m_describe ? ' ' + m_describe(m_window) : QByteArray()) + '\n';
                std::fputs(line.constData(), stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    QByteArray (*m_describe)(QWidget*);
    bool m_done = false;
};

}  // namespace

bool quitWhenShownAsked() { return !qEnvironmentVariableIsEmpty(kQuitWhenShown); }

void quitAtFirstPaint(QWidget* window, QByteArray (*describe)(QWidget*))
{
    if (!quitWhenShownAsked())
        return;
    if (!window || !window->isVisible()) {
        std::fputs("no window\n", stdout);
        std::fflush(stdout);
        // Leaves as soon as the event loop runs: start-up ended without a window to show.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        return;
    }
    new FirstPaint(window, describe);
}

}  // namespace startupprobe
