// Drags a user makes with the mouse from another program where nothing in this program can
// tell them from the drags an editor starts again by itself: into this program while it is
// busy, and on a Wayland desktop. Each is taken, as a copy: the item chosen has the words, the
// editor keeps them or (a Qt editor that read a move before this program answered) the item
// has them. As in the drag table (tst_dragsondesk.cpp), the pointer is moved by the X server's
// test extension; only under the `_wm` and `_wayland` runs, skipped offscreen.

#include "dragtable.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

using namespace dragtable;

class TestUserDrags : public QObject
{
    Q_OBJECT
private slots:
    void init() { needTheHand(m_hand); }

    // A user drags an editor's words onto the Tooltip box, Forest chosen, while this program
    // is busy: stopped (as a program busy with other work is) from just after the editor's drag
    // began until the hand has gone onto the box and let go; or let go as the pointer arrives,
    // before the program has read the drag's entry. Either way the program reads the drag
    // only once the button is up. A Qt editor has then already decided whether its drag was a
    // move, from what its own box last answered, and deletes its words if so: the drop is taken
    // here, so that the words are not lost: Forest has them (as a copy: the program answers
    // no move), and the next click is this program's.
    void aUserDragReachesABusyProgram_data()
    {
        QTest::addColumn<bool>("qt5");
        QTest::addColumn<bool>("stopped");
        for (const bool qt5 : {false, true}) {
            QTest::addRow("Qt %d editor, the program stopped meanwhile", qt5 ? 5 : 6) << qt5 << true;
            QTest::addRow("Qt %d editor, let go as the pointer arrives", qt5 ? 5 : 6) << qt5 << false;
        }
    }
    void aUserDragReachesABusyProgram()
    {
        QFETCH(bool, qt5);
        QFETCH(bool, stopped);
        QString missing;
        const QString program = qvtest::editorProgram(qt5, false, &missing);
        if (program.isNull())
            QSKIP(qPrintable(missing));
        if (stopped && QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed: no hand to move while the program is stopped");
        DragDesk d(DragDesk::Layout::Builder);
        chooseCC2Set(d);
        chooseForest(d);
        if (QTest::currentTestFailed())
            return;
        const Shown chosen = Shown::of(d);
        const State before = State::of(d);
        const QString words = QStringLiteral("hello from outside");
        QPoint press;
        // Over the pool's empty part, below the panel.
        const QPoint below = d.pool()->hWnd()->mapToGlobal(QPoint(60, 200));
        std::unique_ptr<QProcess> other = d.startOtherProgram(QStringLiteral("textedit"), words, &press, below, program);
        QVERIFY2(other, "the other program did not show its window");
        const auto endOther = qScopeGuard([&] { qvtest::endOtherProgram(*other); });

        // The press on the words and a few small moves inside the editor, till its drag began
        // and the editor's box answered it, as the user sees the drag shown over the words.
        m_hand.moveTo(press);
        m_hand.sync();
        QTest::qWait(25);
        m_hand.button(true);
        m_hand.sync();
        const auto begun = qvtest::dragOverItself(*other);
        QDeadlineTimer deadline(20000);
        for (int i = 1; !begun() && !deadline.hasExpired(); ++i) {
            QTest::qWait(25);
            m_hand.moveTo(press + QPoint(3 * (i % 5), 2 * (i % 5)));
        }
        QVERIFY2(begun(), "the editor's drag did not begin over its words");
        // Then straight onto the Tooltip box and let go there. The editor tells this program
        // of the drag's next place only once it has answered the last, which a stopped program
        // does not: the drop comes where the drag first entered.
        const QPoint to = d.centreOf(d.box("txtTooltip"));
        const QList<QPoint> way = {to + QPoint(1, 0), to};
        if (stopped) {
            QStringList steps;
            for (const QPoint& at : std::as_const(way))
                steps << QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y());
            // A hand of its own, since this program, which moves the test's hand, is stopped.
            QProcess hand;
            hand.setProcessChannelMode(QProcess::ForwardedChannels);
            hand.start(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                    QStringLiteral("kill -STOP %1; xdotool %2 mouseup 1; kill -CONT %1")
                        .arg(QCoreApplication::applicationPid())
                        .arg(steps.join(u' '))});
            QVERIFY(hand.waitForFinished(30000));
            QCOMPARE(hand.exitCode(), 0);
        } else {
            // Every move and the release reach the X server before this program reads any of
            // what the editor tells it.
            for (const QPoint& at : std::as_const(way))
                m_hand.moveTo(at);
            m_hand.button(false);
            m_hand.sync();
        }

