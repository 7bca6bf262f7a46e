#pragma once

// The program as a user installs it, for the end-to-end tests: the program folder as the
// build lays it out (the shipped settings and data, never a run's own) with the demo's
// settings, the demo host in C:\CC2 and the host's registry entry that names it, as the run
// command makes a first installation on the demo host.
// Each start runs the program as its main() does; its end takes the window and the
// program's globals with it.

#include "mainwindow/frmMain.h"
#include "mainwindow/modMainStartup.h"

#include "buttonedit/core/globals.h"
#include "files/filesglobals.h"
#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "iconviews/dragprotocol.h"
#include "services/core/ButtonTag.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "services/core/modIniUtil.h"
#include "services/frmAbout.h"
#include "testsupport/qvtest.h"

#include "platform/screen.h"

#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTest>

#include <functional>
#include <memory>

namespace e2e {

inline const QString kHost = QStringLiteral("C:\\CC2");

inline QByteArray nativeBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies a native folder's files into a Windows folder of the program folder's drive C.
inline void copyTree(const qvtest::ProgramFolder& pf, const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(from).relativeFilePath(file);
        if (relative == QLatin1String("CMakeLists.txt") || relative.startsWith(QLatin1String("README")))
            continue;
        pf.writeFile(to + u'\\' + QString(relative).replace(u'/', u'\\'), nativeBytes(file));
    }
}

// Gives the settings file the keys of the demo's own settings that it lacks, as the run
// command does for a program folder that has not run yet (scripts/demo-settings.sh).
inline void addDemoSettings()
{
    QFile demo(QStringLiteral(QV_SOURCE_DIR "/demo/settings.ini"));
    if (!demo.open(QIODevice::ReadOnly))
        qFatal("no demo/settings.ini");
    QString section;
    for (const QByteArray& raw : demo.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq);
        const QString absent = QStringLiteral("<absent>");
        if (modIniUtil::sGetStringFromIni(key, absent, section) == absent)
            modIniUtil::WriteToIni(key, line.mid(eq + 1), section);
    }
}

// What a process's end takes with it: the window and the program's globals.
inline void endProgram()
{
    delete modMain::mainForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    modMain::setUnsavedChangeQuestions({}, {});
    modMain::resetExitForTests();
    CMessageHandler::setAbnormalCloseHook({});
    frmAbout::setCommandsList({});
    resetServiceGlobals();
    resetFilesGlobals();
    gbSplitCommandLines = false;
}

// The BMP keys of a bar's buttons, "LINE,PLINE,|,ARC" (a separator as "|").
inline QString keysOf(const IconBar& bar)
{
    QStringList keys;
    const IconBarModel& m = bar.model();
    for (int i = 1; i <= m.ButtonCount(); ++i)
        keys << ButtonTag(m.element(i)->tag).value(u"BMP");
    return keys.join(u',');
}

inline QString panelText(frmMain& form, const char* name)
{
    auto* label = form.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no panel %1>").arg(QLatin1String(name));
}

// The installation with the demo's settings, every message box and started program
// recorded and the process's end replaced; a modal dialog goes to next, when set, and is
// then taken as cancelled.
struct Installation {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    qvtest::RecordedShell shell;
    qvtest::ExitRecorder exits;
    std::function<void(QDialog&)> next;

    Installation()
    {
        copyTree(pf, QStringLiteral(QV_SOURCE_DIR "/data"), pf.winPath());
        addDemoSettings();
        // The host as the sources make it, not the build folder's, which a run has edited.
        copyTree(pf, qvtest::demoHost(), kHost);
        qvtest::writeHostRegistry(pf, kHost);
        prompts.onModal = [this](QDialog& d) {
            if (next)
                next(d);
            return 0;
        };
    }
    ~Installation() { ended(); }

    // One start of the program, as its main() makes it: the window it shows.
    frmMain* start()
    {
        modMain::Main();
        frmMain* form = modMain::mainForm();
        if (form && !QTest::qWaitForWindowExposed(form))
            return nullptr;
        QCoreApplication::processEvents();
        return form;
    }
    void ended() { endProgram(); }

    QString log() const { return pf.logText(); }
};

// Sends a drag's data to a widget as a drag that enters, moves and drops at a point; the
// drop action it hands back.
inline Qt::DropAction dropOn(QWidget* target, const QPoint& at, const QMimeData* data, int allowedEffects,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::DropActions actions = iconviews::dragprotocol::qtActions(allowedEffects);
    iconviews::dragprotocol::beginDrag();
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent drop(at, actions, data, Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// Drags pool picture index with the mouse to a point of a widget: the pool view starts the
// drag with its own data, which the platform's drag loop would carry to the target.
inline bool dragFromPool(ImageView& view, qint32 index, QWidget* target, const QPoint& at,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (!view.element(index).imageVisible)
        view.setSelectedIndex(index);  // scrolls it into view
    const QRect r = view.element(index).image;
    const QPoint from(
        (r.left() + r.width() / 2) / plat::twipsPerPixelX(), (r.top() + r.height() / 2) / plat::twipsPerPixelY());
    const QPoint away = from + QPoint(QApplication::startDragDistance() + 10, 0);
    bool dropped = false;
    ImageView::setDragRunnerForTests([&](QMimeData* data, int allowed) {
        dragkinds::markAsThisRunsForTests(*data);
        const Qt::DropAction action = dropOn(target, at, data, allowed, modifiers);
        dropped = action != Qt::IgnoreAction;
        return iconviews::dragprotocol::takeHandedBack();
    });
    QWidget* port = view.hWnd();
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(away), port->mapToGlobal(QPointF(away)), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(port, &move);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, away);
    ImageView::setDragRunnerForTests({});
    return dropped;
}

// Drags button place of one bar onto a point of another widget: the press selects it, the
// drag carries the bar's own drag text, and the source bar completes the drag with what the
// target handed back, as its drag does when the platform's loop returns.
inline Qt::DropAction dragFromBar(IconBar& bar, int place, QWidget* target, const QPoint& at)
{
    const QPoint from = bar.elementRect(place, false).center();
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, from);
    const int allowed = bar.BarDragEffects(false);
    const std::unique_ptr<QMimeData> data(iconviews::dragprotocol::mimeData(bar.BarDragText(), allowed));
    dragkinds::markAsThisRunsForTests(*data);
    const Qt::DropAction action = dropOn(target, at, data.get(), allowed);
    bar.CompleteBarDrag(qint16(place), iconviews::dragprotocol::takeHandedBack());
    return action;
}

}  // namespace e2e
