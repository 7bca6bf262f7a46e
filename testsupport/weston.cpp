/*
 * Runs weston-debug scene-graph once, waiting up to 20 seconds, and parses its text. Each
 * xdg_toplevel view line opens a DesktopWindow with its pid and title, and the position line after
 * it fills in the rectangle. placeInStack and describe read the list this returns.
 */
#include "testsupport/weston.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace qvtest {

QList<DesktopWindow> desktopWindows(QString* whyNot)
{
    QList<DesktopWindow> out;
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("weston-debug"));
    if (tool.isEmpty()) {
        if (whyNot)
            *whyNot = QStringLiteral("weston-debug is not installed");
        return out;
    }
    QProcess p;
    p.start(tool, {QStringLiteral("scene-graph")});
    // A timeout, a crash or a nonzero exit all count as no answer; a tool still running is killed
    // and reaped before its error output is read.
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
        if (whyNot)
            *whyNot
                = QStringLiteral("weston-debug did not answer: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return out;
    }
    // The layers come from the top down, and so do the views of each layer:
    //   View 0 (role xdg_toplevel, PID 4242, surface ID 30, top-level window 'Quorvane' of quorvane, 0x...):
    //       position: (1001, 759) -> (1103, 831)
    static const QRegularExpression view(
        QStringLiteral(R"(^\s*View \d+ \(role xdg_toplevel, PID (\d+), .*top-level window '(.*)' of )"));
    static const QRegularExpression position(
        QStringLiteral(R"(^\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))"));
    // inWindow ties the next position line to the view just read; once a rectangle is set, further
    // position lines are ignored until another toplevel view.
    bool inWindow = false;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (const QRegularExpressionMatch m = view.match(line); m.hasMatch()) {
            // The rect stays null until a position line follows.
            out.append({m.captured(1).toLongLong(), m.captured(2), QRect()});
            inWindow = true;
            continue;
        }
        if (inWindow) {
            if (const QRegularExpressionMatch m = position.match(line); m.hasMatch()) {
                // The end corner is exclusive, so 1 is taken off: (1001, 759) -> (1103, 831) gives
                // a rect at 1001,759 of 102x72.
                out.last().rect = QRect(QPoint(m.captured(1).toInt(), m.captured(2).toInt()),
                    QPoint(m.captured(3).toInt() - 1, m.captured(4).toInt() - 1));
                inWindow = false;
            }
        }
    }
    // The reason is set only for an empty list; a list whose views lack positions comes without
    // one.
    if (out.isEmpty() && whyNot)
        *whyNot = QStringLiteral("the compositor shows no window");
    return out;
}

qsizetype placeInStack(const QList<DesktopWindow>& windows, const QSize& size)
{
    const qint64 self = QCoreApplication::applicationPid();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // Matching this process's pid and the size picks out one of this program's windows; the
        // first match from the top wins.
        if (windows.at(i).pid == self && windows.at(i).rect.size() == size)
            return i;
    }
    return -1;
}

QString describe(const QList<DesktopWindow>& windows)
{
    QStringList lines;
    for (const DesktopWindow& w : windows)
        lines << QStringLiteral("'%1' (pid %2) at %3,%4 %5x%6")
                     .arg(w.title)
                     .arg(w.pid)
                     .arg(w.rect.x())
                     .arg(w.rect.y())
                     .arg(w.rect.width())
                     .arg(w.rect.height());
    return lines.join(QStringLiteral("; "));
}

}  // namespace qvtest
