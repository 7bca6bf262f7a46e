// The icon bar control on screen (headless): docking as a row or column, keys, mouse,
// constructed drag and drop events, and a screenshot.

#include "iconviews/tests/iconbarfixture.h"
#include "iconviews/tests/otherprogram.h"

#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "iconviews/dialogparts.h"
#include "iconviews/dragprotocol.h"
#include "iconviews/frmReplaceIconPic.h"
#include "iconviews/frmReplaceIconText.h"
#include "iconviews/winbevel.h"
#include "services/core/vbkeys.h"

#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QPainter>
#include <qdrawutil.h>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace iconbartest;

namespace {

// A window holding bars named as the main window names them.
struct Window {
    QWidget top;
    QList<IconBar*> bars;

    explicit Window(int count = 3)
    {
        top.resize(640, 480);
        for (int i = 0; i < count; ++i) {
            auto* bar = new IconBar(&top);
            bar->setObjectName(QStringLiteral("cc2IconBar(%1)").arg(i));
            bars << bar;
        }
    }
    // Looks the bar up by object name rather than through the bars list, so a bar that has been
    // renamed is no longer found under its old number, and an unknown number yields null.
    IconBar* bar(int i) { return top.findChild<IconBar*>(QStringLiteral("cc2IconBar(%1)").arg(i)); }

    // Hands every bar the pictures of the window's bars and pool view, as the main window
    // does.
    void holdSources(const ImageView* pool)
    {
        // Each bar gets the same lambda, which captures this window and the pool. Both must
        // therefore outlive any drop that asks for a source picture. A null pool or an unknown bar
        // index yields a null image rather than a failure.
        for (IconBar* b : std::as_const(bars))
            b->hooks().sourcePicture = [this, pool](const QString& src, const QString& index, const QString& idx) {
                if (src == QLatin1String("POOL"))
                    return pool ? pool->pGetImgPic(idx.toInt()) : QImage();
                // Any source other than "POOL" is taken as a bar, whose number is parsed from the
                // index text. Text that does not parse as a number gives 0 and so resolves to bar
                // 0.
                const IconBar* source = bar(index.toInt());
                return source ? source->pGetImgPic(idx.toInt()) : QImage();
            };
    }

    // Docks a bar as a row at the top (orientation 2) or a column at the left (3).
    void dock(IconBar* b, int orientation, QRect rect)
    {
        // Geometry reaches a widget of a hidden window only when it shows.
        top.show();
        // Alignment and geometry are both set before AlignButtons runs, so the layout sees the
        // final orientation and rectangle. The size actually applied can differ from the rectangle
        // asked for, as rowAndColumnLayout shows.
        b->setAlignment(orientation);
        b->setGeometry(rect);
        b->AlignButtons();
        b->show();
    }
};

// Sends a drop of text at a point of the bar, as a drag of this run (thisRun false: of
// another run of the program); returns the drop action handed back.
Qt::DropAction drop(
    IconBar* bar, QPoint at, const QString& text, int offered, Qt::KeyboardModifiers mods = {}, bool thisRun = true)
{
    // The events built below only borrow the mime data, so this pointer keeps it alive until the
    // drop has been handled and returns.
    std::unique_ptr<QMimeData> data(iconviews::dragprotocol::mimeData(text, offered));
    // Without this mark the bar treats the drag as coming from another run of the program.
    // anotherRunsDragOfABarOfTheSameNumberIsACopy relies on that difference.
    if (thisRun)
        dragkinds::markAsThisRunsForTests(*data);
    // The offered value is the drag protocol's effect code. In these tests 20 offers a move and 10
    // a copy, as the rows of dragStartNotesCtrlHeldAlone_data show.
    const Qt::DropActions actions = iconviews::dragprotocol::qtActions(offered);
    iconviews::dragprotocol::beginDrag();
    // Enter, move and drop are sent in the order a real drag delivers them. The first refusal
    // stops the sequence, so the caller sees IgnoreAction without learning which stage refused.
    QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, mods);
    QCoreApplication::sendEvent(bar, &enter);
    if (!enter.isAccepted())
        return Qt::IgnoreAction;
    QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, mods);
    QCoreApplication::sendEvent(bar, &move);
    if (!move.isAccepted())
        return Qt::IgnoreAction;
    QDropEvent ev(at, actions, data.get(), Qt::LeftButton, mods);
    QCoreApplication::sendEvent(bar, &ev);
    return ev.isAccepted() ? ev.dropAction() : Qt::IgnoreAction;
}

// Turns the program's key code and shift mask into a Qt key and modifiers, then sends a press and
// release to the bar. A shift of 0 means no modifier key.
void key(IconBar* bar, int code, int shift = 0)
{
    QTest::keyClick(bar, vbkeys::qtKey(code), vbkeys::qtModifiers(shift, code));
}

// Centre of an element in bar coordinates. Places count from 1. The separator flag picks the
// separator box at that place instead of a button.
QPoint centre(IconBar* bar, int place, bool separator = false) { return bar->elementRect(place, separator).center(); }

}  // namespace

