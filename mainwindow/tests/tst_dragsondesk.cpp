// Drags as a user makes them with the mouse, under a real window manager: each source a user
// can take (a bar button with no key, with Ctrl, Alt or Shift, a separator, a pool picture,
// a holder picture, a row of each of the command builder's grids, the trash, and text and a
// file from another program) dropped on each target a user can reach (a bar button, a bar's
// surface, the pool, a pool picture, the holder, the trash, each Button Info box, the panel,
// the Find box, and controls that take nothing). Each question a drop asks is answered both
// ways; another program's drags go with each key a user may hold (none, Ctrl, Shift, Alt).
// Every cell checks what the drop does and that nothing else changed: the bars' buttons, the
// pool and its file, the holder, the command list file; for another program's drags also
// the action that program got back, and that nothing the drag passed became current.
//
// The pointer is moved by the X server (its test extension), so the desktop's own drag
// carries the drop and hands its action back to the source; only on an X server (the `_wm`
// runs), skipped offscreen.

#include "dragtable.h"

#include "buttonedit/core/commandparts.h"
#include "buttonedit/core/globals.h"
#include "services/straydrags.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace dragtable;

class TestDragsOnDesk : public QObject
{
    Q_OBJECT
private slots:
    void init() { needTheHand(m_hand); }

    // Split in runs of their own (cmake's qv_add_wm_test) so that they go side by side.
    void barSources_data() { table({Src::Bar, Src::BarCtrl, Src::BarAlt, Src::BarShift}); }
    void barSources() { cell(); }
    void moreBarSources_data() { table({Src::BarKnown, Src::BarKnownShift, Src::Separator}); }
    void moreBarSources() { cell(); }
    void viewAndBuilderSources_data()
    {
        table({Src::PoolPicture, Src::HolderPicture, Src::CommandRow, Src::ModifierRow, Src::MncRow});
    }
    void viewAndBuilderSources() { cell(); }
    void trashAndOtherPrograms_data() { table({Src::Trash, Src::OtherUnheld, Src::OtherLines}); }
    void trashAndOtherPrograms() { cell(); }
    void textFromOtherPrograms_data() { table({Src::OtherText}); }
    void textFromOtherPrograms() { cell(); }
    void filesFromOtherPrograms_data() { table({Src::OtherFile}); }
    void filesFromOtherPrograms() { cell(); }
    void recordsFromOtherPrograms_data() { table({Src::OtherRecord}); }
    void recordsFromOtherPrograms() { cell(); }
    void editorsOfOtherPrograms_data() { table({Src::Editor}); }
    void editorsOfOtherPrograms() { cell(); }
    void qt5Editors_data() { table({Src::EditorQt5}); }
    void qt5Editors() { cell(); }
    void gtkEditors_data() { table({Src::EditorGtk}); }
    void gtkEditors() { cell(); }

    // The user clicks House, the first button of bar 0, saves the set and then drops the
    // command row " CAVE" on the Command box: the row reaches House, the button the panel
    // still shows, and no other button's texts change; the next save writes just that.
    void aDropAfterASaveReachesTheButtonChosen()
    {
        DragDesk d(DragDesk::Layout::Builder);
        const QString city = QStringLiteral("C:\\CC2\\city.mnu");
        IconBar* bar = d.bar(0);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->elementRect(1, false).center());
        QCOMPARE(d.box("txtTooltip")->text(), QStringLiteral("House"));
        const auto save = [&d] {
            d.next = [](QDialog& dlg) {
                if (dlg.objectName() == QLatin1String("frmSaveIconBarSet"))
                    dlg.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            };
            QTest::mouseClick(d.child<QPushButton>("cmdSaveIconBarSet"), Qt::LeftButton);
            d.next = nullptr;
        };
        save();
        QVERIFY(d.pf.readFile(city).contains("#0,#Icons\\House.bmp:[House]{|CMENU"));
        QCOMPARE(bar->CurrentButton(), qint16(1));
        QCOMPARE(d.box("txtTooltip")->text(), QStringLiteral("House"));
        // A click into a box still shows House.
        QTest::mouseClick(d.box("txtTooltip"), Qt::LeftButton);
        QCOMPARE(d.box("txtTooltip")->text(), QStringLiteral("House"));
        QCOMPARE(d.box("txtCommand")->text(), ButtonTag(bar->element(1)->tag).value(u"CMD"));

