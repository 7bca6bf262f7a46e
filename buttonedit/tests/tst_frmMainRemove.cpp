// Removing bar buttons and pool pictures through the real bars, views, trash pictures and
// popups: the Delete key, the trash (icon drops, and the trash dragged onto a bar), the
// focus moves after a removal, and the popups' captions and items.
#include "removefixture.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace removetest;

namespace {

// Splits a comma list and drops empty pieces, so ql("") gives an empty list.
QStringList ql(const char* csv) { return QString::fromLatin1(csv).split(QLatin1Char(','), Qt::SkipEmptyParts); }

// The grey that panel boxes take when no button can be shown.
const QColor kDisabled(128, 128, 128);

// Reads a panel box's Base colour, the part that turns grey when disabled.
QColor boxColour(const paneltest::Panel& p, const char* name) { return p.box(name)->palette().color(QPalette::Base); }

// Counts the arrow-key presses a widget receives.
struct ArrowCounter : QObject {
    int up = 0;
    int down = 0;
    // Always returns false so the key still reaches the bar; only key presses are counted, not
    // releases.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // The comparison is a bool, adding 1 only for a matching key.
            up += k == Qt::Key_Up;
            down += k == Qt::Key_Down;
        }
        return false;
    }
};

// Separators get their key as tip and no command. Other buttons get the tip "<key> tip" and the
// upper-cased key as command, which is what the tip checks below expect.
void fillBar(Rig& r, int bar, const QStringList& keys)
{
    for (const QString& k : keys) {
        if (k == QLatin1String("Separator"))
            r.p.addButton(bar, k, k, k, QString());
        else
            r.p.addButton(bar, k, k, k + QStringLiteral(" tip"), k.toUpper());
    }
}

}  // namespace