// Each slot makes its own HostFolder and Window, so bars, models and prompts start fresh for every
// test and every data row. Slots that need multi-delete mode set the global gbMultiDeleteMode
// themselves.
class TestIconBar : public QObject
{
    Q_OBJECT

private slots:
    void buttonBevelIsQtsWinButton_data();
    void buttonBevelIsQtsWinButton();
    // barIndex is read from the number in the object name, so renaming the widget changes it. POS
    // codes come from that index: bar index times 100 plus the place minus one. For example, bar
    // 8, place 1 gives 800.
    void nameGivesTheBarIndex()
    {
        HostFolder host;
        Window w;
        IconBar* bar = w.bar(2);
        QCOMPARE(bar->barIndex(), 2);
        bar->setObjectName(QStringLiteral("cc2IconBar(8)"));
        QCOMPARE(bar->barIndex(), 8);
        fill(bar->model(), QStringLiteral("A"));
        QCOMPARE(field(bar->model(), 1, "POS"), QStringLiteral("800"));
    }

    // Element positions are kept in twips at 390 per element, which is 26 pixels at 15 twips per
    // pixel. Elements start 2 pixels in, so place 3 spans x 54 to 80 in a row. A separator, here
    // at place 3, gets the same 26-pixel square as a button.
    void rowAndColumnLayout()
    {
        HostFolder host;
        Window w;
        IconBar* row = w.bar(0);
        IconBar* column = w.bar(1);
        fill(row->model(), QStringLiteral("ABSC"));
        fill(column->model(), QStringLiteral("ABSC"));
        w.dock(row, 2, QRect(0, 0, 640, 90));
        w.dock(column, 3, QRect(0, 40, 200, 300));
        // 390 + 60 twips at 15 twips per pixel.
        QCOMPARE(row->size(), QSize(640, 30));
        // A column keeps its height and is 30 pixels wide, whatever width it was docked with, just
        // as a row keeps its width.
        QCOMPARE(column->size(), QSize(30, 300));
        for (int i = 1; i <= 4; ++i) {
            const bool sep = i == 3;
            QCOMPARE(row->element(i)->left, (i - 1) * 390);
            QCOMPARE(row->element(i)->top, 0);
            QCOMPARE(column->element(i)->left, 0);
            QCOMPARE(column->element(i)->top, (i - 1) * 390);
            QCOMPARE(row->elementRect(i, sep), QRect(2 + (i - 1) * 26, 2, 26, 26));
            QCOMPARE(column->elementRect(i, sep), QRect(2, 2 + (i - 1) * 26, 26, 26));
        }
        // x = 59 falls inside place 3, which holds the separator, so the hit reports both the
        // place and the separator flag. x = 300 lies past the last element, which ends at 106, and
        // reports place 0, meaning no element.
        QCOMPARE(row->hitTest(QPoint(2 + 2 * 26 + 5, 10)).place, 3);
        QVERIFY(row->hitTest(QPoint(2 + 2 * 26 + 5, 10)).separator);
        QCOMPARE(row->hitTest(QPoint(300, 10)).place, 0);
    }

    // Both bars hold the same five elements, with a separator at place 3. The row is docked across
    // the top and the column below it, so their rectangles cannot meet.
    void screenshotOfRowsAndColumns()
    {
        HostFolder host;
        Window w(2);
        w.top.resize(320, 240);
        IconBar* row = w.bar(0);
        IconBar* column = w.bar(1);
        for (IconBar* b : {row, column}) {
            b->AddIcon(QStringLiteral("A"), QStringLiteral("A"), buttonTag(QStringLiteral("A")));
            b->AddIcon(QStringLiteral("B"), QStringLiteral("B"),
                buttonTag(QStringLiteral("B"), QStringLiteral("#Icons\\b.bmp")));
            b->AddIcon(QStringLiteral("Separator"), QStringLiteral("Separator"), separatorTag(3));
            b->AddIcon(QStringLiteral("C"), QStringLiteral("C"),
                buttonTag(QStringLiteral("C"), QStringLiteral("#Icons\\c.gif")));
            b->AddIcon(QStringLiteral("M"), QStringLiteral("M"),
                buttonTag(QStringLiteral("M"), QStringLiteral("#Icons\\gone.bmp")));
        }
        w.dock(row, 2, QRect(0, 0, 320, 30));
        w.dock(column, 3, QRect(0, 30, 30, 210));
        w.top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        // The separator is focused before the grab so that the image records the focused box
        // colour checked below.
        column->focusElement(3, true);
        const QImage shot = w.top.grab().toImage();
        // The image is written to the build directory so it can be inspected after the run. Saving
        // must succeed for the test to pass.
        const QString out = QStringLiteral(QV_BINARY_DIR "/iconbar_rows_columns.png");
        QVERIFY(shot.save(out));
        // The pictures sit in the middle of their buttons; the focused separator box shows
        // the inactive title colour; the bars do not overlap.
        QCOMPARE(shot.pixelColor(row->elementRect(1, false).center()), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(row->elementRect(2, false).center()), QColor(Qt::green));
        QCOMPARE(shot.pixelColor(row->elementRect(4, false).center()), QColor(Qt::blue));
        // elementRect is in bar coordinates. The column sits below the row, so its box is moved by
        // the column's position into window coordinates. The row's rectangles need no shift
        // because it is docked at 0,0.
        const QRect box = column->elementRect(3, true).translated(column->pos());
        QCOMPARE(shot.pixelColor(box.center()), QColor(191, 205, 219));
        QVERIFY(!row->geometry().intersects(column->geometry()));
    }