        const QStringList before = State::of(d).bars.at(0);
        QVERIFY(qvtest::runRealDrag(m_hand, {d.gridCell("sprCommands", 1, 2), d.centreOf(d.box("txtCommand")), {}, {}, {}}));
        QStringList want = before;
        want[0] = with(want[0], 3, QStringLiteral("CAVE"));
        QCOMPARE(State::of(d).bars.at(0), want);
        QCOMPARE(d.box("txtTooltip")->text(), QStringLiteral("House"));
        save();
        const QByteArray file = d.pf.readFile(city);
        QVERIFY2(file.contains("#0,#Icons\\House.bmp:[House]CAVE;\r\n"), file.constData());
        QVERIFY2(file.contains("#7,#200:[City Wall]{|CMENU System\\Draw.mnc;}CITYWALL;\r\n"), file.constData());
    }

    // The user chooses an item (Forest, on a bar of the CC2 set, or the pool picture Road),
    // then drags text from another program's window below the panel onto a Button Info box.
    // On its way the drag crosses the pool's pictures, Tower, Road and Castle, and the command
    // grid; none takes it, so none becomes the one shown, and the text reaches the item
    // chosen. The other program's drag ends there, a copy: an editor keeps its words, and
    // the user's next click is this program's. So does a command builder row dragged the
    // same way.
    void aDragCrossingPicturesReachesTheItemChosen_data()
    {
        QTest::addColumn<bool>("poolChosen");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        for (const bool pool : {false, true}) {
            for (const char* kind : {"text", "file", "lines", "text with Shift", "words of a text box",
                     "words of a Qt 5 text box", "words of a GTK text box", "command row"}) {
                for (const char* box : {"txtTooltip", "txtCommand"}) {
                    QTest::addRow("%s, %s on %s", pool ? "Road chosen" : "Forest chosen", kind, box)
                        << pool << QString::fromLatin1(kind) << QString::fromLatin1(box);
                }
            }
        }
    }
    void aDragCrossingPicturesReachesTheItemChosen()
    {
        QFETCH(bool, poolChosen);
        QFETCH(QString, kind);
        QFETCH(QString, box);
        DragDesk d(DragDesk::Layout::Builder);
        chooseCC2Set(d);
        if (poolChosen) {
            QWidget* port = d.pool()->hWnd();
            QTest::mouseClick(
                port, Qt::LeftButton, Qt::NoModifier, port->mapFromGlobal(DragDesk::picture(d.pool(), 2)));
            QCOMPARE(d.box("txtTooltip")->text(), QStringLiteral("A road"));
        } else {
            chooseForest(d);
            if (QTest::currentTestFailed())
                return;
        }
        const Shown chosen = Shown::of(d);
        const qint32 poolChosenIndex = d.pool()->SelectedIndex();
        d.prompts.boxes.clear();
        const State before = State::of(d);

        const bool row = kind == QLatin1String("command row");
        std::unique_ptr<QProcess> other;
        const auto endOther = qScopeGuard([&] {
            if (other)
                qvtest::endOtherProgram(*other);
        });
        qvtest::RealDrag drag;
        QString dropped;
        const bool editor = kind.startsWith(QLatin1String("words of"));
        // Below the panel, over the pool's empty part.
        const QPoint below = d.pool()->hWnd()->mapToGlobal(QPoint(60, 200));
        if (row) {
            drag.from = d.gridCell("sprCommands", 1, 2);
            dropped = box == QLatin1String("txtTooltip") ? QStringLiteral("Cave") : QStringLiteral("CAVE");
        } else if (editor) {
            QString missing;
            const QString program = qvtest::editorProgram(
                kind.contains(QLatin1String("Qt 5")), kind.contains(QLatin1String("GTK")), &missing);
            if (program.isNull())
                QSKIP(qPrintable(missing));
            dropped = QStringLiteral("hello from outside");
            other = d.startOtherProgram(QStringLiteral("textedit"), dropped, &drag.from, below, program);
            QVERIFY2(other, "the other program did not show its window");
        } else {
            const bool file = kind == QLatin1String("file");
            const QString what = file            ? d.pf.nativeOf(QStringLiteral("C:\\CC2\\Icons\\Proxy2.bmp"))
                : kind == QLatin1String("lines") ? QStringLiteral("hello\r\nfrom\toutside")
                                                 : QStringLiteral("hello from outside");
            other
                = d.startOtherProgram(file ? QStringLiteral("file") : QStringLiteral("text"), what, &drag.from, below);
            QVERIFY2(other, "the other program did not show its window");
            dropped = file                       ? QStringLiteral("Proxy2.bmp")
                : kind == QLatin1String("lines") ? QStringLiteral("hello from outside")
                                                 : what;
        }
        if (kind == QLatin1String("text with Shift"))
            drag.atDrop = Qt::ShiftModifier;
        drag.via = {DragDesk::picture(d.pool(), 3), DragDesk::picture(d.pool(), 2), DragDesk::picture(d.pool(), 1)};
        if (other) {
            drag.via << d.gridCell("sprCommands", 3, 2) << d.gridCell("sprCommands", 2, 3);
            drag.started = qvtest::dragBegun(*other);
        }
        drag.to = d.centreOf(d.box(qPrintable(box)));
        Shown shown;
        qint32 poolSelected = 0;
        drag.during = [&] {
            shown = Shown::of(d);
            poolSelected = d.pool()->SelectedIndex();
        };
        QVERIFY2(qvtest::runRealDrag(m_hand, drag), "the drag did not end");
        if (other) {
            // Taken as a copy: the other program keeps its text or file.
            QByteArray said;
            const int action = qvtest::otherProgramsDrop(*other, &said);
            QVERIFY2(action >= 0, said.isEmpty() ? "the other program said nothing" : said.constData());
            QCOMPARE(action, 1);
            if (editor)
                QCOMPARE(qvtest::otherProgramsText(*other, &said), dropped);
        }
        QCOMPARE(shown, chosen);
        QCOMPARE(poolSelected, poolChosenIndex);
        QCOMPARE(Shown::of(d), chosen);
        d.panel().flushPoolWrite();
        QCoreApplication::processEvents();
        QVERIFY(d.prompts.boxes.isEmpty());

        // The box holds the dropped text, and the item chosen holds what the box shows.
        const QString shownText = d.box(qPrintable(box))->text();
        QVERIFY2(shownText.contains(dropped), qPrintable(shownText));
        const int field = box == QLatin1String("txtTooltip") ? 2 : 3;
        State want = before;
        changeShown(want, chosen, field, shownText);
        const State after = State::of(d);
        for (int b = 0; b < 8; ++b)
            QCOMPARE(after.bars.at(b), want.bars.at(b));
        QCOMPARE(after.pool, want.pool);
        QCOMPARE(after.holder, want.holder);
        if (poolChosen)
            QCOMPARE(after.poolFile, poolFileOf(want.pool));
        else
            QCOMPARE(after.poolFile, before.poolFile);
        QCOMPARE(after.commandsFile, before.commandsFile);
        if (other) {
            aClickReachesTheProgram(d);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(qvtest::endOtherProgram(*other), "the other program did not end when asked");
        }
    }

    // A quick hand leaves an editor's window in one move as its drag begins, before the
    // editor saw the pointer move in it, crosses the pool's pictures and lets go over the
    // Tooltip box or the status bar; or, the editor over this program, goes straight onto the
    // bare desktop beside it and lets go there, the pool picture Road chosen. Qt's text boxes
    // (5 and 6) then never hear the release that ended their drag, and start the same drag
    // again by themselves at once, holding the pointer: the user's next clicks go to the
    // editor, and each ends one such drag where the pointer is. None of those drags, which
    // no button holds, is taken here: a click over a Button Info box, the Find box or a bar
    // button types nothing and changes nothing, no file is written. A click where the
    // editor's drag began ends it for good, and the next click is this program's. Or the
    // editor is closed while its drag is over this program, which then never hears that drag
    // leave: the next drag from another program, a user's, is taken; so is the program's own
    // drag made at once, which then comes in as moves alone.
    void anEditorsDragStartedAgainByItselfTakesNothing_data()
    {
        QTest::addColumn<bool>("qt5");
        QTest::addColumn<int>("letGo");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("ownDragNext");
        for (const bool qt5 : {false, true}) {
            const int v = qt5 ? 5 : 6;
            const int tooltip = int(LetGo::Tooltip);
            QTest::addRow("Qt %d editor, let go over the Tooltip box", v) << qt5 << tooltip << false << false;
            QTest::addRow("Qt %d editor, let go over the status bar", v)
                << qt5 << int(LetGo::StatusBar) << false << false;
            QTest::addRow("Qt %d editor, let go on the bare desktop", v)
                << qt5 << int(LetGo::Desktop) << false << false;
            QTest::addRow("Qt %d editor, let go over the Tooltip box, closed, then a user's drag", v)
                << qt5 << tooltip << true << false;
            QTest::addRow("Qt %d editor, let go over the Tooltip box, closed, then the program's own drag", v)
                << qt5 << tooltip << true << true;
        }
    }
    void anEditorsDragStartedAgainByItselfTakesNothing()
    {
        QFETCH(bool, qt5);
        QFETCH(int, letGo);
        QFETCH(bool, closed);
        QFETCH(bool, ownDragNext);
        const LetGo where = LetGo(letGo);
        const bool onTooltip = where == LetGo::Tooltip;
        const bool onDesktop = where == LetGo::Desktop;
        const QString program = qvtest::dragSource(qt5);
        if (!QFileInfo::exists(program))
            QSKIP("Qt 5's widgets are not installed: no Qt 5 program to drag from");
        DragDesk d(DragDesk::Layout::Builder);
        std::optional<QPoint> editorPlace;
        if (onDesktop) {
            // Bare desktop to the right of the window; the pool picture Road chosen, whose
            // tooltip a drop on the box would write to the pool's file.
            d.form->resize(1000, 1000);
            QTRY_COMPARE(d.form->width(), 1000);
            QCoreApplication::processEvents();
            QWidget* port = d.pool()->hWnd();
            QTest::mouseClick(
                port, Qt::LeftButton, Qt::NoModifier, port->mapFromGlobal(DragDesk::picture(d.pool(), 2)));
            QCOMPARE(d.box("txtTooltip")->text(), QStringLiteral("A road"));
            // Over the window, clear of every place the hand clicks.
            editorPlace = d.pool()->hWnd()->mapToGlobal(QPoint(20, 120));
        }
        const QString words = QStringLiteral("hello from outside");
        QPoint press;
        std::unique_ptr<QProcess> other
            = d.startOtherProgram(QStringLiteral("textedit"), words, &press, editorPlace, program);
        QVERIFY2(other, "the other program did not show its window");
        const auto endOther = qScopeGuard([&] {
            if (other)
                qvtest::endOtherProgram(*other);
        });
        QByteArray said;
        const auto saidTimes = [&](const QByteArray& word, int times) {
            return qvtest::otherProgramSaidTimes(*other, &said, word, times);
        };
        const auto lastDrop = [&] { return qvtest::lastSaid(said, "dropped"); };
        const QString tooltipBefore = d.box("txtTooltip")->text();
        const State before = State::of(d);

        qvtest::RealDrag drag;
        drag.from = press;
        if (onDesktop) {
            // Right, out of the editor's window and this program's, onto the bare desktop.
            const QRect frame = d.form->frameGeometry();
            drag.firstMove = QPoint(frame.right() + 120, press.y());
            QVERIFY(!frame.contains(*drag.firstMove));
            QVERIFY(drag.firstMove->x() < d.form->screen()->geometry().right() - 20);
            drag.to = *drag.firstMove + QPoint(10, 10);
            drag.toThisProgram = false;
        } else {
            // Left, out of the editor's window (beside this program's) and over this program's.
            drag.firstMove = QPoint(d.form->frameGeometry().right() - 30, press.y());
            drag.via = {DragDesk::picture(d.pool(), 3), DragDesk::picture(d.pool(), 1)};
            drag.to = onTooltip ? d.centreOf(d.box("txtTooltip")) : d.centreOf(d.child("MnuFile"));
        }
        drag.pointerComesBack = false;
        QVERIFY2(qvtest::runRealDrag(m_hand, drag), "the drag did not reach the program");
        QVERIFY2(saidTimes("dropped", 1), said.constData());
        QVERIFY2(lastDrop() == (onTooltip ? "dropped 1" : "dropped 0"), said.constData());
        const QString tooltip = d.box("txtTooltip")->text();
        QCOMPARE(tooltip.count(words), onTooltip ? 1 : 0);
        if (!onTooltip)
            QCOMPARE(tooltip, tooltipBefore);
        d.panel().flushPoolWrite();
        QCoreApplication::processEvents();
        const State dropped = State::of(d);
        if (!onTooltip)
            unchanged(dropped, before);
        const QString command = d.box("txtCommand")->text();

        // The editor starts its drag again by itself (its toolkit's fault, not a step of the
        // test): then each click here ends one such drag, and starts the next. Where it was let
        // go on the desktop, or is to be closed over this program, it must do so.
        const bool again = saidTimes("dragging", 2);
        if (onDesktop || closed)
            QVERIFY2(again, said.constData());
        if (onDesktop) {
            // The user looks for a moment before going on: the editor's next round comes in
            // long after the release.
            QTest::qWait(int(straydrags::PressRecord::kLateEntry) + 1000);
        }
        if (again) {
            const QList<QPoint> clicks = {d.centreOf(d.box("txtTooltip")), d.centreOf(d.box("txtCommand")),
                d.centreOf(d.box("txtFindPic")), d.barPlace(3, 3)};
            int ended = 1;
            for (const QPoint& at : clicks) {
                QVERIFY(qvtest::clickWhileADragHolds(m_hand, at, true));
                QVERIFY2(saidTimes("dropped", ++ended), said.constData());
                // Told nothing was taken.
                QVERIFY2(lastDrop() == "dropped 0", said.constData());
                d.panel().flushPoolWrite();
                QCoreApplication::processEvents();
                QCOMPARE(d.box("txtTooltip")->text(), tooltip);
                QCOMPARE(d.box("txtCommand")->text(), command);
                unchanged(State::of(d), dropped);
                if (QTest::currentTestFailed())
                    return;
            }
            if (closed) {
                // Its next round, over this program (which turns it away), and then the editor
                // closed.
                QVERIFY2(saidTimes("dragging", ended + 1), said.constData());
                const QPoint at = clicks.constLast();
                qvtest::WindowDragSeen seen(at);
                QDeadlineTimer deadline(10000);
                for (int nudge = 1; !seen.seen && !deadline.hasExpired(); ++nudge) {
                    m_hand.moveTo(at + QPoint(0, nudge % 2));
                    QTest::qWait(25);
                }
                QVERIFY2(seen.seen, "the editor's next drag did not come over the program");
            } else {
                // A click where its drag began: the editor hears that release, and stops.
                qvtest::clickWhileADragHolds(m_hand, press, false);
                QVERIFY2(saidTimes("dropped", ++ended), said.constData());
            }
        }
        if (closed) {
            QVERIFY2(qvtest::endOtherProgram(*other), "the other program did not end when asked");
            other.reset();
            if (ownDragNext)
                theProgramsOwnDragIsTaken(d);
            else
                aUsersDragIsTaken(d);
            return;
        }
        aClickReachesTheProgram(d);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(qvtest::endOtherProgram(*other), "the other program did not end when asked");
    }

