// The main window as a keyboard user meets it, on a copy of the demo host's City set and an
// ALL pool: each shortcut key runs its command once however its press and release arrive,
// the pool picture size window takes the keys it is opened for, Tab walks the frames, the
// control with the focus shows it, and the keyboard comes back where it was after a box.
#include "mainwindow/tests/keyboarddesk.h"

#include "mainwindow/frmMainButtonInfoHost.h"

#include "buttonedit/core/commandparts.h"
#include "buttonedit/fraButtonInfo.h"
#include "commands/fraCommands.h"
#include "commands/frmMainCommands.h"
#include "grid/GridView.h"
#include "grid/core/Spread.h"
#include "services/core/ButtonTag.h"
#include "services/twipsgeometry.h"
#include "setspools/frmQuestion.h"
#include "testsupport/xinput.h"

#include <QAction>
#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <algorithm>
#include <utility>

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    // Each F-key of the key table from each place the focus may be in: its item runs once,
    // with the key's release arriving while the command runs (the command builder lets
    // events run, a dialog or box waits with its own event loop).
    void eachKeyRunsItsCommandOnce_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("item");
        const struct {
            Qt::Key key;
            const char* item;
        } keys[] = {
            {Qt::Key_F1, "mnuAllHelpTopics"},
            {Qt::Key_F2, "mnuAlignment"},
            {Qt::Key_F3, "mnuIconPropertiesBrief"},
            {Qt::Key_F4, "mnuIconProperties"},
            {Qt::Key_F5, "mnuCommandList"},
            {Qt::Key_F6, "mnuZoomPoolIcons"},
            {Qt::Key_F7, "mnuMultiDeleteFromIconBarSet"},
            {Qt::Key_F8, "mnuMultiDeleteFromPool"},
            {Qt::Key_F9, "mnuSwapIconBars"},
            {Qt::Key_F10, "mnuSwapPullDownMenuStructure"},
            {Qt::Key_F11, "mnuNumberOfButtons"},
            {Qt::Key_F12, "mnuCountPoolPics"},
        };
        for (const char* origin : {"strip", "bar", "pool", "txtTooltip", "txtCommand"})
            for (const auto& k : keys)
                QTest::addRow("%s F%d", origin, int(k.key - Qt::Key_F1 + 1))
                    << QString::fromLatin1(origin) << int(k.key) << QString::fromLatin1(k.item);
    }

    void eachKeyRunsItsCommandOnce()
    {
        QFETCH(QString, origin);
        QFETCH(int, key);
        QFETCH(QString, item);
        KeyboardDesk d;
        d.prompts.eventsRunWhileOpen = true;
        auto* action = d.child<QAction>(item);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        d.focusOrigin(origin);
        QSignalSpy runs(action, &QAction::triggered);
        d.pressAndReleaseApart(Qt::Key(key));
        QCOMPARE(runs.count(), 1);
        // What the user sees after one press of the command builder's key: it is open.
        if (key == Qt::Key_F5)
            QVERIFY(d.child(QStringLiteral("fraCommands"))->isVisible());
    }

    // Tab walks the frames top to bottom, every button of a bar on the way, and comes back
    // to the set strip; Backtab walks the same round the other way.
    void tabWalksTheFrames()
    {
        KeyboardDesk d;
        d.child<QAction>(QStringLiteral("mnuCommandList"))->trigger();
        QVERIFY(d.child(QStringLiteral("fraCommands"))->isVisible());
        QStringList round{QStringLiteral("optIconBarSet(0)"), QStringLiteral("optIconBarSet(1)")};
        for (const auto& [bar, buttons] : {std::pair{0, 8}, std::pair{3, 3}, std::pair{4, 4}})
            for (int place = 1; place <= buttons; ++place)
                round << QStringLiteral("cc2IconBar(%1) %2").arg(bar).arg(place);
        round << QStringLiteral("txtPosition") << QStringLiteral("txtIcon") << QStringLiteral("txtTooltip")
              << QStringLiteral("txtCommand") << QStringLiteral("txtFindPic") << QStringLiteral("cmdFindPic")
              << QStringLiteral("PoolImageView") << QStringLiteral("sprCommands") << QStringLiteral("sprMNC");
        // The modifiers show where the builder has the room for them.
        if (d.child(QStringLiteral("sprModifiers"))->isVisible())
            round << QStringLiteral("sprModifiers");
        d.form->strips().setStrip->button(0)->setFocus(Qt::OtherFocusReason);
        QCOMPARE(d.focusName(), round.first());
        d.keep(QStringLiteral("focus-set-strip"));
        QStringList walked{d.focusName()};
        for (int i = 0; i < round.size(); ++i) {
            QTest::keyClick(d.keyWindow(), Qt::Key_Tab);
            walked << d.focusName();
        }
        QCOMPARE(walked, round + QStringList{round.first()});
        QStringList back{d.focusName()};
        for (int i = 0; i < round.size(); ++i) {
            QTest::keyClick(d.keyWindow(), Qt::Key_Backtab, Qt::ShiftModifier);
            back << d.focusName();
        }
        std::reverse(walked.begin(), walked.end());
        QCOMPARE(back, walked);
    }

    // The split mode's second command box joins the round; from a button clicked last the
    // round goes on in that button's frame.
    void roundGoesOnFromAnyControl_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("backtab");
        QTest::newRow("Split") << "cmdSplitCommandLines"
                               << "txtFindPic"
                               << "txtCommand2";
        QTest::newRow("Show Labels") << "cmdShowLabels"
                                     << "txtFindPic"
                                     << "txtCommand2";
        QTest::newRow("Add") << "cmdAddPoolIcons"
                             << "PoolImageView"
                             << "txtFindPic";
    }

    void roundGoesOnFromAnyControl()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, tab);
        QFETCH(QString, backtab);
        KeyboardDesk d;
        auto* split = d.child<QPushButton>(QStringLiteral("cmdSplitCommandLines"));
        QTest::mouseClick(split, Qt::LeftButton);
        QVERIFY(d.box("txtCommand2")->isVisible());
        d.box("txtCommand")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(d.keyWindow(), Qt::Key_Tab);
        QCOMPARE(d.focusName(), QStringLiteral("txtCommand2"));
        auto* button = d.child<QPushButton>(clicked);
        button->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(d.keyWindow(), Qt::Key_Tab);
        QCOMPARE(d.focusName(), tab);
        button->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(d.keyWindow(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(d.focusName(), backtab);
    }

    // The set strip's buttons are chosen from the keyboard as with the mouse.
    void spaceChoosesASetFromTheStrip()
    {
        KeyboardDesk d;
        d.prompts.onModal = [](QDialog& dlg) {
            if (auto* q = qobject_cast<frmQuestion*>(&dlg)) {
                q->findChild<QRadioButton*>(QStringLiteral("optQuestion(0)"))->click();
                QTest::mouseClick(q->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            }
            return 0;
        };
        StripButton* cc2 = d.form->strips().setStrip->button(1);
        cc2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.keyWindow(), Qt::Key_Space);
        QCOMPARE(giCurSet, qint16(1));
        QVERIFY(cc2->isChecked());
    }

    // Space or Return with Shift or Ctrl held on a set strip button chooses nothing and
    // leaves every strip button as it was: none sunk beside the current set's and pool's.
    void aModifiedKeyLeavesTheStripsAsTheyWere_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const auto& [keyName, key] : {std::pair{"Space", Qt::Key_Space}, std::pair{"Return", Qt::Key_Return}}) {
            QTest::addRow("Shift+%s", keyName) << int(key) << int(Qt::ShiftModifier);
            QTest::addRow("Ctrl+%s", keyName) << int(key) << int(Qt::ControlModifier);
        }
    }

    void aModifiedKeyLeavesTheStripsAsTheyWere()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        KeyboardDesk d;
        const qint16 set = giCurSet;
        const qint16 pool = giCurPool;
        QList<StripButton*> buttons = d.form->strips().setStrip->elements() + d.form->strips().poolStrip->elements();
        const auto looks = [&buttons] {
            QStringList out;
            for (StripButton* b : buttons)
                out << QStringLiteral("%1%2%3").arg(b->objectName(),
                    b->isChecked() ? QStringLiteral(" pressed") : QString(),
                    b->isDown() ? QStringLiteral(" down") : QString());
            return out;
        };
        const QStringList before = looks();
        StripButton* cc2 = d.form->strips().setStrip->button(1);
        d.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d.form.get(), qvtest::kWindowManagerWaitMs));
        cc2->setFocus(Qt::TabFocusReason);
        QVERIFY(cc2->hasFocus());
        d.pressAndReleaseApart(Qt::Key(key), Qt::KeyboardModifiers::fromInt(modifiers));
        QCOMPARE(looks(), before);
        QCOMPARE(giCurSet, set);
        QCOMPARE(giCurPool, pool);
        QVERIFY(d.prompts.boxes.isEmpty());
    }

    // The picture with the keyboard focus carries a mark in the highlight colour: the bar's
    // button between its edge and its picture, the pool's selected picture around it (with
    // the labels shown or hidden), the set strip's button inside its edge; none once the
    // focus is elsewhere.
    void focusIsMarked_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("labels");
        QTest::newRow("set strip button") << "strip" << true;
        QTest::newRow("bar button") << "bar" << true;
        QTest::newRow("pool picture with labels") << "pool" << true;
        QTest::newRow("pool picture without labels") << "pool" << false;
    }

    void focusIsMarked()
    {
        QFETCH(QString, origin);
        QFETCH(bool, labels);
        KeyboardDesk d;
        ImageView* pool = d.form->pools().PoolImageView;
        if (!labels)
            d.child<QPushButton>(QStringLiteral("cmdShowLabels"))->click();
        QCOMPARE(pool->bShowLabels(), labels);
        pool->setSelectedIndex(2);
        QWidget* view = origin == QLatin1String("bar") ? static_cast<QWidget*>(d.bar(0))
            : origin == QLatin1String("strip")         ? d.form->strips().setStrip->button(0)
                                                       : d.poolPort();
        // A pixel of the mark: on the button's face beside its picture, on the pool
        // picture's frame.
        QPoint at;
        if (origin == QLatin1String("strip")) {
            at = QPoint(1, view->height() / 2);
        } else if (origin == QLatin1String("bar")) {
            const QRect r = d.bar(0)->elementRect(1, false);
            at = QPoint(r.left() + 2, r.center().y());
        } else {
            const QRect r = pool->element(2).image;
            at = QPoint(services::pixelsX(r.left()), services::pixelsY(r.top()) + services::pixelsY(r.height()) / 2);
        }
        const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
        d.focusOrigin(origin);
        QVERIFY(view->hasFocus());
        d.keep(QStringLiteral("focus-") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        QCOMPARE(view->grab().toImage().pixelColor(at), highlight);
        d.box("txtTooltip")->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(!view->hasFocus());
        QVERIFY(view->grab().toImage().pixelColor(at) != highlight);
    }

    // F6 opens the pool picture size window with the keyboard focus in it (a window manager
    // gives a new tool window none unless asked), so its own keys reach it: Esc and F7 close
    // it, and F7 right after F6 starts no multi-delete in the main window.
    void pictureSizeWindowTakesTheKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("F7") << int(Qt::Key_F7);
    }

    void pictureSizeWindowTakesTheKeys()
    {
        QFETCH(int, key);
        KeyboardDesk d;
        d.focusOrigin(QStringLiteral("bar"));
        QVERIFY(QTest::qWaitForWindowActive(d.form.get(), qvtest::kWindowManagerWaitMs));
        d.pressAndReleaseApart(Qt::Key_F6);
        QPointer<QWidget> size = d.child(QStringLiteral("frmZoomPoolImageSize"));
        QVERIFY(size);
        QVERIFY(size->isVisible());
        // The window the desktop hands the keys to (a tool window counts as active while its
        // owner is, so activeness says nothing here).
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), size->windowHandle(), qvtest::kWindowManagerWaitMs);
        auto* multiDelete = d.child<QAction>(QStringLiteral("mnuMultiDeleteFromIconBarSet"));
        QSignalSpy multiDeletes(multiDelete, &QAction::triggered);
        d.pressAndReleaseApart(Qt::Key(key));
        QTRY_VERIFY(!size);
        QCOMPARE(multiDeletes.count(), 0);
        QVERIFY(!gbMultiDeleteMode);
    }

    // " [2" and a character, then " large", typed into the tooltip box at a steady pace: a
    // character a tooltip cannot hold is refused by one real box, which takes the keyboard,
    // so the blank typed next presses its OK. The tooltip box then has the keyboard back with
    // the cursor where it was and nothing selected, so "large" goes on the tooltip and is
    // stored with it, in a bar button and in a picture of the ALL pool (whose file is
    // written). A ";" is a tooltip's own and goes in as typed. The keys come pressed and
    // released apart, and in the X server's run also typed on the server's keyboard.
    void typingOnAfterARefusedCharacterKeepsTheTooltip_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("pool");
        QTest::addColumn<char>("refused");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString backtick = QStringLiteral(
            "A backtick (`) cannot be used in a tooltip: the command lists use it to separate their fields.");
        for (const bool server : {false, true}) {
            for (const bool pool : {false, true}) {
                const char* where = pool ? "pool picture" : "bar button";
                const char* how = server ? ", keys from the X server" : "";
                QTest::addRow("] in a %s%s", where, how) << server << pool << ']' << QStringLiteral(" [2large")
                                                         << QStringLiteral("']' cannot be used in a tooltip");
                QTest::addRow("backtick in a %s%s", where, how)
                    << server << pool << '`' << QStringLiteral(" [2large") << backtick;
                QTest::addRow("; in a %s%s", where, how)
                    << server << pool << ';' << QStringLiteral(" [2; large") << QString();
            }
        }
    }

    void typingOnAfterARefusedCharacterKeepsTheTooltip()
    {
        QFETCH(bool, server);
        QFETCH(bool, pool);
        QFETCH(char, refused);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        std::unique_ptr<qvtest::XInput> hand;
        if (server) {
            if (QGuiApplication::platformName() != QLatin1String("xcb"))
                QSKIP("an X server's run only (the _wm run, scripts/under-wm.sh)");
            hand = std::make_unique<qvtest::XInput>();
            QVERIFY2(hand->ok(), qPrintable(hand->whyNot()));
        }
        KeyboardDesk d;
        const auto type = [&](const char* keys) {
            for (const char* c = keys; *c; ++c) {
                if (hand) {
                    hand->unshifted(*c);
                    hand->sync();
                } else {
                    // Qt names the key of a printable character by its upper-case code.
                    d.pressAndReleaseApart(Qt::Key(QChar::toUpper(char16_t(*c))));
                }
                QCoreApplication::processEvents();
            }
        };
        d.prompts.answerRealBoxes([&](QWidget&, QWindow* keys) {
            if (hand)
                hand->unshifted(' ');
            else
                qvtest::pressAndReleaseApart(Qt::Key_Space, Qt::NoModifier, keys);
        });
        ImageView* view = d.form->pools().PoolImageView;
        const auto stored = [&] {
            return ButtonTag(pool ? view->CurrentImageTag() : d.bar(0)->model().CurrentButtonTag()).value(u"TIP");
        };
        if (pool) {
            const QRect r = view->element(2).image;
            QTest::mouseClick(d.poolPort(), Qt::LeftButton, {},
                QPoint((r.left() + r.width() / 2) / plat::twipsPerPixelX(),
                    (r.top() + r.height() / 2) / plat::twipsPerPixelY()));
            QCOMPARE(view->SelectedIndex(), 2);
        } else {
            IconBar* bar = d.bar(0);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->elementRect(1, false).center());
        }
        QLineEdit* tip = d.box("txtTooltip");
        const QString before = tip->text();
        QTest::mouseClick(tip, Qt::LeftButton, {}, QPoint(tip->width() - 4, tip->height() / 2));
        QVERIFY(QTest::qWaitForWindowActive(d.form.get(), qvtest::kWindowManagerWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(tip->hasFocus(), qvtest::kWindowManagerWaitMs);
        tip->end(false);
        const char keys[] = {' ', '[', '2', refused, 0};
        type(keys);
        if (message.isEmpty()) {
            type(" ");
        } else {
            // The blank reached the box, which had the keyboard, and pressed its OK.
            QTRY_COMPARE(d.prompts.boxes.size(), 1);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            d.letTheKeyboardSettle();
            QTRY_VERIFY_WITH_TIMEOUT(tip->hasFocus(), qvtest::kWindowManagerWaitMs);
            QVERIFY(!tip->hasSelectedText());
            QCOMPARE(tip->cursorPosition(), int(before.size()) + 3);
        }
        type("large");
        QTRY_COMPARE(tip->text(), before + typed);
        QCOMPARE(stored(), before + typed);
        QCOMPARE(d.prompts.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(d.prompts.boxesWithoutKeyboard, 0);
        if (pool) {
            // Leaving the box writes the pool's file with the tooltip as typed.
            d.focusOrigin(QStringLiteral("pool"));
            QTRY_VERIFY(d.pf.readFile(QStringLiteral("C:\\Quorvane\\Pools\\AllPics.Lst"))
                            .contains(QByteArray(":[" + (before + typed).toLatin1() + "]")));
        }
    }

    // "ab" typed into the tooltip box, then "x]y" pasted: the "]" is taken out of the paste
    // with one real box, which takes the keyboard while it is up. Back in the box, Ctrl+Z takes
    // back the paste, and then the typing; the button's tag follows. The same for a "}" pasted
    // into the right-click box in split mode.
    void aPasteTheBoxsOwnRuleChangedIsUndone_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("title");
        QTest::newRow("tooltip") << QStringLiteral("txtTooltip") << QStringLiteral("x]y")
                                 << QStringLiteral("Bad Tooltip");
        QTest::newRow("right-click box") << QStringLiteral("txtCommand2") << QStringLiteral("x}y")
                                         << QStringLiteral("Bad Right-Click Command");
    }

    void aPasteTheBoxsOwnRuleChangedIsUndone()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, pasted);
        QFETCH(QString, title);
        KeyboardDesk d;
        d.prompts.showRealBoxes();
        const bool rightClick = boxName == QLatin1String("txtCommand2");
        auto* split = d.child<QPushButton>(QStringLiteral("cmdSplitCommandLines"));
        if (rightClick)
            QTest::mouseClick(split, Qt::LeftButton);
        IconBar* bar = d.bar(0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->elementRect(1, false).center());
        QLineEdit* box = d.box(qPrintable(boxName));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        QVERIFY(QTest::qWaitForWindowActive(d.form.get(), qvtest::kWindowManagerWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), qvtest::kWindowManagerWaitMs);
        box->end(false);
        const QString before = box->text();
        const auto stored = [&] {
            const ButtonTag tag(bar->model().CurrentButtonTag());
            return rightClick ? modFrmMain::sGetRightClickCommandPart(tag.value(u"CMD")) : tag.value(u"TIP");
        };
        d.pressAndReleaseApart(Qt::Key_A);
        d.pressAndReleaseApart(Qt::Key_B);
        QCOMPARE(box->text(), before + QStringLiteral("ab"));
        QGuiApplication::clipboard()->setText(pasted);
        d.pressAndReleaseApart(Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(d.prompts.boxes.size(), 1);
        d.letTheKeyboardSettle();
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->text(), before + QStringLiteral("abxy"));
        QCOMPARE(stored(), before + QStringLiteral("abxy"));
        d.pressAndReleaseApart(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), before + QStringLiteral("ab"));
        QCOMPARE(stored(), before + QStringLiteral("ab"));
        d.pressAndReleaseApart(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), before);
        QCOMPARE(stored(), before);
        QCOMPARE(d.prompts.boxes.size(), 1);
        QCOMPARE(d.prompts.boxes.first().title, title);
        QCOMPARE(d.prompts.boxesWithoutKeyboard, 0);
        if (rightClick)
            QTest::mouseClick(split, Qt::LeftButton);
    }

    // Text holding a character the files cannot hold, pasted into a Button Info box or a
    // command list cell, gives one real box (which takes the keyboard). The box or cell keeps
    // the text it had, stays where the keys go, and the next key goes on into it.
    void aCharacterTheFilesCannotHoldGivesOneBoxAndTheKeysComeBack_data()
    {
        QTest::addColumn<bool>("cell");
        QTest::newRow("Button Info tooltip") << false;
        QTest::newRow("command list cell") << true;
    }

    void aCharacterTheFilesCannotHoldGivesOneBoxAndTheKeysComeBack()
    {
        QFETCH(bool, cell);
        KeyboardDesk d;
        d.prompts.showRealBoxes();
        QPointer<QLineEdit> box;
        GridView* grid = d.form->commands().panel()->sprCommands;
        if (cell) {
            QTest::mouseClick(d.child<QPushButton>(QStringLiteral("chkCommands")), Qt::LeftButton);
            Spread& spr = d.form->commands().sprCommands();
            int row = 1;
            while (row <= spr.MaxRows() && spr.GetText(2, row) != QLatin1String("LINE"))
                ++row;
            QVERIFY(row <= spr.MaxRows());
            const QRect at = grid->visualRect(spr.model().index(row - 1, 2));
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at.center());
            QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
            box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        } else {
            IconBar* bar = d.bar(0);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->elementRect(1, false).center());
            box = d.box("txtTooltip");
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        }
        QVERIFY(QTest::qWaitForWindowActive(d.form.get()));
        QTRY_VERIFY(box->hasFocus());
        box->end(false);
        const QString before = box->text();
        QVERIFY(!before.isEmpty());
        QGuiApplication::clipboard()->setText(QStringLiteral("Road ") + QChar(0x2192) + QStringLiteral(" North"));
        d.pressAndReleaseApart(Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(d.prompts.boxes.size(), 1);
        d.letTheKeyboardSettle();
        QVERIFY2(box, "the cell's editor was closed");
        QCOMPARE(box->text(), before);
        QTRY_VERIFY(box->hasFocus());
        d.pressAndReleaseApart(Qt::Key_X);
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), before + QLatin1Char('x'));
        QCOMPARE(d.prompts.boxes.size(), 1);
        QCOMPARE(d.prompts.boxes.first().title, QStringLiteral("Bad Character"));
        QCOMPARE(d.prompts.boxesWithoutKeyboard, 0);
        if (cell) {
            d.pressAndReleaseApart(Qt::Key_Return);
            QTRY_VERIFY(d.pf.readFile(QStringLiteral("C:\\Quorvane\\Cmd\\commands.qvn"))
                            .startsWith(QByteArray(before.toLatin1() + "x`LINE`")));
        } else {
            QCOMPARE(ButtonTag(d.bar(0)->model().CurrentButtonTag()).value(u"TIP"), before + QLatin1Char('x'));
        }
    }

    // After "Enter a positive numeric value!" (a real box, which takes the keyboard) the
    // picture size window has the keyboard again: digits reach its size box, and F7 closes
    // it rather than starting Multi-Delete in the main window.
    void pictureSizeWindowKeepsTheKeysAfterItsError()
    {
        KeyboardDesk d;
        d.prompts.showRealBoxes();
        d.focusOrigin(QStringLiteral("bar"));
        QVERIFY(QTest::qWaitForWindowActive(d.form.get(), qvtest::kWindowManagerWaitMs));
        d.pressAndReleaseApart(Qt::Key_F6);
        QPointer<QWidget> size = d.child(QStringLiteral("frmZoomPoolImageSize"));
        QVERIFY(size);
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), size->windowHandle(), qvtest::kWindowManagerWaitMs);
        auto* sizeBox = size->findChild<QLineEdit*>(QStringLiteral("txtPoolIconSize"));
        QTest::mouseClick(sizeBox, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(sizeBox->hasFocus(), qvtest::kWindowManagerWaitMs);
        QTRY_COMPARE(sizeBox->selectedText(), sizeBox->text());
        d.pressAndReleaseApart(Qt::Key_A);
        QCOMPARE(d.prompts.texts(), QStringList{QStringLiteral("Enter a positive numeric value!")});
        QCOMPARE(d.prompts.boxesWithoutKeyboard, 0);
        QCOMPARE(sizeBox->text(), QStringLiteral("a"));
        d.letTheKeyboardSettle();
        QCOMPARE(sizeBox->selectedText(), QStringLiteral("a"));
        d.pressAndReleaseApart(Qt::Key_2);
        d.pressAndReleaseApart(Qt::Key_0);
        QCOMPARE(sizeBox->text(), QStringLiteral("20"));
        auto* multiDelete = d.child<QAction>(QStringLiteral("mnuMultiDeleteFromIconBarSet"));
        QSignalSpy multiDeletes(multiDelete, &QAction::triggered);
        d.pressAndReleaseApart(Qt::Key_F7);
        QTRY_VERIFY(!size);
        QCOMPARE(multiDeletes.count(), 0);
        QVERIFY(!gbMultiDeleteMode);
        QCOMPARE(d.prompts.boxes.size(), 1);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