        QByteArray said;
        QVERIFY2(qvtest::otherProgramsDrop(*other, &said) >= 0, said.constData());
        const QString kept = qvtest::otherProgramsText(*other, &said);
        QVERIFY2(!kept.isNull(), said.constData());
        // Taken: Forest has the words, whatever the editor kept.
        QTRY_VERIFY2_WITH_TIMEOUT(d.box("txtTooltip")->text().contains(words), said.constData(), 20000);
        QCOMPARE(Shown::of(d), chosen);
        d.panel().flushPoolWrite();
        QCoreApplication::processEvents();
        State want = before;
        changeShown(want, chosen, 2, d.box("txtTooltip")->text());
        QCOMPARE(State::of(d).bars, want.bars);
        QVERIFY(kept == words || kept.isEmpty());
        aClickReachesTheProgram(d);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(qvtest::endOtherProgram(*other), "the other program did not end when asked");
    }

    // On a Wayland desktop (scripts/under-weston.sh), the user drags the words of a GTK 3
    // program's text box, shown over this program, onto the Tooltip or the Command box, Forest
    // chosen. Wayland reports no button for another program's drag, so nothing here tells such
    // a drag from one an editor started again by itself: the drag is taken, as a copy. Forest
    // has the words, the editor keeps them, and the next click is this program's.
    void aDragFromAWaylandProgramReachesTheItemChosen_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("on the Tooltip box") << QStringLiteral("txtTooltip");
        QTest::newRow("on the Command box") << QStringLiteral("txtCommand");
    }
    void aDragFromAWaylandProgramReachesTheItemChosen()
    {
        QFETCH(QString, box);
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QSKIP("a Wayland desktop's run only (scripts/under-weston.sh)");
        QString missing;
        const QString program = qvtest::editorProgram(false, true, &missing);
        if (program.isNull())
            QSKIP(qPrintable(missing));
        DragDesk d(DragDesk::Layout::Builder);
        chooseCC2Set(d);
        chooseForest(d);
        if (QTest::currentTestFailed())
            return;
        const Shown chosen = Shown::of(d);
        const State before = State::of(d);
        QLineEdit* target = d.box(qPrintable(box));
        // The window fills the desktop's output, at its top left: the hand finds the box where
        // the program places it.
        m_hand.moveTo(d.centreOf(target));
        QTRY_VERIFY_WITH_TIMEOUT(target->underMouse(), 20000);

        const QString words = QStringLiteral("hello from outside");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("wayland"));
        std::unique_ptr<QProcess> other;
        const auto endOther = qScopeGuard([&] {
            if (other)
                qvtest::endOtherProgram(*other);
        });
        // A Wayland program cannot say where its window is, and the desktop shows it where it
        // likes: the hand finds the editor's selected words by their colour (gtkdragsource.py),
        // on a window that leaves the box in sight.
        const QRect boxRect(target->mapToGlobal(QPoint(0, 0)), target->size());
        QRect found;
        for (int tries = 0; tries < 10 && found.isEmpty(); ++tries) {
            if (other)
                qvtest::endOtherProgram(*other);
            QPoint unused;
            other = qvtest::startOtherProgram(
                program, QStringLiteral("textedit"), words, QPoint(), &unused, environment);
            QVERIFY2(other, "the other program did not show its window");
            QTRY_VERIFY_WITH_TIMEOUT(!m_hand.whereColour(kGtkSelection).isEmpty(), 20000);
            const QRect selected = m_hand.whereColour(kGtkSelection);
            // Its window, with room for its title bar and frame.
            if (!selected.adjusted(-40, -80, 240, 160).intersects(boxRect))
                found = selected;
        }
        QVERIFY2(!found.isEmpty(), "the desktop showed the editor over the box every time");
        qvtest::RealDrag drag;
        drag.from = found.center();
        drag.started = qvtest::dragBegun(*other);
        drag.to = d.centreOf(target);
        QVERIFY2(qvtest::runRealDrag(m_hand, drag),
            qPrintable(QStringLiteral("the drag did not end; the other program said: ")
                + QString::fromUtf8(other->peek(1 << 16))));

        QByteArray said;
        QCOMPARE(qvtest::otherProgramsDrop(*other, &said), 1);
        QCOMPARE(qvtest::otherProgramsText(*other, &said), words);
        QVERIFY2(target->text().contains(words), qPrintable(target->text()));
        QCOMPARE(Shown::of(d), chosen);
        d.panel().flushPoolWrite();
        QCoreApplication::processEvents();
        State want = before;
        changeShown(want, chosen, box == QLatin1String("txtTooltip") ? 2 : 3, target->text());
        QCOMPARE(State::of(d).bars, want.bars);
        QCOMPARE(State::of(d).commandsFile, before.commandsFile);
        aClickReachesTheProgram(d);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(qvtest::endOtherProgram(*other), "the other program did not end when asked");
    }

private:
    qvtest::XInput m_hand;
    // The colour of the GTK editor's selected words (testsupport/gtkdragsource.py).
    static constexpr unsigned int kGtkSelection = 0x12fe34;

    void aClickReachesTheProgram(DragDesk& d) { dragtable::aClickReachesTheProgram(d, m_hand); }
};

QTEST_MAIN(TestUserDrags)
#include "tst_userdrags.moc"
