// The image view's selection: keys, type-ahead, search, mouse presses and the focus look.
#include "iconviews/tests/imageview_fixture.h"

#include "services/core/vbkeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <new>

using ivtest::Folders;

namespace {

void typeKey(ImageView& v, int keyCode, int shift = 0)
{
    // Turns a VB key code and shift mask into a Qt key and modifiers and clicks them on hWnd(),
    // the widget that takes the view's keys and mouse.
    QTest::keyClick(v.hWnd(), vbkeys::qtKey(keyCode), vbkeys::qtModifiers(shift, keyCode));
}

// The keys handed to the host, less the modifier keys themselves, which QTest presses
// ahead of the key and which go to the host like any other key.
QList<int> passedKeys(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& call : spy) {
        const int code = call.at(0).toInt();
        // Shift, Ctrl and Alt arrive as KeyDown calls of their own when QTest presses them ahead
        // of a key. They are dropped here so a test sees only the keys it typed.
        if (code != vbkeys::vbKeyShift && code != vbkeys::vbKeyControl && code != vbkeys::vbKeyMenu)
            out << code;
    }
    return out;
}

}  // namespace

class TestImageViewSelection : public QObject
{
    Q_OBJECT

private slots:
    void moveKeysInRowsOfFour_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("expected");
        using namespace vbkeys;
        // Ten pictures in rows of four: 1-4, 5-8, then the short row 9-10. Moves that would leave
        // the grid stop at an end. Down from 9 aims at 13 and stops at 10. Left from 1 stays at 1.
        QTest::newRow("Home mid-row") << 6 << int(vbKeyHome) << 0 << 5;
        QTest::newRow("End mid-row") << 6 << int(vbKeyEnd) << 0 << 8;
        QTest::newRow("Up") << 6 << int(vbKeyUp) << 0 << 2;
        QTest::newRow("Down") << 6 << int(vbKeyDown) << 0 << 10;
        QTest::newRow("Left") << 6 << int(vbKeyLeft) << 0 << 5;
        QTest::newRow("Right") << 6 << int(vbKeyRight) << 0 << 7;
        QTest::newRow("Down past the count") << 9 << int(vbKeyDown) << 0 << 10;
        QTest::newRow("End of the short row") << 9 << int(vbKeyEnd) << 0 << 10;
        QTest::newRow("Home at a row end") << 4 << int(vbKeyHome) << 0 << 1;
        QTest::newRow("End at a row end") << 4 << int(vbKeyEnd) << 0 << 4;
        QTest::newRow("Up from the first row") << 2 << int(vbKeyUp) << 0 << 1;
        QTest::newRow("Left from the first") << 1 << int(vbKeyLeft) << 0 << 1;
        QTest::newRow("Right from the last") << 10 << int(vbKeyRight) << 0 << 10;
        QTest::newRow("Ctrl+Home") << 6 << int(vbKeyHome) << int(vbCtrlMask) << 1;
        QTest::newRow("Ctrl+End") << 6 << int(vbKeyEnd) << int(vbCtrlMask) << 10;
    }
    void moveKeysInRowsOfFour()
    {
        QFETCH(int, selected);
        QFETCH(int, key);
        QFETCH(int, shift);
        QFETCH(int, expected);
        Folders f;
        ImageView v;
        ivtest::place(v, ivtest::widthFor(v, 4, true), 200);
        ivtest::addKeys(v, f, ivtest::numbered(10));
        QCOMPARE(v.Columns(), 4);
        v.setSelectedIndex(selected);
        QSignalSpy clicks(&v, &ImageView::Click);
        QSignalSpy passed(&v, &ImageView::KeyDown);
        typeKey(v, key, shift);
        QCOMPARE(v.SelectedIndex(), expected);
        // A Click is raised only when the selection really moves. A key that leaves it in place
        // raises none, and move keys never go to the host.
        QCOMPARE(clicks.count(), expected == selected ? 0 : 1);
        QCOMPARE(passedKeys(passed), QList<int>());
        QVERIFY(v.element(expected).raised3D);
        if (expected != selected)
            QVERIFY(!v.element(selected).raised3D);
    }

    // With no pictures, the move keys select nothing and raise no Click.
    void homeAndEndOnAnEmptyView()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 300, 200);
        QSignalSpy clicks(&v, &ImageView::Click);
        typeKey(v, vbkeys::vbKeyHome);
        typeKey(v, vbkeys::vbKeyEnd);
        typeKey(v, vbkeys::vbKeyDown);
        QCOMPARE(v.SelectedIndex(), 0);
        QCOMPARE(clicks.count(), 0);
    }

    void pageKeysMoveByRowsAndScroll()
    {
        Folders f;
        ImageView v;
        // 40 pictures in four columns make 10 rows. Three fit, so the scroll bar runs 0 to 7 with
        // a page of 3.
        ivtest::place(v, ivtest::widthFor(v, 4, true), 60);  // 900 twips: 3 whole rows
        ivtest::addKeys(v, f, ivtest::numbered(40));
        v.LoadAndShowVisibleImages();
        QCOMPARE(v.Rows(), 10);
        QCOMPARE(v.scrollBar()->maximum(), 7);
        QCOMPARE(v.scrollBar()->pageStep(), 3);
        v.setSelectedIndex(2);
        typeKey(v, vbkeys::vbKeyPageDown);
        // A plain PageDown moves four rows here: 2 to 18, then 34. The scroll value puts the
        // selected row at the top, 4 for row 5, until it is held at the maximum of 7.
        QCOMPARE(v.SelectedIndex(), 18);
        QCOMPARE(v.scrollBar()->value(), 4);
        typeKey(v, vbkeys::vbKeyPageDown);
        QCOMPARE(v.SelectedIndex(), 34);
        QCOMPARE(v.scrollBar()->value(), 7);
        // With Ctrl the step is the large change; the selection stops at the last picture.
        typeKey(v, vbkeys::vbKeyPageDown, vbkeys::vbCtrlMask);
        QCOMPARE(v.SelectedIndex(), 40);
        QCOMPARE(v.scrollBar()->value(), 7);
        typeKey(v, vbkeys::vbKeyPageUp);
        // PageUp moves 40 to 24 (row 6) and scrolls to 3, leaving row 6 the lowest in sight.
        // Ctrl+PageUp then moves three rows, 24 to 12, and scrolls to 0.
        QCOMPARE(v.SelectedIndex(), 24);
        QCOMPARE(v.scrollBar()->value(), 3);
        typeKey(v, vbkeys::vbKeyPageUp, vbkeys::vbCtrlMask);
        QCOMPARE(v.SelectedIndex(), 12);
        QCOMPARE(v.scrollBar()->value(), 0);
        typeKey(v, vbkeys::vbKeyEnd, vbkeys::vbCtrlMask);
        QCOMPARE(v.SelectedIndex(), 40);
        QCOMPARE(v.scrollBar()->value(), 7);
        QVERIFY(v.element(40).hasPicture);
        // After the jump to the end, picture 1 is out of sight and holds no picture.
        QVERIFY(!v.element(1).hasPicture);
    }

    void typeAheadAndPassedOnKeys()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, ivtest::widthFor(v, 4, true), 200);
        ivtest::addKeys(v, f,
            {QStringLiteral("Apple"), QStringLiteral("Tree"), QStringLiteral("Ivy"), QStringLiteral("Tulip"),
                QStringLiteral("Oak"), QStringLiteral("tiger"), QStringLiteral("5Star")});
        QSignalSpy clicks(&v, &ImageView::Click);
        QSignalSpy passed(&v, &ImageView::KeyDown);
        const int T = vbkeys::vbKeyA + ('T' - 'A');
        // Each typed letter selects the next key after the current one that begins with it, case
        // aside and whether or not Shift is held. T goes 0 to Tree (2), Tulip (4), tiger (6), then
        // wraps to Tree.
        typeKey(v, T);
        QCOMPARE(v.SelectedIndex(), 2);
        typeKey(v, T);
        QCOMPARE(v.SelectedIndex(), 4);
        typeKey(v, T, vbkeys::vbShiftMask);
        QCOMPARE(v.SelectedIndex(), 6);
        typeKey(v, T);
        QCOMPARE(v.SelectedIndex(), 2);  // wrapped
        QCOMPARE(clicks.count(), 4);
        // No key begins with X: nothing at all.
        typeKey(v, vbkeys::vbKeyA + ('X' - 'A'));
        QCOMPARE(v.SelectedIndex(), 2);
        QCOMPARE(clicks.count(), 4);
        QCOMPARE(passedKeys(passed), QList<int>());
        // Digits type ahead like letters: 5 selects 5Star.
        typeKey(v, vbkeys::vbKey0 + 5);
        QCOMPARE(v.SelectedIndex(), 7);
        // I is a letter like any other; with Ctrl+Alt it belongs to the host window.
        const int I = vbkeys::vbKeyA + ('I' - 'A');
        // Ctrl+Alt letters neither move the selection nor reach KeyDown.
        typeKey(v, I, vbkeys::vbCtrlMask | vbkeys::vbAltMask);
        QCOMPARE(v.SelectedIndex(), 7);
        typeKey(v, vbkeys::vbKeyA + ('C' - 'A'), vbkeys::vbCtrlMask | vbkeys::vbAltMask);
        typeKey(v, vbkeys::vbKeyA + ('L' - 'A'), vbkeys::vbCtrlMask | vbkeys::vbAltMask);
        QCOMPARE(passedKeys(passed), QList<int>());
        typeKey(v, I);
        QCOMPARE(v.SelectedIndex(), 3);
        // F5 is neither typed ahead nor passed on.
        typeKey(v, vbkeys::vbKeyF5);
        QCOMPARE(passedKeys(passed), QList<int>());
        QCOMPARE(v.SelectedIndex(), 3);
    }

    void keysPassedToTheHost_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        // Each of these keys reaches the host through KeyDown with its shift mask intact, and none
        // of them selects a picture.
        QTest::newRow("Delete") << int(vbkeys::vbKeyDelete) << 0;
        QTest::newRow("keypad 1") << int(vbkeys::vbKeyNumpad0 + 1) << 0;
        QTest::newRow("keypad +") << int(vbkeys::vbKeyAdd) << 0;
        QTest::newRow("comma") << 188 << 0;
        QTest::newRow("Escape") << int(vbkeys::vbKeyEscape) << 0;
        QTest::newRow("Escape with Shift") << int(vbkeys::vbKeyEscape) << int(vbkeys::vbShiftMask);
    }
    void keysPassedToTheHost()
    {
        QFETCH(int, key);
        QFETCH(int, shift);
        Folders f;
        ImageView v;
        ivtest::place(v, 300, 200);
        ivtest::addKeys(v, f, {QStringLiteral("A")});
        QSignalSpy passed(&v, &ImageView::KeyDown);
        typeKey(v, key, shift);
        QCOMPARE(passedKeys(passed), QList<int>{key});
        QCOMPARE(passed.last().at(1).toInt(), shift);
        QCOMPARE(v.SelectedIndex(), 0);
    }

    // A key paints when it returns: it lets no other event run, which could start work (a
    // resize, a close) inside the key's own.
    void keysRunNoOtherEvents_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("passed");
        QTest::newRow("a move") << int(vbkeys::vbKeyRight) << 2 << 0;
        QTest::newRow("a typed letter") << int(vbkeys::vbKeyA + ('T' - 'A')) << 2 << 0;
        // A queued call is posted before the key. It must still be waiting after the key is
        // handled, and runs only on the processEvents below.
        QTest::newRow("a key for the host") << int(vbkeys::vbKeyDelete) << 1 << 1;
    }
    void keysRunNoOtherEvents()
    {
        QFETCH(int, key);
        QFETCH(int, selected);
        QFETCH(int, passed);
        Folders f;
        ImageView v;
        ivtest::place(v, ivtest::widthFor(v, 4, true), 200);
        ivtest::addKeys(v, f, {QStringLiteral("Apple"), QStringLiteral("Tree")});
        v.show();
        v.setSelectedIndex(1);
        QSignalSpy toHost(&v, &ImageView::KeyDown);
        bool ran = false;
        QMetaObject::invokeMethod(
            &v, [&ran] { ran = true; }, Qt::QueuedConnection);
        typeKey(v, key);
        QVERIFY(!ran);
        QCOMPARE(v.SelectedIndex(), selected);
        QCOMPARE(passedKeys(toHost).size(), passed);
        QCoreApplication::processEvents();
        QVERIFY(ran);
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        // Keys: OAKTREE, TREE, TREES, ASH, AB1
        QTest::newRow("contains") << "tree" << 0 << 1 << 1;
        QTest::newRow("contains from 2") << "tree" << 0 << 2 << 2;
        QTest::newRow("contains wraps") << "ash" << 0 << 5 << 4;
        QTest::newRow("equal") << "tree" << 1 << 1 << 2;
        QTest::newRow("equal wraps") << "Tree" << 1 << 3 << 2;
        QTest::newRow("equal none") << "tre" << 1 << 1 << -1;
        QTest::newRow("first character") << "t" << -1 << 1 << 2;
        QTest::newRow("first character of a word") << "Tulip" << -1 << 4 << 2;
        // ? stands for any one character, # for a digit, and [..] for any listed character. An
        // unbalanced bracket finds nothing and shows no message box.
        QTest::newRow("wildcard ?") << "T?EE" << 0 << 1 << 1;
        QTest::newRow("wildcard #") << "B#" << 0 << 1 << 5;
        QTest::newRow("list") << "[HS]H" << 0 << 1 << 4;
        QTest::newRow("unbalanced bracket") << "[" << 0 << 1 << -1;
        QTest::newRow("no match") << "zzz" << 0 << 1 << -1;
        QTest::newRow("empty text") << "" << 0 << 1 << -1;
        // A start beyond the count or below 1 still finds the key: TREES at 3 and ash at 4.
        QTest::newRow("start beyond the count") << "trees" << 1 << 99 << 3;
        QTest::newRow("start below 1") << "ash" << 1 << -5 << 4;
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(int, start);
        QFETCH(int, expected);
        Folders f;
        ImageView v;
        ivtest::place(v, 300, 200);
        ivtest::addKeys(v, f,
            {QStringLiteral("OakTree"), QStringLiteral("Tree"), QStringLiteral("TREES"), QStringLiteral("ash"),
                QStringLiteral("ab1")});
        QCOMPARE(v.nSearch(text, mode, start), expected);
        QVERIFY(f.prompts.boxes.isEmpty());
    }

    void badSearchModeAndEmptyView()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 300, 200);
        QCOMPARE(v.nSearch(QStringLiteral("a"), 2, 1), -1);
        // Each bad mode shows one "Bad Sort Type" box, with 16 in the style's high nibble and 0 in
        // its low one. On an empty view the search returns -1 before the mode is checked.
        QVERIFY(f.prompts.boxes.isEmpty());  // the empty view answers first
        ivtest::addKeys(v, f, {QStringLiteral("Tree")});
        QCOMPARE(v.nSearch(QStringLiteral("tree"), 2, 1), -1);
        QCOMPARE(v.nSearch(QStringLiteral("tree"), -2, 1), -1);
        QCOMPARE(f.prompts.boxes.size(), 2);
        QCOMPARE(f.prompts.boxes.at(0).text, QStringLiteral("Bad Sort Type"));
        QCOMPARE(f.prompts.boxes.at(0).style & 0xF0, 16);
        QCOMPARE(f.prompts.boxes.at(0).style & 0x0F, 0);
    }

    void findImageNeedsTheWholeKey()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 300, 200);
        ivtest::addKeys(v, f, {QStringLiteral("TREES")});
        // bFindImage needs the whole key, case aside: Tree does not find TREES but does find TREE.
        // Finding does not change the selection.
        QVERIFY(!v.bFindImage(QStringLiteral("Tree")));
        ivtest::addKeys(v, f, {QStringLiteral("TREE")});
        QVERIFY(v.bFindImage(QStringLiteral("Tree")));
        QCOMPARE(v.SelectedIndex(), 0);
    }

    void selectingClampsAndUnselectAllKeepsTheIndex()
    {
        Folders f;
        ImageView v;
        ivtest::place(v, 300, 200);
        QSignalSpy clicks(&v, &ImageView::Click);
        // Selecting on an empty view stays at 0 and raises no Click. With five pictures, 9 is
        // clamped to 5 and -2 to 1, and each raises a Click.
        v.setSelectedIndex(3);
        QCOMPARE(v.SelectedIndex(), 0);
        QCOMPARE(clicks.count(), 0);
        ivtest::addKeys(v, f, ivtest::numbered(5));
        v.setSelectedIndex(9);
        QCOMPARE(v.SelectedIndex(), 5);
        v.setSelectedIndex(-2);
        QCOMPARE(v.SelectedIndex(), 1);
        QCOMPARE(clicks.count(), 2);
        QVERIFY(v.element(1).raised3D);
        QVERIFY(v.element(1).imageVisible);
        // UnSelectAll clears the raised border and the label look but keeps SelectedIndex.
        v.UnSelectAll();
        QVERIFY(!v.element(1).raised3D);
        QCOMPARE(v.element(1).look, ImageView::LabelLook::Plain);
        QCOMPARE(v.SelectedIndex(), 1);
    }

    void mousePresses()
    {
        Folders f;
        ImageView v;
        v.resize(ivtest::widthFor(v, 4, true), 200);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        ivtest::addKeys(v, f, ivtest::numbered(10));
        v.LoadAndShowVisibleImages();
        QSignalSpy clicks(&v, &ImageView::Click);
        QSignalSpy right(&v, &ImageView::RightMouseDown);
        // Picture 6: row 2, column 2: image at 118 px, 19 px; its label from 136 px.
        QTest::mouseClick(v.hWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(118 + 5, 19 + 5));
        QCOMPARE(v.SelectedIndex(), 6);
        QVERIFY(v.mbHasFocus);
        QTest::mouseClick(v.hWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(118 + 40, 19 + 5));
        QCOMPARE(v.SelectedIndex(), 6);
        // (158, 43) is row 3, column 2, so picture 10. A right press selects it and raises
        // RightMouseDown with that index.
        QTest::mouseClick(v.hWnd(), Qt::RightButton, Qt::NoModifier, QPoint(118 + 40, 38 + 5));
        QCOMPARE(v.SelectedIndex(), 10);
        QCOMPARE(right.count(), 1);
        QCOMPARE(right.at(0).at(0).toInt(), 10);
        // Between pictures: the selection is applied again.
        const int before = clicks.count();
        // (300, 150) hits no picture, yet a Click for the current selection is still raised.
        QTest::mouseClick(v.hWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
        QCOMPARE(v.SelectedIndex(), 10);
        QCOMPARE(clicks.count(), before + 1);

        // gbMultiDeleteMode is a global, so it is set back to false at the end. While it is set, a
        // right press does nothing at all and only a left press selects.
        gbMultiDeleteMode = true;
        const int clicksBefore = clicks.count();
        QTest::mouseClick(v.hWnd(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(v.SelectedIndex(), 10);
        QCOMPARE(right.count(), 1);
        QCOMPARE(clicks.count(), clicksBefore);
        QTest::mouseClick(v.hWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(v.SelectedIndex(), 1);
        gbMultiDeleteMode = false;
    }

    void focusLook()
    {
        Folders f;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new QLineEdit(&window);
        auto* v = new ImageView(&window);
        v->setObjectName(QStringLiteral("PoolImageView"));
        layout->addWidget(edit);
        layout->addWidget(v);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ivtest::addKeys(*v, f, ivtest::numbered(3));
        v->LoadAndShowVisibleImages();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // Selecting while the edit holds the focus gives the SelectedNoFocus look. Moving the
        // focus into the view switches it to SelectedFocus and raises one Click.
        v->setSelectedIndex(2);
        QVERIFY(!v->mbHasFocus);
        QCOMPARE(v->element(2).look, ImageView::LabelLook::SelectedNoFocus);

        QSignalSpy clicks(v, &ImageView::Click);
        v->setFocus();
        QTRY_VERIFY(v->hWnd()->hasFocus());
        QVERIFY(v->mbHasFocus);
        QCOMPARE(v->element(2).look, ImageView::LabelLook::SelectedFocus);
        QCOMPARE(clicks.count(), 1);  // taking the focus selects again

        edit->setFocus();
        QTRY_VERIFY(!v->mbHasFocus);
        QCOMPARE(v->element(2).look, ImageView::LabelLook::SelectedNoFocus);
        QVERIFY(v->element(2).raised3D);
        // The host restores the focus after a relayout only when the view had it.
        v->ResetFocus();
        QVERIFY(edit->hasFocus());
        v->mbHasFocus = true;
        v->ResetFocus();
        QTRY_VERIFY(v->hWnd()->hasFocus());
    }

    // Deleting a view whose viewport holds the focus: the focus leaves the viewport only
    // after the view's own members are gone (its children go last), so nothing may reach
    // the view then. Its focus-out handler would clear mbHasFocus; the flag is read back
    // from the storage the view stood in.
    void deletingAViewWithTheFocusCallsNothingBack()
    {
        Folders f;
        // The view is built with placement new in local storage, so its bytes can still be read
        // once the destructor has run. The offset of mbHasFocus is taken before destruction.
        alignas(ImageView) unsigned char storage[sizeof(ImageView)];
        auto* v = new (storage) ImageView;
        v->resize(ivtest::widthFor(*v, 4, true), 200);
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v));
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v));
        ivtest::addKeys(*v, f, ivtest::numbered(6));
        v->LoadAndShowVisibleImages();
        v->setSelectedIndex(2);
        v->hWnd()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(v->hWnd()->hasFocus());
        QVERIFY(v->mbHasFocus);
        const auto offset = reinterpret_cast<unsigned char*>(&v->mbHasFocus) - storage;
        v->~ImageView();
        // The volatile read keeps the compiler from dropping the load from destroyed storage. A 1
        // there shows that no focus-out handler ran on the dead view, and no widget has the focus
        // afterwards.
        const volatile unsigned char* flag = storage + offset;
        QCOMPARE(int(*flag), 1);
        QVERIFY(QApplication::focusWidget() == nullptr);
    }
};

QTEST_MAIN(TestImageViewSelection)
#include "tst_imageview_selection.moc"