private:
    qvtest::XInput m_hand;

    // Where an editor's drag is let go (anEditorsDragStartedAgainByItselfTakesNothing).
    enum class LetGo { Tooltip, StatusBar, Desktop };

    // A user's drag of another program's text onto the Tooltip box: taken, as a copy, and the
    // next click is this program's.
    void aUsersDragIsTaken(DragDesk& d)
    {
        const QString words = QStringLiteral("words a user drags");
        QPoint from;
        std::unique_ptr<QProcess> text = d.startOtherProgram(QStringLiteral("text"), words, &from);
        QVERIFY2(text, "the other program did not show its window");
        const auto endText = qScopeGuard([&] { qvtest::endOtherProgram(*text); });
        qvtest::RealDrag drag;
        drag.from = from;
        drag.started = qvtest::dragBegun(*text);
        drag.to = d.centreOf(d.box("txtTooltip"));
        QVERIFY2(qvtest::runRealDrag(m_hand, drag), "the drag did not end");
        QByteArray said;
        QCOMPARE(qvtest::otherProgramsDrop(*text, &said), 1);
        QVERIFY2(d.box("txtTooltip")->text().contains(words), qPrintable(d.box("txtTooltip")->text()));
        aClickReachesTheProgram(d);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(qvtest::endOtherProgram(*text), "the other program did not end when asked");
    }

    // The program's own drag, a pool picture onto a bar: Castle goes in before Legend, the
    // second button of bar 3, nothing else changes, and the next click is this program's.
    void theProgramsOwnDragIsTaken(DragDesk& d)
    {
        const State before = State::of(d);
        QVERIFY2(qvtest::runRealDrag(m_hand, {DragDesk::picture(d.pool(), 1), d.barPlace(3, 2), {}, {}, {}}),
            "the drag did not end");
        d.panel().flushPoolWrite();
        QCoreApplication::processEvents();
        State want = before;
        want.bars[3].insert(1, QStringLiteral("CASTLE¦Castle¦Walls¦CASTLE"));
        const State after = State::of(d);
        for (int b = 0; b < 8; ++b)
            QCOMPARE(after.bars.at(b), want.bars.at(b));
        unchanged(after, want);
        aClickReachesTheProgram(d);
    }

    static void table(const QList<Src>& sources)
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("keys");
        for (Src s : sources) {
            for (Tgt t : kTargets) {
                // Another program as the target: what the program's own icon drags leave.
                if (t == Tgt::OtherProgram && !(isBarSource(s) || s == Src::PoolPicture || s == Src::HolderPicture))
                    continue;
                if (isCheckedText(s) && !isBox(t) && t != Tgt::FindBox)
                    continue;
                if (s == Src::OtherRecord && !takesRecords(t))
                    continue;
                if (isOther(s)) {
                    for (const OtherKeys& k : otherKeys(s)) {
                        QTest::addRow("%s on %s%s", name(s), name(t), k.name)
                            << int(s) << int(t) << true << int(k.keys.toInt());
                    }
                } else if (asks(s, t)) {
                    QTest::addRow("%s on %s, Yes", name(s), name(t)) << int(s) << int(t) << true << 0;
                    QTest::addRow("%s on %s, No", name(s), name(t)) << int(s) << int(t) << false << 0;
                } else {
                    QTest::addRow("%s on %s", name(s), name(t)) << int(s) << int(t) << true << 0;
                }
            }
        }
    }

    // Places another program's drag crosses on its way to its target: the bars' buttons, the
    // pool's pictures, a holder picture, the trash.
    static QList<QPoint> acrossTheViews(DragDesk& d)
    {
        return {d.barPlace(0, 2), DragDesk::picture(d.pool(), 3), DragDesk::picture(d.pool(), 2),
            DragDesk::picture(d.pool(), 1), d.centreOf(d.child("picTrash(0)")), d.barPlace(4, 2), d.barPlace(3, 1),
            DragDesk::picture(d.holder(), 2)};
    }

    static DragDesk::Layout layoutFor(Src s)
    {
        if (s == Src::ModifierRow)
            return DragDesk::Layout::WideBuilder;
        return isRow(s) ? DragDesk::Layout::Builder : DragDesk::Layout::Plain;
    }

    static QPoint sourcePlace(DragDesk& d, Src s, const QPoint& other)
    {
        switch (s) {
        case Src::Bar:
        case Src::BarCtrl:
        case Src::BarAlt:
        case Src::BarShift:
            return d.barPlace(0, 1);
        case Src::BarKnown:
        case Src::BarKnownShift:
            return d.barPlace(0, 6);
        case Src::Separator:
            return d.barPlace(0, 5, true);
        case Src::PoolPicture:
            return DragDesk::picture(d.pool(), 1);
        case Src::HolderPicture:
            return DragDesk::picture(d.holder(), 4);
        case Src::CommandRow:
            return d.gridCell("sprCommands", 1, 2);
        case Src::ModifierRow:
            return d.gridCell("sprModifiers", 1, 1);
        case Src::MncRow:
            return d.gridCell("sprMNC", 2, 1);
        case Src::Trash:
            return d.centreOf(d.child("picTrash(1)"));
        case Src::OtherText:
        case Src::OtherFile:
        case Src::OtherUnheld:
        case Src::OtherLines:
        case Src::OtherRecord:
        case Src::Editor:
        case Src::EditorQt5:
        case Src::EditorGtk:
            return other;
        }
        return {};
    }

    static QPoint targetPlace(DragDesk& d, Tgt t, const QPoint& other)
    {
        switch (t) {
        case Tgt::OtherProgram:
            return other;
        case Tgt::BarButton:
            return d.barPlace(3, 2);
        case Tgt::BarSurface:
            return d.barSurface(3);
        case Tgt::Pool:
            return d.poolSpace();
        case Tgt::PoolPicture:
            return DragDesk::picture(d.pool(), 2);
        case Tgt::Holder:
            return DragDesk::picture(d.holder(), 6);
        case Tgt::TrashCan:
            return d.centreOf(d.child("picTrash(0)"));
        case Tgt::Tooltip:
            return d.centreOf(d.box("txtTooltip"));
        case Tgt::Command:
            return d.centreOf(d.box("txtCommand"));
        case Tgt::Command2:
            return d.centreOf(d.box("txtCommand2"));
        case Tgt::Panel:
            return d.centreOf(d.child("labIcon"));
        case Tgt::FindBox:
            return d.centreOf(d.box("txtFindPic"));
        case Tgt::StripButton:
            return d.centreOf(d.child("optIconBarSet(1)"));
        case Tgt::StatusBar:
            return d.centreOf(d.child("MnuFile"));
        }
        return {};
    }

    static QString shownField(const State& s, const Shown& shown, int field)
    {
        if (shown.selected == buttoninfo::Selected::IconBar && shown.bar >= 0)
            return s.bars[shown.bar][shown.place - 1].section(u'¦', field, field);
        if (shown.selected == buttoninfo::Selected::PoolView)
            return s.pool[shown.place - 1].section(u'¦', field, field);
        if (shown.selected == buttoninfo::Selected::Holder)
            return s.holder[shown.place - 1].section(u'¦', field, field);
        return QString();
    }

    void cell()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(bool, yes);
        QFETCH(int, keys);
        const Src src = Src(source);
        const Tgt tgt = Tgt(target);

        DragDesk d(layoutFor(src));
        if (tgt == Tgt::Command2)
            d.splitCommandLines();
        std::unique_ptr<QProcess> other;
        const auto endOther = qScopeGuard([&] {
            if (other)
                qvtest::endOtherProgram(*other);
        });
        QPoint otherPlace;
        if (isEditor(src)) {
            QString missing;
            const QString program = qvtest::editorProgram(src == Src::EditorQt5, src == Src::EditorGtk, &missing);
            if (program.isNull())
                QSKIP(qPrintable(missing));
            other = d.startOtherProgram(QStringLiteral("textedit"), otherText(src), &otherPlace, std::nullopt, program);
            QVERIFY2(other, "the other program did not show its window");
        } else if (isOther(src)) {
            other = d.startOtherProgram(src == Src::OtherFile ? QStringLiteral("file") : QStringLiteral("text"),
                src == Src::OtherFile ? d.pf.nativeOf(QStringLiteral("C:\\CC2\\Icons\\Proxy2.bmp")) : otherText(src),
                &otherPlace);
            QVERIFY2(other, "the other program did not show its window");
        } else if (tgt == Tgt::OtherProgram) {
            other = d.startOtherProgram(QStringLiteral("target"), QStringLiteral("-"), &otherPlace);
            QVERIFY2(other, "the other program did not show its window");
        }
        const State before = State::of(d);
        QStringList asked;
        d.next = [&](QDialog& dlg) {
            asked << dlg.objectName();
            auto* button = dlg.findChild<QPushButton*>(QLatin1String(yes ? "cmdOK" : "cmdCancel"));
            QVERIFY(button);
            button->click();
        };
        d.prompts.answers = {yes ? modPrompt::vbYes : modPrompt::vbNo};

        const Shown chosen = Shown::of(d);
        const qint32 poolChosen = d.pool()->SelectedIndex();
        Shown shown;
        qint32 poolSelected = 0;
        qvtest::RealDrag drag;
        drag.from = sourcePlace(d, src, otherPlace);
        if (other && isOther(src))
            drag.started = qvtest::dragBegun(*other);
        drag.to = targetPlace(d, tgt, otherPlace);
        if (tgt == Tgt::OtherProgram) {
            drag.after = d.centreOf(d.child("MnuFile"));
            drag.toThisProgram = false;
        }
        drag.held = src == Src::BarCtrl ? Qt::ControlModifier : Qt::NoModifier;
        drag.atDrop = src == Src::BarAlt ? Qt::AltModifier
            : (src == Src::BarShift || src == Src::BarKnownShift) ? Qt::ShiftModifier
                                                                   : Qt::NoModifier;
        // Another program's drag: Ctrl held from the press, Shift or Alt pressed over the
        // target, as with the program's own.
        const auto otherKeys = Qt::KeyboardModifiers(keys);
        if (otherKeys == Qt::ControlModifier)
            drag.held = otherKeys;
        else if (otherKeys)
            drag.atDrop = otherKeys;
        if (isEditor(src))
            drag.via = acrossTheViews(d);
        drag.during = [&] {
            shown = Shown::of(d);
            poolSelected = d.pool()->SelectedIndex();
        };
        QVERIFY2(qvtest::runRealDrag(m_hand, drag), "the drag did not end");
        if (tgt == Tgt::OtherProgram) {
            // The other program took the drop, as a move.
            QByteArray said;
            QDeadlineTimer deadline(5000);
            while (!said.contains("took") && !deadline.hasExpired()) {
                QTest::qWait(20);
                said += other->readAllStandardOutput();
            }
            QVERIFY2(said.contains("took"), said.constData());
        }
        if (isOther(src)) {
            // What the other program was told: a copy where a box took the text, nothing
            // where nothing was taken; never a move, which would make it delete its own.
            const bool taken
                = src == Src::OtherRecord ? recordTaken(tgt, otherKeys) : isBox(tgt) || tgt == Tgt::FindBox;
            QByteArray said;
            const int action = qvtest::otherProgramsDrop(*other, &said);
            QVERIFY2(action >= 0, said.isEmpty() ? "the other program said nothing" : said.constData());
            QCOMPARE(action, taken ? 1 : 0);
            // An editor keeps its words: it deletes them only when told they were moved.
            if (isEditor(src))
                QCOMPARE(qvtest::otherProgramsText(*other, &said), otherText(src));
            // A drag that a view refuses makes nothing it passes current; the panel still
            // shows the item chosen (a find, which a drop in the Find box starts, selects).
            // A record names a picture: the bars and the pool take it on its way.
            if (tgt != Tgt::FindBox && src != Src::OtherRecord) {
                QCOMPARE(poolSelected, poolChosen);
                QCOMPARE(shown, chosen);
            }
        }
        d.panel().flushPoolWrite();
        QCoreApplication::processEvents();
        for (const modPrompt::MsgBoxCall& b : std::as_const(d.prompts.boxes))
            asked << b.text;
        const State after = State::of(d);

        State want = before;
        QStringList wantAsked;
        expect(src, tgt, yes, otherKeys, d, before, shown, poolSelected, want, wantAsked);

        QCOMPARE(asked, wantAsked);
        for (int b = 0; b < 8; ++b)
            QCOMPARE(after.bars.at(b), want.bars.at(b));
        QCOMPARE(after.pool, want.pool);
        QCOMPARE(after.holder, want.holder);
        if (want.pool == before.pool)
            QCOMPARE(after.poolFile, before.poolFile);
        else
            QCOMPARE(after.poolFile, poolFileOf(want.pool));
        QCOMPARE(after.commandsFile, before.commandsFile);
        for (int b = 0; b < 8; ++b) {
            // A bar whose buttons are as they were was not marked changed by the drop.
            if (want.bars.at(b) == before.bars.at(b) && !before.changed.at(b))
                QVERIFY2(!after.changed.at(b), qPrintable(QStringLiteral("bar %1 marked changed").arg(b)));
        }
        if (isBox(tgt) && (src == Src::OtherText || src == Src::OtherLines || isEditor(src))) {
            const QLineEdit* box = d.box(tgt == Tgt::Tooltip ? "txtTooltip" : tgt == Tgt::Command ? "txtCommand" : "txtCommand2");
            // Lines come as one line: each break and tab a blank.
            const QString dropped = src == Src::OtherLines ? QStringLiteral("Ci rc le") : QStringLiteral("some words");
            QVERIFY2(box->text().contains(dropped), qPrintable(box->text()));
        }
        if (tgt == Tgt::FindBox && isOther(src))
            QVERIFY(after.find.size() > before.find.size());
        else
            QCOMPARE(after.find, before.find);
        // What a box shows is what its item holds.
        if (isBox(tgt) && shown.selected != buttoninfo::Selected::None) {
            QCOMPARE(d.box("txtTooltip")->text(), shownField(after, shown, 2));
            if (tgt != Tgt::Command2)
                QCOMPARE(d.box("txtCommand")->text(), shownField(after, shown, 3));
        }
        if (other && isOther(src)) {
            // The other program's drag has ended: the user's next click is this program's,
            // and the other program ends when asked.
            aClickReachesTheProgram(d);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(qvtest::endOtherProgram(*other), "the other program did not end when asked");
        }
    }

    void aClickReachesTheProgram(DragDesk& d) { dragtable::aClickReachesTheProgram(d, m_hand); }

    // Another program's record dropped on a bar, the pool or the holder: a drop that would
    // write its picture's path is refused with one box and changes nothing; a text-only drop
    // on a button or picture copies its texts, after the box for a source it does not know
    // and the question (answered Yes).
    static void expectRecord(Tgt tgt, Qt::KeyboardModifiers keys, qint32 poolSelected, State& want, QStringList& asked)
    {
        if (tgt == Tgt::Holder)
            return;
        if (!recordTaken(tgt, keys)) {
            asked << QStringLiteral("\"→\" (U+2192) cannot be used: it is in the name of the file "
                                    "#Icons\\Arrow→Tree.bmp, and the files this name is saved in hold only Western "
                                    "European characters (Windows code page 1252).");
            return;
        }
        if (tgt == Tgt::BarSurface)
            return;
        asked << QStringLiteral("frmReplaceIconText") << QStringLiteral("Copy Text Only - Unknown Source!");
        const auto texts = [](QString& s) { s = with(with(s, 2, QStringLiteral("arrow")), 3, QStringLiteral("ARR")); };
        if (tgt == Tgt::BarButton)
            texts(want.bars[3][1]);
        else
            texts(want.pool[(tgt == Tgt::PoolPicture ? 2 : poolSelected) - 1]);
    }

    void expect(Src src, Tgt tgt, bool yes, Qt::KeyboardModifiers keys, const DragDesk& d, const State& before,
        const Shown& shown, qint32 poolSelected, State& want, QStringList& asked)
    {
        Q_UNUSED(before);
        if (src == Src::OtherRecord) {
            expectRecord(tgt, keys, poolSelected, want, asked);
            return;
        }
        const QString house = want.bars[0][0];
        const QString road = want.bars[0][5];
        const QString separator = want.bars[0][4];
        const bool known = src == Src::BarKnown || src == Src::BarKnownShift;
        const int dragged = src == Src::Separator ? 5 : known ? 6 : 1;
        const QString draggedButton = want.bars[0][dragged - 1];
        const QString castle = QStringLiteral("CASTLE¦Castle¦Walls¦CASTLE");
        const QString proxy = QStringLiteral("PROXY1¦Proxy1¦Proxy1¦");
        const int legend = 1;  // bar 3, place 2
        const QString poolPath = QStringLiteral("#Icons\\%1.bmp");

        // What a drop on a bar inserts.
        QString inserted;
        if (isBarSource(src))
            inserted = draggedButton;
        else if (src == Src::PoolPicture)
            inserted = castle;
        else if (src == Src::HolderPicture)
            inserted = proxy;

        switch (tgt) {
        case Tgt::BarButton:
        case Tgt::BarSurface: {
            const bool surface = tgt == Tgt::BarSurface;
            const int at = surface ? int(want.bars[3].size()) : legend;
            if (src == Src::Trash) {
                asked << QStringLiteral("Do you want to clear the %1 IconBar?").arg(gsBarName[3]);
                if (yes)
                    want.bars[3].clear();
                return;
            }
            // Another program's text or file names no picture: nothing to add.
            if (isRow(src) || isOther(src))
                return;
            if (src == Src::BarAlt) {
                if (surface)
                    return;
                asked << QStringLiteral("frmReplaceIconText");
                if (yes) {
                    want.bars[3][at] = with(with(want.bars[3][at], 2, house.section(u'¦', 2, 2)), 3,
                        house.section(u'¦', 3, 3));
                }
                return;
            }
            if (src == Src::BarShift || src == Src::BarKnownShift) {
                if (surface)
                    return;
                asked << QStringLiteral("frmReplaceIconPic");
                if (yes) {
                    const QString old = want.bars[3][at];
                    want.bars[3][at] = draggedButton.section(u'¦', 0, 1) + u'¦' + old.section(u'¦', 2, 3);
                }
                return;
            }
            want.bars[3].insert(at, inserted);
            if ((src == Src::Bar || src == Src::BarKnown || src == Src::Separator))
                want.bars[0].removeAt(dragged - 1);
            return;
        }
        case Tgt::Pool:
        case Tgt::PoolPicture: {
            // The picture a Shift or Alt drop works on: the selected one (a drag over a picture
            // selects it).
            const qint32 target = tgt == Tgt::PoolPicture ? 2 : poolSelected;
            if (src == Src::Bar || src == Src::BarCtrl) {
                addInKeyOrder(want.pool, house + u'¦' + poolPath.arg(QStringLiteral("House")));
                return;
            }
            if (src == Src::BarAlt) {
                if (target < 1)
                    return;
                asked << QStringLiteral("frmReplaceIconText");
                if (yes) {
                    QString& p = want.pool[target - 1];
                    p = with(with(p, 2, house.section(u'¦', 2, 2)), 3, house.section(u'¦', 3, 3));
                }
                return;
            }
            if (src == Src::BarShift) {
                if (target < 1)
                    return;
                asked << QStringLiteral("frmReplaceIconPic");
                if (yes) {
                    const QString old = want.pool.takeAt(target - 1);
                    addInKeyOrder(want.pool,
                        QStringLiteral("House¦House¦") + old.section(u'¦', 2, 3) + u'¦'
                            + poolPath.arg(QStringLiteral("House")));
                }
                return;
            }
            if (src == Src::BarKnown) {
                asked << QStringLiteral("frmAddIcon");
                if (yes)
                    want.pool[1] = road + u'¦' + poolPath.arg(QStringLiteral("Road"));
                return;
            }
            if (src == Src::BarKnownShift) {
                asked << QStringLiteral("Road already exists in this pool");
                return;
            }
            if (src == Src::HolderPicture)
                addInKeyOrder(want.pool, proxy + u'¦' + poolPath.arg(QStringLiteral("Proxy1")));
            return;
        }
        case Tgt::TrashCan:
            if (isBarSource(src))
                want.bars[0].removeAt(dragged - 1);
            else if (src == Src::PoolPicture)
                want.pool.removeFirst();
            return;
        case Tgt::Tooltip:
        case Tgt::Command:
        case Tgt::Command2:
        case Tgt::Panel: {
            const QString cmd = shownField(want, shown, 3);
            const QString left = modFrmMain::sGetLeftClickCommandPart(cmd);
            const QString right = modFrmMain::sGetRightClickCommandPart(cmd);
            const bool onTip = tgt == Tgt::Tooltip;
            if (src == Src::CommandRow) {
                if (tgt == Tgt::Panel) {
                    changeShown(want, shown, 3, QStringLiteral("CAVE"));
                    changeShown(want, shown, 2, QStringLiteral("Cave"));
                } else if (onTip) {
                    changeShown(want, shown, 2, QStringLiteral("Cave"));
                } else if (tgt == Tgt::Command) {
                    changeShown(want, shown, 3, QStringLiteral("CAVE"));
                } else {
                    // The row's right-click part, none, overwrites the button's.
                    changeShown(want, shown, 3, left);
                }
                return;
            }
            if (src == Src::ModifierRow) {
                // Put first with no blank, into the right-click box or else the command box.
                if (tgt == Tgt::Command2)
                    changeShown(want, shown, 3, modFrmMain::JoinCommandParts(left, QString(u'~' + right).trimmed()));
                else
                    changeShown(want, shown, 3, QString(u'~' + cmd).trimmed());
                return;
            }
            if (src == Src::MncRow) {
                changeShown(want, shown, 3, QStringLiteral("{|CMENU System\\Edit.mnc;}") + left);
                return;
            }
            if (src == Src::Trash) {
                if (onTip)
                    changeShown(want, shown, 2, QString());
                else if (tgt == Tgt::Command)
                    changeShown(want, shown, 3, QString());
                else if (tgt == Tgt::Command2)
                    changeShown(want, shown, 3, left);
                return;
            }
            if (src == Src::OtherUnheld) {
                // Refused as typing is: one box naming the character, the box as it was.
                asked << QStringLiteral("\"→\" (U+2192) cannot be used: the files this text is saved in hold only "
                                        "Western European characters (Windows code page 1252).");
                return;
            }
            if (isOther(src) && tgt != Tgt::Panel) {
                const QString typed = d.box(onTip ? "txtTooltip" : tgt == Tgt::Command ? "txtCommand" : "txtCommand2")->text();
                if (tgt == Tgt::Command2)
                    changeShown(want, shown, 3, modFrmMain::JoinCommandParts(left, typed));
                else
                    changeShown(want, shown, onTip ? 2 : 3, typed);
            }
            return;
        }
        case Tgt::Holder:
        case Tgt::FindBox:
        case Tgt::StripButton:
        case Tgt::StatusBar:
        case Tgt::OtherProgram:
            return;
        }
    }
};

QTEST_MAIN(TestDragsOnDesk)
#include "tst_dragsondesk.moc"