    // The bar below holds ASCD: buttons at places 1, 3 and 4 and a separator at place 2. Outside
    // multi-delete mode the ends wrap around. In multi-delete mode the focus stays put at the
    // first and last places.
    void arrowKeysWrapAroundTheBar_data()
    {
        QTest::addColumn<bool>("multiDelete");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("expected");
        QTest::newRow("Down on the last goes to the first") << false << 4 << int(vbkeys::vbKeyDown) << 1;
        QTest::newRow("Right on the last goes to the first") << false << 4 << int(vbkeys::vbKeyRight) << 1;
        QTest::newRow("Up on the first goes to the last") << false << 1 << int(vbkeys::vbKeyUp) << 4;
        QTest::newRow("Left moves back") << false << 3 << int(vbkeys::vbKeyLeft) << 2;
        QTest::newRow("Down in multi-delete stays at the end") << true << 4 << int(vbkeys::vbKeyDown) << 4;
        QTest::newRow("Up in multi-delete stays at the start") << true << 1 << int(vbkeys::vbKeyUp) << 1;
        QTest::newRow("Down onto a separator") << false << 1 << int(vbkeys::vbKeyDown) << 2;
    }
    void arrowKeysWrapAroundTheBar()
    {
        QFETCH(bool, multiDelete);
        QFETCH(int, start);
        QFETCH(int, keyCode);
        QFETCH(int, expected);
        HostFolder host;
        Window w;
        IconBar* bar = w.bar(1);
        fill(bar->model(), QStringLiteral("ASCD"));
        w.dock(bar, 2, QRect(0, 0, 400, 30));
        w.top.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.top));
        // The separator flag is true only when starting at place 2, the one separator in ASCD.
        bar->focusElement(start, start == 2);
        gbMultiDeleteMode = multiDelete;
        QSignalSpy clicks(bar, &IconBar::Click);
        key(bar, keyCode);
        QCOMPARE(bar->CurrentButton(), expected);
        QCOMPARE(bar->focusedPlace(), expected);
        QCOMPARE(bar->focusedSeparator(), expected == 2);
        // Exactly one Click is raised when the focus moves to another place. None is raised when a
        // multi-delete row leaves it where it was.
        QCOMPARE(clicks.count(), expected == start ? 0 : 1);
        if (expected == 2) {
            // When the separator takes the focus, miCurFocus follows it and the separator object
            // reports the same focus colour as the screenshot test.
            QCOMPARE(bar->miCurFocus, 2);
            QCOMPARE(bar->GetSeparatorObject(2).BackColor(), QColor(191, 205, 219));
        }
    }

    // Space and Return each click the focused button and never reach KeyDown. Other keys are
    // passed on through KeyDown with their code and shift.
    void spaceEnterAndOtherKeys()
    {
        HostFolder host;
        Window w;
        IconBar* bar = w.bar(0);
        fill(bar->model(), QStringLiteral("AB"));
        w.dock(bar, 2, QRect(0, 0, 400, 30));
        w.top.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.top));
        bar->focusElement(2, false);
        QSignalSpy clicks(bar, &IconBar::Click);
        QList<QPair<int, int>> keysDown;
        connect(bar, &IconBar::KeyDown, this, [&](qint16& code, qint16& shift) { keysDown.append({code, shift}); });
        key(bar, vbkeys::vbKeySpace);
        key(bar, vbkeys::vbKeyReturn);
        QCOMPARE(clicks.count(), 2);
        QVERIFY(keysDown.isEmpty());
        key(bar, vbkeys::vbKeyDelete);
        key(bar, vbkeys::vbKeyF3, vbkeys::vbShiftMask);
        // Three entries come from two clicks: Delete gives one, while the Shift+F3 click gives
        // two, both carrying shift 1. QTest presses the modifier key before F3.
        QCOMPARE(keysDown, (QList<QPair<int, int>>{{46, 0}, {16, 1}, {114, 1}}));
        QCOMPARE(clicks.count(), 2);
    }

    // A second bar is docked below and was created after this one, so the window's tab chain has
    // another widget to move to once the last place of this bar is passed.
    void tabVisitsEveryPlace()
    {
        HostFolder host;
        Window w(2);
        IconBar* bar = w.bar(0);
        fill(bar->model(), QStringLiteral("ASC"));
        w.dock(bar, 2, QRect(0, 0, 400, 30));
        w.dock(w.bar(1), 2, QRect(0, 40, 400, 30));
        w.top.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.top));
        bar->focusElement(1, false);
        QTest::keyClick(bar, Qt::Key_Tab);
        QCOMPARE(bar->focusedPlace(), 2);
        QVERIFY(bar->focusedSeparator());
        QTest::keyClick(bar, Qt::Key_Tab);
        QCOMPARE(bar->focusedPlace(), 3);
        QTest::keyClick(bar, Qt::Key_Tab);
        // After the third Tab the focus has left the bar entirely, and miPrevFocus still records
        // place 2.
        QVERIFY(!bar->hasFocus());
        QCOMPARE(bar->miPrevFocus, 2);
    }

    void mouseMakesButtonsCurrent()
    {
        HostFolder host;
        Window w;
        IconBar* bar = w.bar(0);
        fill(bar->model(), QStringLiteral("ASC"));
        w.dock(bar, 2, QRect(0, 0, 400, 30));
        w.top.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.top));
        QSignalSpy clicks(bar, &IconBar::Click);
        int right = 0;
        connect(bar, &IconBar::RightMouseDown, this, [&](float&, float&) { ++right; });

        // A left click selects a button. It makes the button current and focused, and raises no
        // RightMouseDown.
        QTest::mouseClick(bar, Qt::LeftButton, {}, centre(bar, 3));
        QCOMPARE(bar->CurrentButton(), 3);
        QCOMPARE(bar->focusedPlace(), 3);
        QCOMPARE(clicks.count(), 2);  // the focus, then the press
        QCOMPARE(right, 0);

        // Right-click on a separator box: its click handling, then the focus, then the event.
        clicks.clear();
        QStringList order;
        // These connections are added after the spy, so from here on order records every Click and
        // RightMouseDown in the sequence they are emitted.
        connect(bar, &IconBar::Click, this, [&] { order << QStringLiteral("Click"); });
        connect(bar, &IconBar::RightMouseDown, this,
            [&](float& x, float& y) { order << QStringLiteral("Right %1 %2").arg(x).arg(y); });
        QTest::mousePress(bar, Qt::RightButton, {}, bar->elementRect(2, true).topLeft() + QPoint(2, 3));
        QCOMPARE(bar->CurrentButton(), 2);
        QVERIFY(bar->focusedSeparator());
        // A right press on the separator at place 2 produces two Clicks and only then
        // RightMouseDown. The current place moves to the separator, and the coordinates are passed
        // as floats through the reference parameters.
        QCOMPARE(order, (QStringList{QStringLiteral("Click"), QStringLiteral("Click"), QStringLiteral("Right 30 45")}));
        QTest::mouseRelease(bar, Qt::RightButton, {}, centre(bar, 2, true));

        // In multi-delete mode neither.
        order.clear();
        // Multi-delete mode suppresses both Click and RightMouseDown for a right press, and leaves
        // the current button where the previous press put it.
        gbMultiDeleteMode = true;
        QTest::mousePress(bar, Qt::RightButton, {}, centre(bar, 1));
        QTest::mouseRelease(bar, Qt::RightButton, {}, centre(bar, 1));
        QVERIFY(order.isEmpty());
        QCOMPARE(bar->CurrentButton(), 2);
    }

    // The keys held when a drag starts decide the offered effect. Only Ctrl on its own gives the
    // copy code 10. Ctrl with Shift gives a move, and multi-delete mode ignores Ctrl.
    void dragStartNotesCtrlHeldAlone_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("multiDelete");
        QTest::addColumn<int>("offered");
        QTest::newRow("no key: move") << int(Qt::NoModifier) << false << 20;
        QTest::newRow("Ctrl: copy") << int(Qt::ControlModifier) << false << 10;
        QTest::newRow("Ctrl and Shift: move") << int(Qt::ControlModifier | Qt::ShiftModifier) << false << 20;
        QTest::newRow("Ctrl in multi-delete: no drag") << int(Qt::ControlModifier) << true << 20;
    }
    void dragStartNotesCtrlHeldAlone()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, multiDelete);
        QFETCH(int, offered);
        HostFolder host;
        Window w;
        IconBar* bar = w.bar(2);
        fill(bar->model(), QStringLiteral("AB"));
        w.dock(bar, 2, QRect(0, 0, 400, 30));
        gbMultiDeleteMode = multiDelete;
        const QPoint at = centre(bar, 2);
        QTest::mousePress(bar, Qt::LeftButton, {}, at);
        // A move shorter than the drag distance starts nothing yet but notes the keys.
        QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(1, 0)), bar->mapToGlobal(QPointF(at)), Qt::NoButton,
            Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
        // The move event is built by hand because it must carry the row's modifiers with the left
        // button still held. QTest's mouseMove cannot set modifiers.
        QCoreApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
        // mbCtrlDrag holds what the short move noted, and BarDragEffects turns it into the effect
        // code.
        QCOMPARE(bar->BarDragEffects(bar->mbCtrlDrag), offered);
        // The drag text for bar 2, place 2 reads "BAR:2;IDX:2;", then the element's tag, then
        // "SRC:BAR;".
        QCOMPARE(
            bar->BarDragText(), QStringLiteral("BAR:2;IDX:2;") + bar->element(2)->tag + QStringLiteral("SRC:BAR;"));
    }

    // Object lookups follow the element kinds. GetButtonObject exists only at a button and
    // GetSeparatorObject only at a separator, so in AS a separator lookup at place 1 and a button
    // lookup at place 5 both report non-existence.
    void tooltipsAndObjects()
    {
        HostFolder host;
        Window w;
        IconBar* bar = w.bar(0);
        fill(bar->model(), QStringLiteral("AS"));
        w.dock(bar, 2, QRect(0, 0, 400, 30));
        const IconBarObject a = bar->GetButtonObject(1);
        QVERIFY(a.exists());
        QCOMPARE(a.ToolTipText(), QStringLiteral("A"));
        QCOMPARE(a.Tag(), bar->element(1)->tag);
        QCOMPARE(a.Picture().size(), QSize(16, 15));
        QVERIFY(bar->GetSeparatorObject(2).exists());
        QVERIFY(!bar->GetSeparatorObject(1).exists());
        QVERIFY(!bar->GetButtonObject(5).exists());
        QCOMPARE(bar->GetSeparatorObject(2).Tag(), bar->element(2)->tag);

        // A button object of one bar inserted into another.
        IconBar* other = w.bar(1);
        fill(other->model(), QStringLiteral("XY"));
        // Inserting at place 2 of bar 1 pushes Y to place 3. The inserted button takes bar 1's POS
        // code for place 2, which is 101, not the code it had in bar 0.
        QVERIFY(other->InsertButtonObject(2, a));
        QCOMPARE(keys(other->model()), QStringLiteral("X,A,Y"));
        QCOMPARE(field(other->model(), 2, "POS"), QStringLiteral("101"));
    }

    // Swapping two bars exchanges their models: each widget keeps its index, shows the
    // other's buttons with POS codes of its own index, and repaints them.
    void swapExchangesTheModels()
    {
        HostFolder host;
        Window w;
        IconBar* one = w.bar(1);
        IconBar* two = w.bar(2);
        fill(one->model(), QStringLiteral("AB"));
        fill(two->model(), QStringLiteral("XSY"));
        w.dock(one, 2, QRect(0, 0, 400, 30));
        w.dock(two, 2, QRect(0, 40, 400, 30));
        w.top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        const IconBarModel* modelOfOne = &one->model();
        // After the swap, each widget shows the other's buttons. Positions are renumbered by the
        // widget's own index: bar 1's three elements become 100 to 102, and bar 2's two become 200
        // to 201.
        one->swapModel(*two);
        QCOMPARE(&two->model(), modelOfOne);
        QCOMPARE(one->barIndex(), 1);
        QCOMPARE(two->barIndex(), 2);
        QCOMPARE(keys(one->model()), QStringLiteral("X,Separator,Y"));
        QCOMPARE(keys(two->model()), QStringLiteral("A,B"));
        QCOMPARE(positions(one->model()), QStringLiteral("100,101,102"));
        QCOMPARE(positions(two->model()), QStringLiteral("200,201"));
        // A drag from the swapped bar dropped back on its own place is still refused.
        QCOMPARE(drop(two, centre(two, 2), dragOf(two->model(), 2), 20), Qt::IgnoreAction);
        QCOMPARE(keys(two->model()), QStringLiteral("A,B"));
        // Each model now reports its changes to the widget that shows it.
        one->focusElement(2, true);
        QVERIFY(one->focusedSeparator());
        // The model is changed directly, not through the widget. The focus that one held at place
        // 2 drops to 0, which shows the model now notifies one and not two.
        one->model().ClearButton(2);
        QCOMPARE(one->focusedPlace(), 0);
        const QImage shot = w.top.grab().toImage();
        // two's origin is added to turn the bar's element centre into window coordinates. The red
        // pixel shows that two repainted with the buttons it now holds.
        QCOMPARE(shot.pixelColor(two->geometry().topLeft() + centre(two, 2)), QColor(Qt::red));
    }

    // --- drops sent as events -----------------------------------------------------------

    void dropFromAnotherBarMovesTheButton()
    {
        HostFolder host;
        Window w;
        IconBar* from = w.bar(1);
        IconBar* to = w.bar(2);
        fill(from->model(), QStringLiteral("ABC"));
        fill(to->model(), QStringLiteral("XY"));
        w.dock(from, 2, QRect(0, 0, 400, 30));
        w.dock(to, 2, QRect(0, 40, 400, 30));
        w.top.show();
        QVERIFY(QTest::qWaitForWindowActive(&w.top));
        // Clearing the flag first means Changed() afterwards can only come from the drop.
        to->setChanged(false);
        QSignalSpy clicks(to, &IconBar::Click);
        const Qt::DropAction handed = drop(to, centre(to, 2), dragOf(from->model(), 2), 20);
        QCOMPARE(handed, Qt::MoveAction);
        QCOMPARE(keys(to->model()), QStringLiteral("X,B,Y"));
        QVERIFY(to->Changed());
        QCOMPARE(to->focusedPlace(), 2);
        QCOMPARE(to->CurrentButton(), 2);
        QVERIFY(clicks.count() >= 2);  // passing over Y, then the drop
        // The source bar removes its button only when it completes the drag with the action the
        // target handed back. Before this call, from still holds A,B,C.
        from->CompleteBarDrag(2, iconviews::dragprotocol::takeHandedBack());
        QCOMPARE(keys(from->model()), QStringLiteral("A,C"));
    }

    void dropWithCtrlCopiesAndOnTheSurfaceAppends()
    {
        HostFolder host;
        Window w;
        IconBar* from = w.bar(1);
        IconBar* to = w.bar(2);
        fill(from->model(), QStringLiteral("AB"));
        fill(to->model(), QStringLiteral("X"));
        w.dock(to, 2, QRect(0, 40, 400, 30));
        w.top.show();
        // Offering only a copy with Ctrl held lands on the surface at x = 300, past the only
        // button, so A is appended at place 2. That gives POS 201 and IDX 2 in bar 2.
        const Qt::DropAction handed = drop(to, QPoint(300, 15), dragOf(from->model(), 1), 10, Qt::ControlModifier);
        QCOMPARE(handed, Qt::CopyAction);
        // A copy hands nothing back, so the source bar would keep its button.
        QCOMPARE(iconviews::dragprotocol::takeHandedBack(), 0);
        QCOMPARE(keys(to->model()), QStringLiteral("X,A"));
        QCOMPARE(field(to->model(), 2, "POS"), QStringLiteral("201"));
        QCOMPARE(field(to->model(), 2, "IDX"), QStringLiteral("2"));
    }

    // Moving A from place 1 onto place 3 gives B,C,A,D: A is taken out and then inserted at place
    // 3 of the shortened list. Every POS is renumbered for bar 2, and 0 is handed back because the
    // bar did the whole move itself.
    void dropWithinTheBarMovesAndHandsBackNothing()
    {
        HostFolder host;
        Window w;
        IconBar* bar = w.bar(2);
        fill(bar->model(), QStringLiteral("ABCD"));
        w.dock(bar, 2, QRect(0, 0, 400, 30));
        w.top.show();
        drop(bar, centre(bar, 3), dragOf(bar->model(), 1), 20);
        QCOMPARE(iconviews::dragprotocol::takeHandedBack(), 0);
        QCOMPARE(keys(bar->model()), QStringLiteral("B,C,A,D"));
        QCOMPARE(positions(bar->model()), QStringLiteral("200,201,202,203"));
    }

    // Another run of the program drags a button of its own bar 2, numbered as this bar's
    // first: dropped here it is taken as a copy, on its "own place" or elsewhere on the bar,
    // and this bar keeps every button.
    void anotherRunsDragOfABarOfTheSameNumberIsACopy_data()
    {
        QTest::addColumn<int>("onto");  // 0: the surface
        QTest::addColumn<QString>("after");
        QTest::newRow("on its own place") << 1 << "X,A,B,C";
        QTest::newRow("on another button") << 3 << "A,B,X,C";
        QTest::newRow("on the surface") << 0 << "A,B,C,X";
    }
    void anotherRunsDragOfABarOfTheSameNumberIsACopy()
    {
        QFETCH(int, onto);
        QFETCH(QString, after);
        HostFolder host;
        Window w;
        IconBar* bar = w.bar(2);
        fill(bar->model(), QStringLiteral("ABC"));
        w.dock(bar, 2, QRect(0, 0, 400, 30));
        w.top.show();
        // A separate model numbered 2 stands for the other run's bar. Its drag text therefore
        // names the same bar number as the target, and drop() is called with thisRun false.
        IconBarModel otherRuns;
        otherRuns.setBarIndex(2);
        fill(otherRuns, QStringLiteral("X"));
        const QPoint at = onto == 0 ? QPoint(300, 15) : centre(bar, onto);
        const Qt::DropAction action = drop(bar, at, dragOf(otherRuns, 1), 20, {}, false);
        QCOMPARE(keys(bar->model()), after);
        // One button is always added, so four positions follow whichever place X landed on.
        QCOMPARE(positions(bar->model()), QStringLiteral("200,201,202,203"));
        // No message box is raised for such a drop.
        QVERIFY(host.prompts.boxes.isEmpty());
        QVERIFY(action != Qt::IgnoreAction);
    }

    void refusedDrops()
    {
        HostFolder host;
        Window w;
        IconBar* bar = w.bar(1);
        fill(bar->model(), QStringLiteral("AB"));
        w.dock(bar, 2, QRect(0, 0, 400, 30));
        w.top.show();
        bar->setChanged(false);
        // Pictures of the add-pictures dialog never land on a bar.
        QCOMPARE(drop(bar, centre(bar, 1), QStringLiteral("KEY:NEW;IDX:1;BMP:new;SRC:Add;"), 20), Qt::IgnoreAction);
        // A drag without text is not taken.
        QMimeData image;
        // This mime data carries only an image. Only the enter event is sent, because drop()
        // always builds text data.
        image.setImageData(QImage(4, 4, QImage::Format_RGB32));
        QDragEnterEvent enter(centre(bar, 1), Qt::MoveAction, &image, Qt::LeftButton, {});
        QCoreApplication::sendEvent(bar, &enter);
        QVERIFY(!enter.isAccepted());
        // In multi-delete mode nothing is dropped.
        gbMultiDeleteMode = true;
        // A pool drag that would otherwise be accepted is refused once gbMultiDeleteMode is set,
        // and the bar stays unchanged.
        QCOMPARE(drop(bar, centre(bar, 1), poolDrag(QStringLiteral("zoom"), 1), 20), Qt::IgnoreAction);
        QCOMPARE(keys(bar->model()), QStringLiteral("A,B"));
        QVERIFY(!bar->Changed());
    }

    // Another program's drag, with the keys a user may hold, over a button and on to the
    // surface: text or a file, which names no picture, is refused all the way (the other
    // program keeps it), makes no button it passes current and adds nothing. A drag text
    // that names a picture is taken, and answered with a copy: never a move, which would
    // tell the other program to delete what it dragged; a drag that offers no copy is
    // refused.
    void anotherProgramsDrags_data()
    {
        // The otherprogram helpers add the column set and the rows for plain words and a file. The
        // rows added below use a picture's drag text. Every held-key combination offering every
        // action is taken, and a drag offering only a move is not.
        otherprogram::addColumns();
        otherprogram::addWordsAndFile();
        // Dropped on the surface: plain or with Ctrl a button is added; a picture-only
        // (Shift) or text-only (Alt) drop does nothing there.
        for (const otherprogram::HeldKeys& k : otherprogram::kHeldKeys) {
            QTest::addRow("a picture's drag text, %s", k.name)
                << "KEY:b;BMP:b;BMPPATH:#Icons\\b.bmp;" << false << otherprogram::kEveryAction << k.keys << true;
        }
        QTest::newRow("a picture's drag text, a move only")
            << "KEY:b;BMP:b;BMPPATH:#Icons\\b.bmp;" << false << int(Qt::MoveAction) << 0 << false;
    }
    void anotherProgramsDrags()
    {
        // other provides the row's mime data, offered actions, held keys and whether the bar
        // should take the drag. No this-run mark is added, so the drag counts as another
        // program's.
        otherprogram::Drag other;
        HostFolder host;
        Window w;
        IconBar* bar = w.bar(1);
        fill(bar->model(), QStringLiteral("AB"));
        w.dock(bar, 2, QRect(0, 0, 400, 30));
        w.top.show();
        // Place 1 is made current first so that a taken drag passing over place 2 shows up as a
        // change to 2.
        bar->setCurrentButton(1);
        bar->setChanged(false);
        QSignalSpy clicks(bar, &IconBar::Click);
        const QPoint surface(300, 15);
        // Events are sent one by one instead of through drop(), so each stage's acceptance can be
        // checked against the row, not just the final result.
        QDragEnterEvent enter(centre(bar, 2), other.offered, &other.data, Qt::LeftButton, other.held);
        QCoreApplication::sendEvent(bar, &enter);
        QCOMPARE(enter.isAccepted(), other.taken);
        QDragMoveEvent overB(centre(bar, 2), other.offered, &other.data, Qt::LeftButton, other.held);
        QCoreApplication::sendEvent(bar, &overB);
        QCOMPARE(overB.isAccepted(), other.taken);
        if (other.taken)
            QCOMPARE(overB.dropAction(), Qt::CopyAction);
        // Only a drag the bar takes makes the button it passes current.
        QCOMPARE(bar->CurrentButton(), other.taken ? 2 : 1);
        QDragMoveEvent overSurface(surface, other.offered, &other.data, Qt::LeftButton, other.held);
        QCoreApplication::sendEvent(bar, &overSurface);
        QCOMPARE(overSurface.isAccepted(), other.taken);
        QDropEvent drop(surface, other.offered, &other.data, Qt::LeftButton, other.held);
        QCoreApplication::sendEvent(bar, &drop);
        QCOMPARE(drop.isAccepted(), other.taken);
        // No row hands anything back, so the other program is never told to delete what it
        // dragged.
        QCOMPARE(iconviews::dragprotocol::takeHandedBack(), 0);
        QVERIFY(host.prompts.boxes.isEmpty());
        if (!other.taken) {
            QCOMPARE(keys(bar->model()), QStringLiteral("A,B"));
            QVERIFY(!bar->Changed());
            QCOMPARE(clicks.count(), 0);
            return;
        }
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        // Only a plain drop or one with Ctrl alone adds a button. A Shift or Alt drop on the
        // surface is accepted but changes nothing.
        const bool added = other.held == Qt::NoModifier || other.held == Qt::ControlModifier;
        QCOMPARE(keys(bar->model()), added ? QStringLiteral("A,B,b") : QStringLiteral("A,B"));
        QCOMPARE(bar->Changed(), added);
    }

    // With Alt held over button 1, the bar asks through the askToReplaceText hook instead of
    // inserting. The hook returns true and records the new picture it was offered.
    void altDropAsksThroughTheHook()
    {
        HostFolder host;
        Window w;
        IconBar* from = w.bar(0);
        IconBar* to = w.bar(1);
        fill(from->model(), QStringLiteral("A"));
        fill(to->model(), QStringLiteral("XY"));
        w.dock(to, 2, QRect(0, 0, 400, 30));
        w.top.show();
        // The main window resolves a source bar's picture through its array of bars.
        to->hooks().sourcePicture = [&](const QString& src, const QString& b, const QString& idx) {
            IconBar* source = w.bar(b.toInt());
            return src == QLatin1String("BAR") && source ? source->pGetImgPic(idx.toInt()) : QImage();
        };
        QImage offered;
        to->hooks().askToReplaceText = [&](auto&&, auto&&, auto&&, auto&&, const QImage&, const QImage& n) {
            offered = n;
            return true;
        };
        drop(to, centre(to, 1), dragOf(from->model(), 1), 20, Qt::AltModifier);
        QCOMPARE(iconviews::dragprotocol::takeHandedBack(), 0);
        QCOMPARE(offered.pixelColor(0, 0), QColor(Qt::red));
        // Accepting replaces X's CMD with A, while the keys stay X,Y. The button is changed in
        // place, not added.
        QCOMPARE(field(to->model(), 1, "CMD"), QStringLiteral("A"));
        QCOMPARE(keys(to->model()), QStringLiteral("X,Y"));
    }

    // As the program runs them, with the window's pictures and no question hooks: the
    // question comes up over the bar's window and shows the picture of the bar or pool view
    // the drag came from.
    void altAndShiftDropsAskOverTheWindow_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Alt, from a bar, Yes") << "BAR" << 4 << true;
        QTest::newRow("Alt, from a bar, No") << "BAR" << 4 << false;
        QTest::newRow("Alt, from the pool, Yes") << "POOL" << 4 << true;
        QTest::newRow("Shift, from a bar, Yes") << "BAR" << 1 << true;
        QTest::newRow("Shift, from the pool, Yes") << "POOL" << 1 << true;
        QTest::newRow("Shift, from the pool, No") << "POOL" << 1 << false;
    }
    // Here no question hooks are set. The dialogs themselves open modally and host.prompts.onModal
    // answers them, while holdSources gives the bars the window's real picture sources.
    void altAndShiftDropsAskOverTheWindow()
    {
        QFETCH(QString, source);
        QFETCH(int, shift);
        QFETCH(bool, yes);
        HostFolder host;
        Window w;
        auto* pool = new ImageView(&w.top);
        pool->setObjectName(QStringLiteral("PoolImageView"));
        pool->setGeometry(0, 200, 600, 200);
        IconBar* from = w.bar(0);
        IconBar* to = w.bar(1);
        fill(from->model(), QStringLiteral("A"));
        fill(to->model(), QStringLiteral("XY"));
        w.dock(to, 2, QRect(0, 0, 400, 30));
        w.holdSources(pool);
        QVERIFY(addPoolPicture(host, *pool));
        const QString text
            = source == QLatin1String("BAR") ? dragOf(from->model(), 1) : poolDrag(QStringLiteral("zoom"), 1);
        const QColor sourceColour = source == QLatin1String("BAR") ? QColor(Qt::red) : QColor(Qt::cyan);
        const QString tagBefore = to->element(1)->tag;

        QStringList forms;
        QWidget* owner = nullptr;
        QImage shown;
        // Records each dialog's name, parent and new picture, then answers it with its OK or
        // Cancel button.
        host.prompts.onModal = [&](QDialog& d) {
            forms << d.objectName();
            owner = d.parentWidget();
            if (auto* t = qobject_cast<frmReplaceIconText*>(&d))
                shown = t->picNew[0]->picture();
            if (auto* p = qobject_cast<frmReplaceIconPic*>(&d))
                shown = p->picNew->picture();
            d.findChild<QPushButton*>(QLatin1String(yes ? "cmdOK" : "cmdCancel"))->click();
            return 0;
        };
        // A shift of 4 stands for Alt and opens the text question. A shift of 1 stands for Shift
        // and opens the picture question.
        drop(to, centre(to, 1), text, 20, shift == 4 ? Qt::AltModifier : Qt::ShiftModifier);
        QCOMPARE(iconviews::dragprotocol::takeHandedBack(), 0);
        QCOMPARE(forms,
            QStringList{shift == 4 ? QStringLiteral("frmReplaceIconText") : QStringLiteral("frmReplaceIconPic")});
        QCOMPARE(owner, &w.top);
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.pixelColor(2, 2), sourceColour);
        QVERIFY(host.prompts.boxes.isEmpty());
        // The source bar and the pool keep what was dragged whatever the answer.
        QCOMPARE(keys(from->model()), QStringLiteral("A"));
        QCOMPARE(pool->ImageCount(), 1);
        if (!yes) {
            QCOMPARE(to->element(1)->tag, tagBefore);
            return;
        }
        const QString draggedBmp = source == QLatin1String("BAR") ? QStringLiteral("A") : QStringLiteral("zoom");
        // An Alt yes takes the dragged CMD, upper-cased when it comes from the pool, and keeps BMP
        // X. A Shift yes takes the dragged BMP and keeps CMD X.
        if (shift == 4) {
            QCOMPARE(field(to->model(), 1, "CMD"),
                source == QLatin1String("BAR") ? QStringLiteral("A") : QStringLiteral("ZOOM"));
            QCOMPARE(field(to->model(), 1, "BMP"), QStringLiteral("X"));
        } else {
            QCOMPARE(field(to->model(), 1, "BMP"), draggedBmp);
            QCOMPARE(field(to->model(), 1, "CMD"), QStringLiteral("X"));
        }
        QCOMPARE(to->ButtonCount(), 2);
    }
};

