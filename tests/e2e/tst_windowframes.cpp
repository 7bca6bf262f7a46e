// Every window Quorvane opens shows all its controls when it opens: each window is opened as
// a user opens it, through the main window's menu items, buttons, key presses and drops on a
// copy of the demo host, and each control of it must lie inside the window and inside what
// holds it, each caption must fit its control and each title its title bar.
#include "tests/e2e/installation.h"

#include "mainwindow/frmMainPools.h"
#include "testsupport/framecheck.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <map>

using e2e::Installation;

namespace {

// The windows seen and what each cuts off; each is kept as a screenshot.
struct Frames {
    QStringList seen;
    QStringList titles;
    QStringList faults;

    void check(QWidget& window)
    {
        if (!window.isVisible())
            window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            faults << window.objectName() + QStringLiteral(" was not shown");
        QCoreApplication::processEvents();
        seen << window.objectName();
        titles << window.windowTitle();
        // Each window as it opened, to look at: build/screenshots/windows/.
        const QString shots = QStringLiteral(QV_BINARY_DIR "/screenshots/windows/");
        QDir().mkpath(shots);
        window.grab().save(shots + QStringLiteral("%1-%2.png").arg(seen.size(), 2, 10, QLatin1Char('0')).arg(window.objectName()));
        const QStringList found = qvtest::frameFaults(window);
        if (!found.isEmpty())
            faults << qvtest::frameFaultText(window, found);
    }
};

QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

void click(QWidget& within, const QString& name)
{
    auto* b = within.findChild<QAbstractButton*>(name);
    QVERIFY2(b, qPrintable(within.objectName() + QStringLiteral(" has no ") + name));
    QTest::mouseClick(b, Qt::LeftButton);
}

// The right button on a grid's header, as the mouse gives it.
void rightClickHeader(QTableView& grid)
{
    QWidget* port = grid.horizontalHeader()->viewport();
    const QPoint at(10, port->height() / 2);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, port->mapToGlobal(at));
    QCoreApplication::sendEvent(port, &e);
}

}  // namespace

class TestWindowFrames : public QObject
{
    Q_OBJECT
private slots:
    void everyWindowShowsAllItsControls();
};