class tst_frmMainRemove : public QObject
{
    Q_OBJECT
private slots:
    // The Delete key on a focused button asks, then removes it; the panel shows the bar's
    // new current button, or is disabled (grey) when the bar is empty.
    void deleteKey_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("place");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("shownTip");
        // Trace: removing place 3 of A,B,C leaves A,B with B current; removing place 2 lets C move
        // into place 2, so the panel shows "C tip"; removing the only button leaves current 0.
        QTest::newRow("last button") << ql("A,B,C") << 3 << ql("A,B") << 2 << "B tip";
        QTest::newRow("middle button") << ql("A,B,C") << 2 << ql("A,C") << 2 << "C tip";
        QTest::newRow("only button") << ql("A") << 1 << QStringList() << 0 << "";
    }
    void deleteKey()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, place);
        QFETCH(QStringList, left);
        QFETCH(int, current);
        QFETCH(QString, shownTip);
        Rig r;
        fillBar(r, 2, keys);
        // Clicking makes the button current, so the Delete key acts on it.
        r.p.clickButton(2, place);
        // The queued answer is consumed by the removal question; without it the prompt has nothing
        // to return.
        r.p.prompts.answers = {modPrompt::vbYes};
        QTest::keyClick(r.p.bars[2], Qt::Key_Delete);
        QCOMPARE(r.p.prompts.texts(), QStringList{QStringLiteral("Remove ") + keys[place - 1] + QStringLiteral("?")});
        QCOMPARE(r.p.prompts.boxes[0].title, QStringLiteral("Remove Icon"));
        // The style is compared as a sum that includes vbSystemModal, so the question must be
        // system-modal.
        QCOMPARE(r.p.prompts.boxes[0].style, 36 + modPrompt::vbSystemModal);
        QCOMPARE(r.keys(2), left);
        QCOMPARE(r.p.bars[2]->CurrentButton(), current);
        QVERIFY(r.p.bars[2]->Changed());
        if (left.isEmpty()) {
            for (const char* b : {"txtTooltip", "txtCommand", "txtCommand2"}) {
                QCOMPARE(boxColour(r.p, b), kDisabled);
                QVERIFY(r.p.box(b)->isReadOnly());
            }
        } else {
            QCOMPARE(r.p.box("txtTooltip")->text(), shownTip);
        }
    }

    // A No answer must leave both the buttons and the Changed flag untouched; the flag is cleared
    // first so any change would show.
    void answerNoKeepsBarAndFlag()
    {
        Rig r;
        fillBar(r, 1, {QStringLiteral("ARC"), QStringLiteral("B")});
        r.p.bars[1]->setChanged(false);
        r.p.clickButton(1, 1);
        r.p.prompts.answers = {modPrompt::vbNo};
        QTest::keyClick(r.p.bars[1], Qt::Key_Delete);
        QCOMPARE(r.p.prompts.texts(), QStringList{QStringLiteral("Remove ARC?")});
        QCOMPARE(r.keys(1), (ql("ARC,B")));
        QVERIFY(!r.p.bars[1]->Changed());
    }

    // The arrow presses after a removal: a separator moving into the place (two Up at the
    // first place, place - 1 Down elsewhere), a removed separator followed by a button
    // (one Up), else none.
    void focusMoves_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("focusAfter");
        // Trace: focus on place 3 of A,B,C,Separator,D, and removal moves the separator into place
        // 3, giving place - 1 = 2 Down presses, and focus and current end on place 3. The rows for
        // place 1 expect two Up presses instead. A removed separator followed by B expects one Up.
        // A button replaced by a button expects no presses.
        QTest::newRow("separator into place 3") << ql("A,B,C,Separator,D") << 3 << 0 << 2 << 3;
        QTest::newRow("separator into place 1") << ql("A,Separator,B") << 1 << 2 << 0 << -1;
        QTest::newRow("separator removed") << ql("A,Separator,B") << 2 << 1 << 0 << -1;
        QTest::newRow("button for button") << ql("A,B,C") << 2 << 0 << 0 << 2;
    }
    void focusMoves()
    {
        QFETCH(QStringList, keys);
        QFETCH(int, place);
        QFETCH(int, up);
        QFETCH(int, down);
        QFETCH(int, focusAfter);
        Rig r;
        fillBar(r, 0, keys);
        // The second argument tells the bar whether the focused place is a separator.
        r.p.bars[0]->focusElement(place, keys[place - 1] == QLatin1String("Separator"));
        QCOMPARE(QApplication::focusWidget(), r.p.bars[0]);
        ArrowCounter counter;
        r.p.bars[0]->installEventFilter(&counter);
        // The removal is asked for with -1 as the place, after the element at place has been
        // focused; the counter installed just before sees each arrow press it sends to the bar.
        r.remove->RemoveIconBarIcon(0, -1, true);
        QCOMPARE(counter.up, up);
        QCOMPARE(counter.down, down);
        // focusAfter of -1 marks rows whose final focus is not checked.
        if (focusAfter > 0) {
            QCOMPARE(r.p.bars[0]->focusedPlace(), focusAfter);
            QCOMPARE(r.p.bars[0]->CurrentButton(), focusAfter);
        }
    }

    // Places that do not exist are only logged.
    void missingPlaceRemovesNothing()
    {
        Rig r;
        fillBar(r, 0, {QStringLiteral("A")});
        // Place 5 on a one-button bar and a bar number 9 both leave the bar as it was and raise no
        // prompt.
        r.remove->RemoveIconBarIcon(0, 5, true);
        r.remove->RemoveIconBarIcon(9, 1, true);
        QCOMPARE(r.keys(0), QStringList{QStringLiteral("A")});
        QVERIFY(r.p.prompts.boxes.isEmpty());
    }

    // --- the trash as a drop target ---------------------------------------------------

    void barButtonOnTrash()
    {
        Rig r;
        fillBar(r, 3, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        r.p.clickButton(3, 1);
        // The drag record is built as a bar drag is: bar and place, then the element's own tag,
        // then the source.
        const auto data
            = iconDrag(QStringLiteral("BAR:3;IDX:2;") + r.p.bars[3]->element(2)->tag + QStringLiteral("SRC:BAR;"));
        // Both trash pictures take drops; this uses the second, the next test the first.
        QVERIFY(dragTo(r.trashPics[1], data.get()));
        QCOMPARE(r.keys(3), (ql("A,C")));
        // Trash drops remove without the question the Delete key asks.
        QVERIFY(r.p.prompts.boxes.isEmpty());
        QCOMPARE(r.p.box("txtTooltip")->text(), QStringLiteral("C tip"));
    }

    void lastButtonOnTrashDisablesPanel()
    {
        Rig r;
        fillBar(r, 3, {QStringLiteral("A")});
        r.p.clickButton(3, 1);
        const auto data
            = iconDrag(QStringLiteral("BAR:3;IDX:1;") + r.p.bars[3]->element(1)->tag + QStringLiteral("SRC:BAR;"));
        // Removing the last button by trash greys the panel, as the Delete key does.
        QVERIFY(dragTo(r.trashPics[0], data.get()));
        QCOMPARE(r.p.bars[3]->ButtonCount(), 0);
        QCOMPARE(boxColour(r.p, "txtCommand"), kDisabled);
    }

    // Text from another program removes nothing, even text that reads like a bar drag. Nor
    // does a record of another run of the program, which drags its own buttons and pictures
    // with the bar and place numbers of its own bars and pool: the trash refuses it on the
    // way as it refuses another program's text, and a drop of it all the same removes nothing
    // here.
    void foreignTextOnTrash_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("anotherRun");
        QTest::newRow("bar drag text") << "BAR:3;IDX:2;KEY:B;SRC:BAR;" << false;
        QTest::newRow("pool drag text") << "IDX:1;SRC:POOL;" << false;
        QTest::newRow("any text") << "hello" << false;
        QTest::newRow("another run's bar button") << "BAR:3;IDX:2;KEY:B;BMP:B;TIP:B tip;CMD:B`POS:301;SRC:BAR;" << true;
        QTest::newRow("another run's pool picture") << "KEY:P;IDX:1;KEY:P;BMP:P;SRC:POOL;" << true;
    }
    void foreignTextOnTrash()
    {
        QFETCH(QString, text);
        QFETCH(bool, anotherRun);
        Rig r;
        // Pool 52 is a custom pool, where a trusted pool drop would remove a picture, so the
        // unchanged count below means something.
        giCurPool = 52;
        fillBar(r, 3, {QStringLiteral("A"), QStringLiteral("B")});
        r.p.addPicture(r.p.pool, QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("p"), QString());
        // Rows from another run get icon-drag data built with false; the others get plain foreign
        // text.
        const auto data = anotherRun ? iconDrag(text, false) : foreignText(text);
        const bool taken = dragTo(r.trashPics[0], data.get());
        // The drop is sent even though the enter was refused, to show the drop handler removes
        // nothing on its own.
        QDropEvent drop(
            QPointF(r.trashPics[0]->rect().center()), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(r.trashPics[0], &drop);
        QCOMPARE(r.keys(3), (ql("A,B")));
        QCOMPARE(r.p.pool->ImageCount(), 1);
        // poolSaves stays 0: nothing was written back.
        QCOMPARE(r.p.poolSaves, 0);
        QVERIFY(r.p.prompts.boxes.isEmpty());
        QVERIFY(!taken);
    }

    // The custom pool's last picture goes and the pool is saved; index 0 or past the count
    // removes nothing; an application's pool only selects.
    void poolPictureOnTrash_data()
    {
        QTest::addColumn<int>("pool");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("countAfter");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("selected");
        // Trace for the first row: three pictures, index 3 in pool 52 removes the last, leaving 2
        // pictures, one save and selection 2. Index 0 and 4 keep 3 pictures, no save and selection
        // 1. Application pool 5 only moves the selection to 2.
        QTest::newRow("custom pool, index = count") << 52 << 3 << 2 << 1 << 2;
        QTest::newRow("ALL pool, first") << 51 << 1 << 2 << 1 << 1;
        QTest::newRow("index 0") << 52 << 0 << 3 << 0 << 1;
        QTest::newRow("index past the count") << 52 << 4 << 3 << 0 << 1;
        QTest::newRow("application pool") << 5 << 2 << 3 << 0 << 2;
    }
    void poolPictureOnTrash()
    {
        QFETCH(int, pool);
        QFETCH(int, index);
        QFETCH(int, countAfter);
        QFETCH(int, saves);
        QFETCH(int, selected);
        Rig r;
        giCurPool = qint16(pool);
        for (const char* k : {"ONE", "TWO", "THREE"})
            r.p.addPicture(r.p.pool, QString::fromLatin1(k), QString::fromLatin1(k), QString(), QString());
        // Selection starts at 1 so any selection change made by the drop is visible.
        r.p.pool->setSelectedIndex(1);
        const auto data = iconDrag(QStringLiteral("IDX:%1;KEY:X;SRC:POOL;").arg(index));
        QVERIFY(dragTo(r.trashPics[0], data.get()));
        QCOMPARE(r.p.pool->ImageCount(), countAfter);
        QCOMPARE(r.p.poolSaves, saves);
        QCOMPARE(r.p.pool->SelectedIndex(), selected);
        QVERIFY(r.p.prompts.boxes.isEmpty());
    }

    // The holder's pictures and the add records cannot be trashed: the trash refuses them.
    void holderOverTrashRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Only the bar record is accepted; holder pictures and add records are refused at drag
        // enter.
        QTest::newRow("holder") << "IDX:1;KEY:A;SRC:HOLD;" << false;
        QTest::newRow("add record") << "SRC:ADD;" << false;
        QTest::newRow("bar") << "BAR:0;IDX:1;SRC:BAR;" << true;
    }
    void holderOverTrashRefused()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        Rig r;
        const auto data = iconDrag(text);
        // Both copy and move are offered, so refusal comes from the record's source, not the
        // action.
        QDragEnterEvent enter(
            QPoint(4, 4), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(r.trashPics[0], &enter);
        QCOMPARE(enter.isAccepted(), accepted);
    }

    void trashDuringMultiDeleteRemovesNothing()
    {
        Rig r;
        fillBar(r, 0, {QStringLiteral("A")});
        // The global flag is cleared again before the check so a failing compare cannot leave
        // later tests in multi-delete mode.
        gbMultiDeleteMode = true;
        const auto data = iconDrag(QStringLiteral("BAR:0;IDX:1;SRC:BAR;"));
        // The drag result is not checked; only the unchanged button count matters.
        dragTo(r.trashPics[0], data.get());
        gbMultiDeleteMode = false;
        QCOMPARE(r.p.bars[0]->ButtonCount(), 1);
    }

    // --- the trash dragged onto a bar ---------------------------------------------------

    void trashOnBar_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("left");
        // An empty bar asks nothing, so no answer is queued and Changed stays false because left
        // equals buttons.
        QTest::newRow("empty bar: no question") << 2 << 0 << 0 << "" << 0;
        QTest::newRow("No keeps the buttons")
            << 6 << 2 << int(modPrompt::vbNo) << "Do you want to clear the CustomIconBar3 IconBar?" << 2;
        QTest::newRow("Yes clears") << 7 << 2 << int(modPrompt::vbYes)
                                    << "Do you want to clear the CustomIconBar4 IconBar?" << 0;
        QTest::newRow("bar 0") << 0 << 1 << int(modPrompt::vbNo) << "Do you want to clear the RightIconBar2 IconBar?"
                               << 1;
    }
    void trashOnBar()
    {
        QFETCH(int, bar);
        QFETCH(int, buttons);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(int, left);
        Rig r;
        for (int i = 0; i < buttons; ++i)
            r.p.addButton(bar, QStringLiteral("K%1").arg(i), QStringLiteral("K"), QStringLiteral("t"), QString());
        r.p.bars[bar]->setChanged(false);
        // An answer of 0 means none is queued, for the row that expects no question.
        if (answer)
            r.p.prompts.answers = {answer};
        const QColor rest = r.p.bars[bar]->BackColor();
        const auto data = trashDrag();
        QVERIFY(dragTo(r.p.bars[bar], data.get()));
        QCOMPARE(r.p.prompts.texts(), question.isEmpty() ? QStringList() : QStringList{question});
        if (!question.isEmpty()) {
            QCOMPARE(r.p.prompts.boxes[0].style, 36);
            QCOMPARE(r.p.prompts.boxes[0].title, QStringLiteral("Quorvane"));
        }
        QCOMPARE(r.p.bars[bar]->ButtonCount(), left);
        // Changed is set only when buttons were actually removed.
        QCOMPARE(r.p.bars[bar]->Changed(), left != buttons);
        // After the drop the bar is back to the colour it had before the trash came over it.
        QCOMPARE(r.p.bars[bar]->BackColor(), rest);
    }

    // Across a bar and away: the bar lights up while the trash is over it and goes back to
    // its colour; the panel's edits still reach the button it shows.
    void trashAcrossBar()
    {
        Rig r;
        fillBar(r, 4, {QStringLiteral("A"), QStringLiteral("B")});
        r.p.clickButton(4, 2);
        const QColor rest = r.p.bars[4]->BackColor();
        const auto data = trashDrag();
        QDragEnterEvent enter(QPoint(4, 4), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(r.p.bars[4], &enter);
        QVERIFY(enter.isAccepted());
        // While the trash is over the bar, the bar takes frmMainRemove::trashOverColour.
        QCOMPARE(r.p.bars[4]->BackColor(), frmMainRemove::trashOverColour());
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(r.p.bars[4], &leave);
        QCOMPARE(r.p.bars[4]->BackColor(), rest);
        // An edit made after the trash leaves still goes to button 2, which the panel shows, and
        // not to button 1.
        r.p.box("txtTooltip")->setText(QStringLiteral("edited"));
        QCOMPARE(r.p.barField(4, 2, "TIP"), QStringLiteral("edited"));
        QCOMPARE(r.p.barField(4, 1, "TIP"), QStringLiteral("A tip"));
    }

    // The separator boxes lie on the bar's surface and light up with it; the buttons keep
    // their face. Seen as the bar paints itself, and back to the face after the trash leaves.
    void trashOverBarColoursItsSeparators()
    {
        Rig r;
        fillBar(r, 4, ql("A,Separator,B,Separator"));
        IconBar* bar = r.p.bars[4];
        // The bar is made at least 200x40 so element rectangles are non-empty and the grab has
        // pixels to sample.
        bar->resize(bar->sizeHint().expandedTo(QSize(200, 40)));
        const QColor face = bar->palette().color(QPalette::Button);
        const QColor lit = frmMainRemove::trashOverColour();
        QVERIFY(lit != face);
        // colourAt renders the whole bar and samples the pixel at the centre of the element's
        // rectangle.
        const auto colourAt = [bar](int place, bool separator) {
            const QRect box = bar->elementRect(place, separator);
            return bar->grab().toImage().pixelColor(box.center());
        };
        QVERIFY(!bar->elementRect(2, true).isEmpty());
        QCOMPARE(colourAt(2, true), face);

        const auto data = trashDrag();
        QDragEnterEvent enter(QPoint(4, 4), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &enter);
        QVERIFY(enter.isAccepted());
        // Places 2 and 4 hold the separators; both their object colour and their painted pixels
        // must turn lit.
        for (int place : {2, 4}) {
            QCOMPARE(bar->GetSeparatorObject(qint16(place)).BackColor(), lit);
            QCOMPARE(colourAt(place, true), lit);
        }
        QCOMPARE(bar->GetButtonObject(1).BackColor(), face);
        QCOMPARE(bar->GetButtonObject(3).BackColor(), face);

        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(bar, &leave);
        for (int place : {2, 4}) {
            QCOMPARE(bar->GetSeparatorObject(qint16(place)).BackColor(), face);
            QCOMPARE(colourAt(place, true), face);
        }
    }

    // An icon drag still reaches the bar itself.
    void iconDragStillReachesBar()
    {
        Rig r;
        fillBar(r, 4, {QStringLiteral("A")});
        const auto data
            = iconDrag(QStringLiteral("BAR:4;IDX:1;") + r.p.bars[4]->element(1)->tag + QStringLiteral("SRC:BAR;"));
        QDragEnterEvent enter(QPoint(4, 4), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(r.p.bars[4], &enter);
        QVERIFY(enter.isAccepted());
        // An icon drag is accepted by the bar but does not light it; the bar keeps its Button
        // palette colour.
        QCOMPARE(r.p.bars[4]->BackColor(), QColor(r.p.bars[4]->palette().color(QPalette::Button)));
    }

    // --- popups -----------------------------------------------------------------------

    void barPopup()
    {
        Rig r;
        fillBar(r, 5, {QStringLiteral("Arc"), QStringLiteral("Line")});
        // Right-clicking the centre of place 2 targets the "Line" button.
        QTest::mouseClick(r.p.bars[5], Qt::RightButton, Qt::NoModifier, r.p.bars[5]->elementRect(2, false).center());
        QMenu* menu = r.p.root->findChild<QMenu*>(QStringLiteral("mnuRightClickIconBarMenu"));
        QVERIFY(menu);
        // QTRY_VERIFY waits for the menu to show rather than requiring it at once.
        QTRY_VERIFY(menu->isVisible());
        const auto item = [menu](const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); };
        // Captions use the button's tip, "Line tip", while the removal question below uses its
        // key, "Line".
        QCOMPARE(item("popmnuIconBarIconProperties")->text(), QStringLiteral("Line tip Properties"));
        QCOMPARE(item("popmnuRemoveIconFromIconBar")->text(), QStringLiteral("Remove Line tip From IconBar"));
        QVERIFY(item("popmnuRemoveIconFromIconBar")->isEnabled());
        // The menu is hidden before triggering, so the actions run with no popup open.
        menu->hide();
        item("popmnuIconBarIconProperties")->trigger();
        // propertiesShown counts requests for the properties dialog from the popup.
        QCOMPARE(r.propertiesShown, 1);
        r.p.prompts.answers = {modPrompt::vbYes};
        item("popmnuRemoveIconFromIconBar")->trigger();
        QCOMPARE(r.p.prompts.texts(), QStringList{QStringLiteral("Remove Line?")});
        QCOMPARE(r.keys(5), QStringList{QStringLiteral("Arc")});
    }

    void poolPopup_data()
    {
        QTest::addColumn<int>("pool");
        QTest::addColumn<bool>("removeEnabled");
        QTest::newRow("custom pool") << 52 << true;
        QTest::newRow("ALL pool") << 51 << true;
        // Application pool 3 keeps removal greyed; pools 51 and 52 allow it.
        QTest::newRow("application pool") << 3 << false;
    }
    void poolPopup()
    {
        QFETCH(int, pool);
        QFETCH(bool, removeEnabled);
        Rig r;
        giCurPool = qint16(pool);
        r.p.addPicture(r.p.pool, QStringLiteral("Tree"), QStringLiteral("Tree"), QString(), QString());
        r.p.pool->setSelectedIndex(1);
        // The handler is called directly rather than by a mouse click.
        r.remove->PoolImageView_RightMouseDown();
        // The caption shows the key "Tree" upper-cased as TREE.
        QCOMPARE(r.remove->popmnuIconProperties->text(), QStringLiteral("TREE Properties"));
        QCOMPARE(r.remove->popmnuRemoveIconFromPool->text(), QStringLiteral("Remove TREE From Pool"));
        QCOMPARE(r.remove->popmnuRemoveIconFromPool->isEnabled(), removeEnabled);
        r.remove->mnuRightClickPoolIconMenu->hide();
        // The holder's popup keeps the last caption, greyed.
        r.p.addPicture(r.p.holder, QStringLiteral("Oak"), QStringLiteral("Oak"), QString(), QString());
        r.p.holder->setSelectedIndex(1);
        r.remove->ImageViewHolder_RightMouseDown();
        // The holder's popup takes its properties caption from the holder's key, but keeps the
        // pool's removal caption, greyed.
        QCOMPARE(r.remove->popmnuIconProperties->text(), r.p.holder->sGetImgKey() + QStringLiteral(" Properties"));
        QCOMPARE(r.remove->popmnuRemoveIconFromPool->text(), QStringLiteral("Remove TREE From Pool"));
        QVERIFY(!r.remove->popmnuRemoveIconFromPool->isEnabled());
        r.remove->mnuRightClickPoolIconMenu->hide();
    }
};

QTEST_MAIN(tst_frmMainRemove)
#include "tst_frmMainRemove.moc"
