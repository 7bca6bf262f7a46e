#pragma once

#include "testsupport/xinput.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

// Another program for the drag tests of both programs, on the same desktop: the drag source of
// testsupport/dragsource.cpp (built against this project's Qt, and against Qt 5 as an older
// toolkit's program) or testsupport/gtkdragsource.py (a GTK 3 program), with what it says of
// its drags. Only in tests (QV_SOURCE_DIR, QV_BINARY_DIR).
namespace qvtest {

// The other program built against the Qt of this program, or against Qt 5.
inline QString dragSource(bool qt5 = false)
{
    return qt5 ? QStringLiteral(QV_BINARY_DIR "/tests/qv_dragsource_qt5")
               : QStringLiteral(QV_BINARY_DIR "/tests/qv_dragsource");
}
// The same other program's text box as a GTK 3 program's (run from the sources), and whether
// it can run: GTK 3's introspection data and Python's bindings to it are installed.
inline QString gtkDragSource() { return QStringLiteral(QV_SOURCE_DIR "/testsupport/gtkdragsource.py"); }
inline bool gtkInstalled()
{
    static const bool installed = QProcess::execute(gtkDragSource(), {QStringLiteral("check")}) == 0;
    return installed;
}
// The program whose text box an editor source drags from; a null string, and why not in
// `missing`, where its toolkit is not installed.
inline QString editorProgram(bool qt5, bool gtk, QString* missing)
{
    const QString program = gtk ? gtkDragSource() : dragSource(qt5);
    if (gtk ? !gtkInstalled() : !QFileInfo::exists(program)) {
        *missing = gtk ? QStringLiteral("GTK 3's Python bindings are not installed: no GTK program to drag from")
                       : QStringLiteral("Qt 5's widgets are not installed: no Qt 5 program to drag from");
        return QString();
    }
    return program;
}

// Starts the other program with its window's top left at `topLeft`, from which a drag of text
// or of a file starts ("text", "file", "textedit"; or "target", a window that takes drops);
// at: the middle of its window (for a text box, a place on its selected words), as it says
// once shown. Null where it did not start or say so. Ends with the returned process.
inline std::unique_ptr<QProcess> startOtherProgram(const QString& program, const QString& kind, const QString& what,
    const QPoint& topLeft, QPoint* at, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    auto p = std::make_unique<QProcess>();
    p->setProgram(program);
    p->setArguments({kind, what, QString::number(topLeft.x()), QString::number(topLeft.y())});
    p->setProcessEnvironment(environment);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start();
    if (!p->waitForStarted(10000))
        return nullptr;
    QByteArray out;
    QDeadlineTimer deadline(15000);
    while (!out.contains('\n') && !deadline.hasExpired()) {
        QTest::qWait(20);
        out += p->readAllStandardOutput();
    }
    const QList<QByteArray> words = out.trimmed().split(' ');
    if (words.size() != 3 || words.at(0) != "ready")
        return nullptr;
    *at = QPoint(words.at(1).toInt(), words.at(2).toInt());
    return p;
}

// Whether the other program has said its drag began ("dragging"), read without taking it.
inline std::function<bool()> dragBegun(QProcess& p)
{
    return [&p] { return p.peek(1 << 16).contains("dragging"); };
}

// Whether the other program's text box has said that a drag of its own has been answered over
// the box ("over"): the drag looks where the pointer is only once it runs, after it said it
// began, and a hand that lets go before any place answered it ends the drag with no drop.
inline std::function<bool()> dragOverItself(QProcess& p)
{
    return [&p] { return p.peek(1 << 16).split('\n').contains("over"); };
}

// What the other program said after `word` the first time it said it (a line of its own);
// a null array when it did not say so in time. said: what it said.
inline QByteArray otherProgramSays(QProcess& p, const QByteArray& word, QByteArray* said)
{
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        *said += p.readAllStandardOutput();
        const qsizetype at = said->indexOf(word);
        const qsizetype end = at < 0 ? -1 : said->indexOf('\n', at);
        if (end > at)
            return said->mid(at + word.size(), end - at - word.size());
        QTest::qWait(20);
    }
    return QByteArray();
}
// The action the other program's drag ended with ("dropped <action>"): 0 nothing, 1 a
// copy, 2 a move, 4 a link; -1 when it did not say so in time.
inline int otherProgramsDrop(QProcess& p, QByteArray* said)
{
    const QByteArray action = otherProgramSays(p, "dropped ", said);
    return action.isNull() ? -1 : action.trimmed().toInt();
}
// What another program's text box held once its drag had ended ("kept <text>"); a null
// string when it did not say so in time.
inline QString otherProgramsText(QProcess& p, QByteArray* said)
{
    const QByteArray text = otherProgramSays(p, "kept ", said);
    return text.isNull() ? QString() : QString::fromUtf8(text);
}
// Waits until the other program has said `word` (as a line's start) `times` times in all.
inline bool otherProgramSaidTimes(QProcess& p, QByteArray* said, const QByteArray& word, int times)
{
    const auto count = [&] {
        int n = 0;
        for (const QByteArray& line : said->split('\n'))
            n += line.startsWith(word) ? 1 : 0;
        return n;
    };
    QDeadlineTimer deadline(10000);
    while (count() < times && !deadline.hasExpired()) {
        QTest::qWait(20);
        *said += p.readAllStandardOutput();
    }
    return count() >= times;
}
// The last line the other program said that starts with `word`.
inline QByteArray lastSaid(const QByteArray& said, const QByteArray& word)
{
    QByteArray last;
    for (const QByteArray& line : said.split('\n'))
        last = line.startsWith(word) ? line : last;
    return last;
}
// Asks the other program to end (its input closes); false when it had to be killed.
inline bool endOtherProgram(QProcess& p)
{
    p.closeWriteChannel();
    if (p.state() == QProcess::NotRunning || p.waitForFinished(10000))
        return true;
    p.kill();
    p.waitForFinished(5000);
    return false;
}

// Whether a window of this program has been told of a drag at a place (to a pixel),
// whatever it answered: the desktop's drag reaches a window before its widgets.
class WindowDragSeen : public QObject
{
public:
    explicit WindowDragSeen(const QPoint& at) : m_at(at) { QCoreApplication::instance()->installEventFilter(this); }
    ~WindowDragSeen() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (window && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
            const QPoint at = window->mapToGlobal(static_cast<QDragMoveEvent*>(event)->position().toPoint());
            seen = seen || (at - m_at).manhattanLength() <= 1;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPoint m_at;
};

// A click as a hand makes it while another program's drag holds the pointer: over this
// program (`here`), once the drag there has been answered (the other program reports one
// place at a time, each once this program has answered the last, so the hand keeps still but
// for a pixel till the answer is there); or over the other program's window, where this
// program hears nothing. False where this program never heard of the drag there.
inline bool clickWhileADragHolds(XInput& hand, const QPoint& at, bool here)
{
    WindowDragSeen seen(at);
    hand.moveTo(at + QPoint(2, 1));
    hand.moveTo(at);
    hand.sync();
    QDeadlineTimer deadline(10000);
    for (int nudge = 0; here && !seen.seen && !deadline.hasExpired(); ++nudge) {
        QTest::qWait(25);
        hand.moveTo(at + QPoint(0, nudge % 2));
    }
    if (here && !seen.seen)
        return false;
    hand.button(true);
    hand.sync();
    hand.button(false);
    hand.sync();
    return true;
}

}  // namespace qvtest