void TestWindowFrames::everyWindowShowsAllItsControls()
{
    Installation inst;
    QVERIFY2(inst.pf.readFile(e2e::kHost + QStringLiteral("\\fcwlang.dll")).startsWith("MZ"),
        "the demo host is not built");
    frmMain* form = inst.start();
    QVERIFY(form);

    // What the user does in a dialog before it closes; a dialog without a step is cancelled.
    Frames frames;
    std::map<QString, std::function<void(QDialog&)>> inside;
    inst.next = [&](QDialog& d) {
        frames.check(d);
        const auto step = inside.find(d.objectName());
        if (step != inside.end()) {
            const std::function<void(QDialog&)> act = step->second;
            inside.erase(step);
            act(d);
        }
        if (d.isVisible())
            d.reject();
    };
    const auto menu = [form](const char* item) {
        QAction* a = form->findChild<QAction*>(QLatin1String(item));
        QVERIFY2(a, item);
        a->trigger();
    };

    // The CC2 set, read again in place of what the bars show.
    inside[QStringLiteral("frmQuestion")] = [](QDialog& d) {
        click(d, QStringLiteral("optQuestion(0)"));
        click(d, QStringLiteral("cmdOK"));
    };
    click(*form, QStringLiteral("optIconBarSet(0)"));
    QCOMPARE(giCurSet, qint16(0));

    // The dialogs of the menus; from the About box its legal notice. The alignment dialog's
    // caption names the view the status bar names: the demo's settings choose none.
    inside[QStringLiteral("frmAbout")] = [](QDialog& d) { click(d, QStringLiteral("cmdLegal")); };
    inside[QStringLiteral("frmAlign")] = [&frames, form](QDialog& d) {
        const QString status = form->findChild<QLabel*>(QStringLiteral("View"))->text();
        if (status != QLatin1String("View: Default") || d.windowTitle() != QLatin1String("Current View: Default"))
            frames.faults << QStringLiteral("frmAlign: caption \"%1\" beside the status \"%2\"")
                                 .arg(d.windowTitle(), status);
    };
    for (const char* item : {"mnuAbout", "mnuAlignment", "mnuNumberOfButtons", "mnuSwapIconBars", "mnuIconProperties",
             "mnuScanFileExclusionList", "mnuAddApplication", "mnuFindCC2Directory", "mnuSavePool", "mnuDeleteSet"})
        menu(item);

    // The set saved under a new name: first the base menu, from a file of the user's own.
    inside[QStringLiteral("frmSaveIconBarSet")] = [&inside](QDialog& d) {
        inside[QStringLiteral("frmChooseMenu")] = [](QDialog& c) {
            click(c, QStringLiteral("optIconBarSet(52)"));
            click(c, QStringLiteral("cmdOK"));
        };
        d.findChild<QLineEdit*>(QStringLiteral("txtPath"))->setText(QStringLiteral("new.mnu"));
        click(d, QStringLiteral("cmdOK"));
    };
    menu("mnuSaveSet");

    // A set file of the user's own, by the set strip's custom button.
    inside[QStringLiteral("frmQuestion")] = [](QDialog& d) {
        click(d, QStringLiteral("optQuestion(0)"));
        click(d, QStringLiteral("cmdOK"));
    };
    click(*form, QStringLiteral("optIconBarSet(52)"));
    inside.erase(QStringLiteral("frmQuestion"));
    // A pool file of the user's own, by the pool strip's custom button.
    click(*form, QStringLiteral("optIconPool(52)"));

    // The windows that stay open beside the main window.
    for (const auto& [item, window] : {std::pair{"mnuZoomPoolIcons", "frmZoomPoolImageSize"},
             std::pair{"mnuMultiDeleteFromIconBarSet", "frmMultiDelete"},
             std::pair{"mnuMultiDeleteFromPool", "frmMultiDelete"}}) {
        menu(item);
        QWidget* w = nullptr;
        QTRY_VERIFY2((w = topLevel(QLatin1String(window))), window);
        frames.check(*w);
        w->close();
        QCoreApplication::processEvents();
    }

    // The script list, and the grid tool of its header in both its layouts; the menu
    // fragment list from the command builder.
    inside[QStringLiteral("frmFilterOptions")] = [&frames](QDialog& d) {
        click(d, QStringLiteral("chkAdvanced"));
        frames.check(d);
        d.hide();
    };
    menu("mnuScriptCommandsList");
    QWidget* scripts = nullptr;
    QTRY_VERIFY((scripts = topLevel(QStringLiteral("frmScriptCommandsList"))));
    frames.check(*scripts);
    rightClickHeader(*scripts->findChild<QTableView*>(QStringLiteral("sprCmds")));
    scripts->close();
    QCoreApplication::processEvents();
    menu("mnuCommandList");
    click(*form, QStringLiteral("cmdMenuFragment"));
    QWidget* fragment = nullptr;
    QTRY_VERIFY((fragment = topLevel(QStringLiteral("frmScriptCommandsList"))));
    frames.check(*fragment);
    fragment->close();
    QCoreApplication::processEvents();

    // The popup editor of a command, from a button shown in the Button Info panel.
    IconBar& terrain = *form->cc2IconBar[3];
    QTest::mouseClick(&terrain, Qt::LeftButton, Qt::NoModifier, terrain.elementRect(1, false).center());
    QTest::keyClick(form->findChild<QLineEdit*>(QStringLiteral("txtCommand")), Qt::Key_F2, Qt::ShiftModifier);

    // The questions of the drops: a pool picture's text or picture onto a button, and a
    // button onto the pool that holds its picture already.
    ImageView& pool = *form->pools().PoolImageView;
    IconBar& symbols = *form->cc2IconBar[5];
    qint32 castle = 0;
    for (qint32 i = 1; i <= pool.ImageCount() && castle == 0; ++i)
        if (pool.sGetImgKey(i) == QLatin1String("CASTLE"))
            castle = i;
    QVERIFY(castle > 0);
    const QPoint onFirst = symbols.elementRect(1, false).center();
    e2e::dragFromPool(pool, castle, &symbols, onFirst, Qt::AltModifier);
    e2e::dragFromPool(pool, castle, &symbols, onFirst, Qt::ShiftModifier);
    const QRect last = symbols.elementRect(symbols.ButtonCount(), false);
    QVERIFY(e2e::dragFromPool(pool, castle, &symbols, QPoint(last.right() + 10, last.center().y())));
    e2e::dragFromBar(symbols, symbols.ButtonCount(), pool.hWnd(), QPoint(5, 5));
    inst.next = nullptr;

    QStringList expected{QStringLiteral("frmQuestion"), QStringLiteral("frmAbout"), QStringLiteral("frmMessage"),
        QStringLiteral("frmAlign"), QStringLiteral("frmBarInfo"), QStringLiteral("frmSwapIconBars"),
        QStringLiteral("frmCommandLine"), QStringLiteral("frmExlusionList"), QStringLiteral("frmAddApp"),
        QStringLiteral("frmDir"), QStringLiteral("frmSaveIconPool"), QStringLiteral("frmSaveIconBarSet"),
        QStringLiteral("frmChooseMenu"), QStringLiteral("frmZoomPoolImageSize"), QStringLiteral("frmMultiDelete"),
        QStringLiteral("frmScriptCommandsList"), QStringLiteral("frmFilterOptions"), QStringLiteral("frmPopupText"),
        QStringLiteral("frmReplaceIconText"), QStringLiteral("frmReplaceIconPic"), QStringLiteral("frmAddIcon")};
    QStringList missing;
    for (const QString& name : std::as_const(expected))
        if (!frames.seen.contains(name))
            missing << name;
    // The folder picker, each time as its caller titles it.
    for (const char* title : {"Find CC2 Directory", "Delete IconBar Set", "Choose Base Menu File",
             "Choose Custom IconBar Set", "Choose Custom IconBar Pool"})
        if (!frames.titles.contains(QLatin1String(title)))
            missing << QLatin1String(title);
    QVERIFY2(missing.isEmpty(),
        qPrintable(QStringLiteral("not opened: ") + missing.join(QStringLiteral(", ")) + QStringLiteral("; opened: ")
            + frames.seen.join(QStringLiteral(", "))));
    // The whole list, which a failed check's message would cut short.
    for (const QString& fault : std::as_const(frames.faults))
        qInfo().noquote() << fault;
    QVERIFY2(frames.faults.isEmpty(), qPrintable(QStringLiteral("%1 windows cut off controls").arg(frames.faults.size())));
}

QTEST_MAIN(TestWindowFrames)
#include "tst_windowframes.moc"
