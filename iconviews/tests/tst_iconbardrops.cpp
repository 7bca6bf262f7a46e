// The icon bar's drop logic without a window: moves and copies within a bar and between
// bars, pool pictures, Alt and Shift drops, and the drag texts of bars and pools.

#include "iconviews/tests/iconbarfixture.h"

#include "iconviews/IconBarModel.h"
#include "services/modPrompt.h"

#include <QTest>

using namespace iconbartest;

// Tests the icon bar's drop handling on IconBarModel instances alone, with no window. Each test
// sets up a HostFolder, fills one or two bars with fill, builds a drag text with dragOf or
// poolDrag, and passes it to DropOnBar. DropOnBar takes the place, whether the data has text, the
// offered effect, the key state, whether the drop is on the surface, and one last flag. The test
// then checks the keys, positions, tag fields, the BarDropResult and the boxes recorded in
// host.prompts. Where a drag leaves a bar, CompleteBarDrag is called on the source after the drop,
// with the effect the drop returned, so that the source can remove or keep its button.
class TestIconBarDrops : public QObject
{
    Q_OBJECT

private slots:
    // from and onto are 1-based places on the bar A,B,C,D. The dragged button goes to the target's
    // place and the others close up: A onto C gives B,C,A,D, and D onto B gives A,D,B,C. A drop on
    // the surface appends the button, and a drop on its own place changes nothing.
    void movesWithinOneBar_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");  // 0: the surface
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("changed");
        QTest::newRow("A onto C") << 1 << 3 << "B,C,A,D" << true;
        QTest::newRow("D onto B") << 4 << 2 << "A,D,B,C" << true;
        QTest::newRow("B onto the surface") << 2 << 0 << "A,C,D,B" << true;
        QTest::newRow("B onto itself") << 2 << 2 << "A,B,C,D" << false;
    }
    void movesWithinOneBar()
    {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(QString, after);
        QFETCH(bool, changed);
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(2);
        bar.setAlignment(2);
        fill(bar, QStringLiteral("ABCD"));
        const QString text = dragOf(bar, from);
        const bool surface = onto == 0;
        // A drop on the surface is passed the place one past the last button, 5 for four buttons.
        // The offered effect is 20, a move, and the key state is 0, no keys.
        const BarDropResult r
            = bar.DropOnBar(qint16(surface ? bar.ButtonCount() + 1 : onto), text, true, 20, 0, surface, false);
        QCOMPARE(keys(bar), after);
        // POS is rewritten for every place after the move and stays 200..203 for bar 2, whatever
        // the new order.
        QCOMPARE(positions(bar), QStringLiteral("200,201,202,203"));
        QCOMPARE(r.effect, 0);  // the move is complete: the source removes nothing
        QCOMPARE(bar.Changed(), changed);
        QCOMPARE(r.completed, changed);
        // Effect 0 tells the source to keep its button; the drop already moved it, so the keys
        // stay as they were.
        bar.CompleteBarDrag(qint16(from), r.effect);
        QCOMPARE(keys(bar), after);
        if (!surface && changed) {
            QCOMPARE(r.focusPlace, onto);
            // The key expected at the target place comes from the expected order. For "A onto C",
            // place 3 of B,C,A,D is A.
            const QString key = after.split(QLatin1Char(',')).at(onto - 1);
            QCOMPARE(field(bar, onto, "KEY"), key);
            // Within one bar, the moved button keeps the picture path and the "key tip" tooltip it
            // had when fill made it. A drop from another bar gives it the key as its tooltip
            // instead.
            QVERIFY(field(bar, onto, "BMPPATH") == QLatin1String("#Icons\\a.bmp"));
            QCOMPARE(bar.element(onto)->toolTip, key + QStringLiteral(" tip"));
        }
    }

    void copyWithinOneBarWithCtrl()
    {
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(2);
        fill(bar, QStringLiteral("ABC"));
        // BarDragEffects(true) offers 10 and key state 2 is Ctrl. A is copied in before C, the
        // source place keeps its A, and the effect is still 0.
        const BarDropResult r = bar.DropOnBar(3, dragOf(bar, 1), true, bar.BarDragEffects(true), 2, false, false);
        QCOMPARE(keys(bar), QStringLiteral("A,B,A,C"));
        QCOMPARE(r.effect, 0);
    }

    // An offered move, 20, hands back 2 and the source bar loses B. An offered copy with Ctrl, 10,
    // hands back 1 and the source keeps it.
    void betweenBars_data()
    {
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("handedBack");
        QTest::addColumn<QString>("sourceAfter");
        QTest::newRow("move") << 20 << 2 << "A,C";
        QTest::newRow("copy with Ctrl") << 10 << 1 << "A,B,C";
    }
    void betweenBars()
    {
        QFETCH(int, offered);
        QFETCH(int, handedBack);
        QFETCH(QString, sourceAfter);
        HostFolder host;
        IconBarModel bar1;
        IconBarModel bar2;
        bar1.setBarIndex(1);
        bar2.setBarIndex(2);
        fill(bar1, QStringLiteral("ABC"));
        fill(bar2, QStringLiteral("XY"));
        // Changed is cleared here so that the check after the drop shows it was the drop that set
        // it.
        bar2.setChanged(false);
        // B, place 2 of bar 1, is dropped on place 2 of bar 2 and goes in before Y.
        const BarDropResult r = bar2.DropOnBar(2, dragOf(bar1, 2), true, offered, 0, false, false);
        QCOMPARE(r.effect, handedBack);
        QCOMPARE(keys(bar2), QStringLiteral("X,B,Y"));
        const IconBarElement* e = bar2.element(2);
        QCOMPARE(e->toolTip, QStringLiteral("B"));  // the KEY, not the TIP
        // The tag is rebuilt with the target bar's index and the new place in front of the dragged
        // key.
        QVERIFY2(e->tag.startsWith(QStringLiteral("BAR:2;IDX:2;KEY:B;")), qPrintable(e->tag));
        // The new button gets POS 201, bar 2 place 2, and Y, pushed to place 3, is renumbered to
        // 202.
        QCOMPARE(field(bar2, 2, "POS"), QStringLiteral("201"));
        QCOMPARE(field(bar2, 2, "CMD"), QStringLiteral("B"));
        QCOMPARE(field(bar2, 3, "POS"), QStringLiteral("202"));
        QVERIFY(bar2.Changed());
        // Only effect 2 makes the source remove its button, so the move row ends with A,C and the
        // copy row keeps A,B,C.
        bar1.CompleteBarDrag(2, r.effect);
        QCOMPARE(keys(bar1), sourceAfter);
    }

    // Another run of the program numbers its bars as this one does: a button of its bar 0
    // carries BAR 0 and the IDX and POS of its place there. Dropped from outside, such a
    // record is a copy whatever numbers it carries: it goes in where it lands, its key the
    // tooltip, as a button from another bar does, and nothing of this bar goes, neither the
    // button at its IDX nor the drop on "its own place"; a copy is handed back.
    void aRecordFromAnotherRunIsACopy_data()
    {
        // Rows: "on its own place" drops X from place 1 onto place 1 of A,B,C,D, which gives
        // X,A,B,C,D. Even there the record is inserted rather than taken for a button of this bar.
        QTest::addColumn<int>("from");  // its place on the other run's bar 0
        QTest::addColumn<int>("onto");  // 0: the surface
        QTest::addColumn<int>("offered");
        QTest::addColumn<QString>("after");
        QTest::newRow("on its own place, a move") << 1 << 1 << 20 << "X,A,B,C,D";
        QTest::newRow("on its own place, with Ctrl") << 2 << 2 << 10 << "A,Y,B,C,D";
        QTest::newRow("on a button after its place, a move") << 1 << 3 << 20 << "A,B,X,C,D";
        QTest::newRow("on a button before its place, a move") << 3 << 1 << 20 << "Z,A,B,C,D";
        QTest::newRow("on the surface, a move") << 2 << 0 << 20 << "A,B,C,D,Y";
        QTest::newRow("on the surface, with Ctrl") << 1 << 0 << 10 << "A,B,C,D,X";
    }
    void aRecordFromAnotherRunIsACopy()
    {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(int, offered);
        QFETCH(QString, after);
        HostFolder host;
        IconBarModel other;
        IconBarModel bar;
        // Neither bar is given an index, so both are bar 0 and the dragged text starts BAR:0, as
        // checked next.
        fill(other, QStringLiteral("XYZ"));
        fill(bar, QStringLiteral("ABCD"));
        bar.setChanged(false);
        const QString text = dragOf(other, from);
        QVERIFY(text.startsWith(QStringLiteral("BAR:0;IDX:%1;").arg(from)));
        const bool surface = onto == 0;
        const qint16 place = qint16(surface ? bar.ButtonCount() + 1 : onto);
        // Key state 2 (Ctrl) goes with the offered 10 only. The last flag is set only in this
        // test, which covers the outside drop described in the comment above.
        const BarDropResult r = bar.DropOnBar(place, text, true, offered, offered == 10 ? 2 : 0, surface, true);
        QCOMPARE(keys(bar), after);
        // POS numbers the places of bar 0 from 0, so five buttons read 0..4.
        QCOMPARE(positions(bar), QStringLiteral("0,1,2,3,4"));
        const IconBarElement* e = bar.element(place);
        // The expected tooltip is the KEY field read from the dragged text.
        const QString key = ButtonTag(text).value(u"KEY");
        QCOMPARE(e->toolTip, key);
        // The tag is rebuilt for this bar. A surface drop, for example, gives BAR:0;IDX:5;KEY:X;.
        QVERIFY2(e->tag.startsWith(QStringLiteral("BAR:0;IDX:%1;KEY:%2;").arg(place).arg(key)), qPrintable(e->tag));
        // The effect is 1, a copy, even when 20 was offered. That is why the other run's bar still
        // holds X,Y,Z after CompleteBarDrag.
        QCOMPARE(r.effect, 1);
        QVERIFY(!r.refused);
        QVERIFY(r.completed);
        QCOMPARE(r.focusPlace, int(place));
        QVERIFY(bar.Changed());
        QVERIFY(host.prompts.boxes.isEmpty());
        other.CompleteBarDrag(qint16(from), r.effect);
        QCOMPARE(keys(other), QStringLiteral("X,Y,Z"));
    }

    void sourceBarKeepsItsButtonUnlessHandedBackTwo_data()
    {
        // Only effect 2 removes the source's button at the dragged place, and not even 2 does so
        // while multi-delete mode is on. The other effects leave both buttons.
        QTest::addColumn<int>("effect");
        QTest::addColumn<bool>("multiDelete");
        QTest::addColumn<QString>("after");
        QTest::newRow("pool hands back 20") << 20 << false << "A,B";
        QTest::newRow("trash hands back 0") << 0 << false << "A,B";
        QTest::newRow("copy hands back 1") << 1 << false << "A,B";
        QTest::newRow("another bar hands back 2") << 2 << false << "B";
        QTest::newRow("2 in multi-delete mode") << 2 << true << "A,B";
    }
    void sourceBarKeepsItsButtonUnlessHandedBackTwo()
    {
        QFETCH(int, effect);
        QFETCH(bool, multiDelete);
        QFETCH(QString, after);
        HostFolder host;
        IconBarModel bar;
        fill(bar, QStringLiteral("AB"));
        // gbMultiDeleteMode is a global that each row sets before CompleteBarDrag reads it.
        gbMultiDeleteMode = multiDelete;
        bar.CompleteBarDrag(1, effect);
        QCOMPARE(keys(bar), after);
    }

    void poolPictureBecomesAButtonNamedByItsKey()
    {
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(0);
        fill(bar, QStringLiteral("AB"));
        // Dropped on bar 0: a pool drag has no BAR field and is never taken for bar 0's own.
        const BarDropResult r = bar.DropOnBar(1, poolDrag(QStringLiteral("zoom"), 1), true, 20, 0, false, false);
        // The pool key arrives upper-cased, as ZOOM, both in the keys and as the tooltip.
        QCOMPARE(keys(bar), QStringLiteral("ZOOM,A,B"));
        QCOMPARE(bar.element(1)->toolTip, QStringLiteral("ZOOM"));
        QCOMPARE(bar.element(1)->picture.pixelColor(0, 0), QColor(Qt::green));
        // Bar 0, place 1, gives POS 0.
        QCOMPARE(field(bar, 1, "POS"), QStringLiteral("0"));
        QCOMPARE(r.effect, 2);  // handed back unchanged; a pool never removes its pictures
        // The pool drag's ROW and SRC fields are not carried into the new button's tag.
        QVERIFY(!bar.element(1)->tag.contains(QStringLiteral("ROW:")));
        QVERIFY(!bar.element(1)->tag.contains(QStringLiteral("SRC:")));
    }

    void fullBarTakesNoDrop()
    {
        HostFolder host;
        IconBarModel bar1;
        IconBarModel bar2;
        bar1.setBarIndex(1);
        bar2.setBarIndex(2);
        // bar2 holds at most 3 buttons and fill gives it 3, so any insertion overflows.
        bar2.setMaxButtons(3);
        fill(bar1, QStringLiteral("AB"));
        fill(bar2, QStringLiteral("XYZ"));
        const BarDropResult r = bar2.DropOnBar(2, dragOf(bar1, 1), true, 20, 0, false, false);
        // The box names the dragged key A. The target keeps X,Y,Z and the effect 0 leaves A on bar
        // 1.
        QCOMPARE(host.prompts.texts(),
            QStringList{QStringLiteral("This IconBar is full (3 items).\r\n\r\nThe A icon cannot be added")});
        QCOMPARE(keys(bar2), QStringLiteral("X,Y,Z"));
        QCOMPARE(r.effect, 0);
        QVERIFY(r.completed);  // the focus still goes to the place and Click is raised
        QVERIFY(bar2.Changed());
        bar1.CompleteBarDrag(1, r.effect);
        QCOMPARE(keys(bar1), QStringLiteral("A,B"));
    }

    void altDropCopiesTheText()
    {
        HostFolder host;
        IconBarModel bar1;
        IconBarModel bar2;
        bar1.setBarIndex(1);
        bar2.setBarIndex(2);
        fill(bar1, QStringLiteral("A"));
        fill(bar2, QStringLiteral("XY"));
        bar2.setCurrentButton(2);  // the drag passed over Y
        QStringList asked;
        QImage newPic;
        QImage oldPic;
        // The hook receives the source, bar and index fields of the drag, here "BAR", "1" and "1",
        // and returns bar 1's picture at that index.
        bar2.hooks().sourcePicture = [&](const QString& src, const QString& b, const QString& idx) {
            asked << src + b + idx;
            return bar1.pGetImgPic(qint32(idx.toInt()));
        };
        // The hook receives the old and new CMD, the old and new TIP, and both pictures. Returning
        // true accepts the replacement.
        bar2.hooks().askToReplaceText = [&](const QString& oldCmd, const QString& newCmd, const QString& oldTip,
                                            const QString& newTip, const QImage& o, const QImage& n) {
            asked << oldCmd + QLatin1Char('>') + newCmd << oldTip + QLatin1Char('>') + newTip;
            oldPic = o;
            newPic = n;
            return true;
        };
        // Key state 4 is Alt, and the drop is on Y at place 2.
        const BarDropResult r = bar2.DropOnBar(2, dragOf(bar1, 1), true, 20, 4, false, false);
        // The source picture is fetched first, then the question shows Y's command and tip against
        // A's.
        QCOMPARE(asked, (QStringList{QStringLiteral("BAR11"), QStringLiteral("Y>A"), QStringLiteral("Y tip>A tip")}));
        QVERIFY(!newPic.isNull());
        QVERIFY(!oldPic.isNull());
        QCOMPARE(keys(bar2), QStringLiteral("X,Y"));
        // Only CMD and TIP are copied from A; the key and the tooltip stay Y.
        QCOMPARE(field(bar2, 2, "CMD"), QStringLiteral("A"));
        QCOMPARE(field(bar2, 2, "TIP"), QStringLiteral("A tip"));
        QCOMPARE(bar2.element(2)->toolTip, QStringLiteral("Y"));
        QCOMPARE(r.effect, 0);
        QVERIFY(r.completed);
        bar1.CompleteBarDrag(1, r.effect);
        QCOMPARE(keys(bar1), QStringLiteral("A"));
    }

    void altAndShiftDropsThatDoNothing_data()
    {
        // Key state 4 (Alt) and 1 (Shift), with a pool picture on the surface or a separator
        // dragged onto a button. None of these does anything or asks anything.
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("onSurface");
        QTest::newRow("Alt, pool picture on the surface") << 4 << poolDrag(QStringLiteral("zoom"), 1) << true;
        QTest::newRow("Alt, separator on a button")
            << 4 << QStringLiteral("BAR:1;IDX:1;KEY:Separator;BMP:Separator;IDX:1;SRC:BAR;") << false;
        QTest::newRow("Shift, pool picture on the surface") << 1 << poolDrag(QStringLiteral("zoom"), 1) << true;
        QTest::newRow("Shift, separator on a button")
            << 1 << QStringLiteral("BAR:1;IDX:1;KEY:Separator;BMP:Separator;IDX:1;SRC:BAR;") << false;
    }
    void altAndShiftDropsThatDoNothing()
    {
        QFETCH(int, shift);
        QFETCH(QString, text);
        QFETCH(bool, onSurface);
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(2);
        fill(bar, QStringLiteral("XY"));
        bar.setChanged(false);
        bool asked = false;
        // Either question hook sets asked, so any prompt would fail the check below.
        bar.hooks().askToReplaceText = [&](auto&&...) { return asked = true; };
        bar.hooks().askToReplacePic = [&](auto&&...) { return asked = true; };
        // On the surface the place is 3, one past the two buttons.
        const BarDropResult r = bar.DropOnBar(onSurface ? 3 : 1, text, true, 20, shift, onSurface, false);
        QCOMPARE(r.effect, 0);
        QVERIFY(!r.completed);
        QVERIFY(!asked);
        QVERIFY(!bar.Changed());
        QCOMPARE(keys(bar), QStringLiteral("X,Y"));
    }

    void altDropFromAnUnknownSourceSaysSo_data()
    {
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // Each row gives the box text and title expected for its key state.
        QTest::newRow("Alt") << 4 << "Copy Text Only - Unknown Source!"
                             << "Copy Text";
        QTest::newRow("Shift") << 1 << "Copy Picture Only - Unknown Source!"
                               << "Copy Picture";
    }
    void altDropFromAnUnknownSourceSaysSo()
    {
        QFETCH(int, shift);
        QFETCH(QString, message);
        QFETCH(QString, title);
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(2);
        fill(bar, QStringLiteral("XY"));
        bool hookCalled = false;
        bool askedWithEmptyPicture = false;
        bar.hooks().sourcePicture = [&](auto&&...) {
            hookCalled = true;
            return QImage();
        };
        bar.hooks().askToReplaceText = [&](auto&&, auto&&, auto&&, auto&&, const QImage&, const QImage& n) {
            askedWithEmptyPicture = n.isNull();
            return false;
        };
        bar.hooks().askToReplacePic = [&](auto&&, const QImage&, auto&&, const QImage& n) {
            askedWithEmptyPicture = n.isNull();
            return false;
        };
        const BarDropResult r = bar.DropOnBar(
            1, poolDrag(QStringLiteral("zoom"), 1, QStringLiteral("HOLD")), true, 20, shift, false, false);
        QCOMPARE(host.prompts.boxes.size(), 1);
        QCOMPARE(host.prompts.boxes.first().text, message);
        QCOMPARE(host.prompts.boxes.first().title, title);
        // The drop shows one critical box and never calls sourcePicture. It still asks the
        // question, with a null picture, and the hooks answer No, so nothing changes.
        QVERIFY(host.prompts.boxes.first().style & modPrompt::vbCritical);
        QVERIFY(!hookCalled);
        QVERIFY(askedWithEmptyPicture);
        QCOMPARE(r.effect, 0);
        QVERIFY(!r.completed);  // answered No
        QCOMPARE(keys(bar), QStringLiteral("X,Y"));
    }

    // A holder picture's path was made by the program (the host's icon folder and a proxy's
    // name), never read from a file: a drop that writes it refuses it, with one box, when the
    // set's lines would read its folder's name back as something else.
    void holderPicturesTheLinesCannotReadBackAreRefused_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("onSurface");
        QTest::addColumn<bool>("taken");
        // A folder name containing "[" is refused, while the host's own icon folder, C:\CC2\Icons,
        // is taken.
        const QString marked = QStringLiteral("C:\\CC2\\Icons [1]");
        QTest::newRow("on a button") << marked << 0 << false << false;
        QTest::newRow("on the surface, Ctrl") << marked << 2 << true << false;
        QTest::newRow("picture only, on a button") << marked << 1 << false << false;
        QTest::newRow("the host's own icon folder") << QStringLiteral("C:\\CC2\\Icons") << 0 << false << true;
    }
    void holderPicturesTheLinesCannotReadBackAreRefused()
    {
        QFETCH(QString, folder);
        QFETCH(int, shift);
        QFETCH(bool, onSurface);
        QFETCH(bool, taken);
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(2);
        fill(bar, QStringLiteral("XY"));
        bar.setChanged(false);
        bool asked = false;
        bar.hooks().askToReplacePic = [&](auto&&...) { return asked = true; };
        const QString path = folder + QStringLiteral("\\Proxy1.bmp");
        // A real 16x15 BMP is written at the path, so the file exists and only its folder's name
        // causes the refusal.
        host.pf.writeFile(path, encoded(QSize(16, 15), Qt::blue, "BMP"));
        // The text carries KEY twice; the first, PROXY1, is the key the bar uses, as the taken row
        // shows.
        const QString text = QStringLiteral("KEY:PROXY1;IDX:3;KEY:Proxy1;BMP:Proxy1;BMPPATH:") + path
            + QStringLiteral(";DLL:0;SRC:HOLD;");
        const BarDropResult r = bar.DropOnBar(onSurface ? 3 : 1, text, true, 20, shift, onSurface, false);
        if (taken) {
            QVERIFY(r.completed);
            QVERIFY(host.prompts.boxes.isEmpty());
            QCOMPARE(keys(bar), QStringLiteral("PROXY1,X,Y"));
            return;
        }
        // The single box quotes the folder name and explains why "[" cannot be read back.
        QCOMPARE(host.prompts.texts(),
            QStringList{
                QStringLiteral("\"[\" (U+005B) cannot be used: it is in the name of the folder C:\\CC2\\Icons "
                               "[1], and the pool and menu lines this name is saved in read \"[\" as the start of "
                               "the picture's tooltip.")});
        QCOMPARE(host.prompts.boxes.first().title, QStringLiteral("Bad Character"));
        // A refused drop asks no question and leaves the bar and Changed untouched.
        QVERIFY(r.refused);
        QCOMPARE(r.effect, 0);
        QVERIFY(!r.completed);
        QVERIFY(!asked);
        QVERIFY(!bar.Changed());
        QCOMPARE(keys(bar), QStringLiteral("X,Y"));
    }

    void shiftDropReplacesThePicture()
    {
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(2);
        fill(bar, QStringLiteral("XY"));
        QString askedOld;
        QString askedNew;
        bar.hooks().askToReplacePic
            = [&](const QString& oldName, const QImage&, const QString& newName, const QImage&) {
                  askedOld = oldName;
                  askedNew = newName;
                  return true;
              };
        // Key state 1 (Shift) drops pool picture zoom onto Y at place 2.
        const BarDropResult r = bar.DropOnBar(2, poolDrag(QStringLiteral("zoom"), 4), true, 20, 1, false, false);
        // The hook is shown Y's name as the old picture and zoom as the new one.
        QCOMPARE(askedOld, QStringLiteral("Y"));
        QCOMPARE(askedNew, QStringLiteral("zoom"));
        QCOMPARE(bar.ButtonCount(), 2);
        // Only BMP and the picture change; CMD, TIP, tooltip and POS stay Y's.
        QCOMPARE(field(bar, 2, "BMP"), QStringLiteral("zoom"));
        QCOMPARE(field(bar, 2, "CMD"), QStringLiteral("Y"));  // the target keeps its text
        QCOMPARE(field(bar, 2, "TIP"), QStringLiteral("Y tip"));
        QCOMPARE(bar.element(2)->toolTip, QStringLiteral("Y tip"));
        QCOMPARE(bar.element(2)->picture.pixelColor(0, 0), QColor(Qt::green));
        QCOMPARE(field(bar, 2, "POS"), QStringLiteral("201"));
        QCOMPARE(r.effect, 0);
        QVERIFY(r.completed);
    }

    void shiftDropOnAFullBarKeepsEveryButton()
    {
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(2);
        // The bar holds at most 2 and already holds 2.
        bar.setMaxButtons(2);
        fill(bar, QStringLiteral("XY"));
        bar.hooks().askToReplacePic = [](auto&&...) { return true; };
        bar.DropOnBar(2, poolDrag(QStringLiteral("zoom"), 4), true, 20, 1, false, false);
        // A Shift drop meant to replace only the picture still gets the full-bar box, and both
        // buttons stay.
        QCOMPARE(host.prompts.texts(),
            QStringList{QStringLiteral("This IconBar is full (2 items).\r\n\r\nThe zoom icon cannot be added")});
        QCOMPARE(keys(bar), QStringLiteral("X,Y"));
    }

    void dragTextsAndRefusals()
    {
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(4);
        fill(bar, QStringLiteral("AB"));
        // A bar drag text is BAR:n;IDX:place; followed by the button's tag and SRC:BAR;.
        QCOMPARE(dragOf(bar, 2), QStringLiteral("BAR:4;IDX:2;") + bar.element(2)->tag + QStringLiteral("SRC:BAR;"));
        // A plain bar drag offers 20, a move; with Ctrl it offers 10, a copy.
        QCOMPARE(bar.BarDragEffects(false), 20);
        QCOMPARE(bar.BarDragEffects(true), 10);
        // A text whose SRC is Add, in either case, is refused with 0. A pool drag keeps the
        // offered 20, and data without text keeps its offered 10.
        QCOMPARE(IconBarModel::CheckBarDragOver(QStringLiteral("KEY:A;SRC:Add;"), true, 20), 0);
        QCOMPARE(IconBarModel::CheckBarDragOver(QStringLiteral("KEY:A;SRC:add;"), true, 20), 0);
        QCOMPARE(IconBarModel::CheckBarDragOver(poolDrag(QStringLiteral("a"), 1), true, 20), 20);
        QCOMPARE(IconBarModel::CheckBarDragOver(QString(), false, 10), 10);
        // What the bar shows while a drag passes: it takes a drag text that names a picture
        // and that the check does not refuse, and refuses anything else, data without a text
        // too, whose effect the check leaves as offered: a drop of it could add nothing.
        QVERIFY(IconBarModel::AcceptsBarDrag(poolDrag(QStringLiteral("a"), 1), true));
        QVERIFY(!IconBarModel::AcceptsBarDrag(QStringLiteral("hello world"), true));
        QVERIFY(!IconBarModel::AcceptsBarDrag(QString(), true));
        QVERIFY(!IconBarModel::AcceptsBarDrag(QStringLiteral("KEY:A;SRC:add;"), true));
        QVERIFY(!IconBarModel::AcceptsBarDrag(QString(), false));
    }

    void dropsThatStopEarly()
    {
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(1);
        fill(bar, QStringLiteral("AB"));
        bar.setChanged(false);
        // Data without text, and any drop during multi-delete, is refused as a whole; an
        // empty text is taken and does nothing.
        BarDropResult r = bar.DropOnBar(1, QString(), false, 20, 0, false, false);
        QCOMPARE(r.effect, 2);
        QVERIFY(!r.completed);
        QVERIFY(r.refused);
        // An empty text with the text flag set, offered 10, hands back 1 and is not refused.
        r = bar.DropOnBar(1, QString(), true, 10, 0, false, false);
        QCOMPARE(r.effect, 1);
        QVERIFY(!r.completed);
        QVERIFY(!r.refused);
        // In multi-delete mode the drop is refused and the offered 20 is handed back as it came.
        gbMultiDeleteMode = true;
        r = bar.DropOnBar(1, poolDrag(QStringLiteral("zoom"), 1), true, 20, 0, false, false);
        QCOMPARE(r.effect, 20);  // untouched
        QVERIFY(!r.completed);
        QVERIFY(r.refused);
        QCOMPARE(keys(bar), QStringLiteral("A,B"));
        QVERIFY(!bar.Changed());
    }

    // Text or a file from another program, or a record without a key or a picture, names no
    // picture: a button inserted for it would have no picture and no texts, and the set's
    // file would name a picture file ".bmp". Whatever keys are held, the bar takes nothing,
    // asks nothing and refuses the drop as a whole, so the source keeps what it dragged.
    void aDropThatNamesNoPictureAddsNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("onSurface");
        // Four texts, each tried with four key states and on a button and on the surface, give 32
        // rows.
        const QList<std::pair<QString, const char*>> texts
            = {{QStringLiteral("hello world"), "words"}, {QStringLiteral("file:///tmp/Tree.bmp"), "a file"},
                {QStringLiteral("KEY:Tree;TIP:t;CMD:c`"), "a key alone"},
                {QStringLiteral("BMP:Tree;BMPPATH:#Icons\\a.bmp;SRC:BAR;"), "a picture without a key"}};
        for (const auto& [text, name] : texts) {
            // Key states: 0 plain, 2 Ctrl, 1 Shift and 4 Alt.
            for (const auto& [shift, keys] : {std::pair{0, "plain"}, {2, "Ctrl"}, {1, "Shift"}, {4, "Alt"}}) {
                QTest::addRow("%s, %s, on a button", name, keys) << text << shift << false;
                QTest::addRow("%s, %s, on the surface", name, keys) << text << shift << true;
            }
        }
    }
    void aDropThatNamesNoPictureAddsNothing()
    {
        QFETCH(QString, text);
        QFETCH(int, shift);
        QFETCH(bool, onSurface);
        HostFolder host;
        IconBarModel bar;
        bar.setBarIndex(1);
        fill(bar, QStringLiteral("AB"));
        bar.setChanged(false);
        bool asked = false;
        bar.hooks().askToReplaceText = [&](auto&&...) { return asked = true; };
        bar.hooks().askToReplacePic = [&](auto&&...) { return asked = true; };
        // The first tag is kept so the check after the drops can show it is unchanged.
        const QString before = bar.element(1)->tag;
        QVERIFY(!IconBarModel::AcceptsBarDrag(text, true));
        // Each offered effect, 0, 10 and 20, gives effect 0 and a refusal.
        for (const int offered : {0, 10, 20}) {
            const BarDropResult r = bar.DropOnBar(onSurface ? 3 : 1, text, true, offered, shift, onSurface, false);
            QVERIFY(r.refused);
            QVERIFY(!r.completed);
            QCOMPARE(r.effect, 0);
        }
        QCOMPARE(keys(bar), QStringLiteral("A,B"));
        QCOMPARE(bar.element(1)->tag, before);
        QVERIFY(!bar.Changed());
        QVERIFY(!asked);
        QVERIFY(host.prompts.boxes.isEmpty());
    }
};

// QTEST_MAIN provides main() for this test class. The .moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestIconBarDrops)
#include "tst_iconbardrops.moc"