// The rectangles include some narrower or shorter than the bevel's edges, down to one pixel wide.
// Each one is drawn raised and sunken.
void TestIconBar::buttonBevelIsQtsWinButton_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("sunken");
    for (const QRect& r : {QRect(3, 2, 24, 24), QRect(0, 0, 30, 22), QRect(5, 5, 5, 5), QRect(1, 1, 4, 4),
             QRect(2, 3, 3, 7), QRect(4, 4, 2, 2), QRect(6, 6, 1, 9)}) {
        for (const bool sunken : {false, true})
            QTest::addRow("%dx%d at %d,%d%s", r.width(), r.height(), r.x(), r.y(), sunken ? ", sunken" : "")
                << r << sunken;
    }
}

// Distinct colours for every palette role make a bevel line drawn in the wrong role show up as a
// pixel difference.
void TestIconBar::buttonBevelIsQtsWinButton()
{
    QFETCH(QRect, rect);
    QFETCH(bool, sunken);
    QPalette pal;
    pal.setColor(QPalette::Light, Qt::white);
    pal.setColor(QPalette::Button, QColor(200, 200, 200));
    pal.setColor(QPalette::Mid, QColor(150, 150, 150));
    pal.setColor(QPalette::Dark, QColor(100, 100, 100));
    pal.setColor(QPalette::Shadow, Qt::black);
    // Qt's version is given no fill brush, so it leaves the interior showing the green background.
    // The program's drawWinButton must do the same for the two images to compare equal.
    const auto drawn = [&](bool ours) {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(10, 120, 30));
        QPainter p(&image);
        // Painted where a bar's paint puts it: the painter moved to the widget's place.
        p.translate(2, 1);
        if (ours)
            iconviews::drawWinButton(p, rect, pal, sunken);
        else
            qDrawWinButton(&p, rect, pal, sunken, nullptr);
        p.end();
        return image;
    };
    // QImage equality compares every pixel, so the two bevels must match exactly at every size.
    QCOMPARE(drawn(true), drawn(false));
}

// QTEST_MAIN creates the application object the widgets need. The moc include is required because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestIconBar)
#include "tst_iconbar.moc"
