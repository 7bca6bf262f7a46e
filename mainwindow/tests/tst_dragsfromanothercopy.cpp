// Drags between two copies of Quorvane on one desktop: the built program, started as a
// process of its own on its own copy of the demo host beside this program's window, and the
// user dragging a button of its bar 0 onto this program. The other copy's record carries
// the bar and place numbers of its own bar 0, which are those of this program's bar 0: it is
// a copy all the same. As in the drag table (tst_dragsondesk.cpp), the pointer is moved by the
// X server's test extension; only under the `_wm` run (a screen wide enough for both
// windows side by side), skipped offscreen.

#include "dragtable.h"
#include "installedcopy.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

using namespace dragtable;

namespace {

// The other copy's Box, the first button of its bar 0, is painted in a colour nothing else
// on the desktop shows: the hand finds it there.
constexpr QRgb kBoxColour = 0x3c7a1f;
const QString kBox = QStringLiteral("Box¦Box¦Box¦{|CMENU System\\Draw.mnc;}BOX");

// The colour the screen shows at a place.
QRgb shownAt(const QPoint& at)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixel(0, 0) & 0xffffffu;
}

// The other copy: its window right of this program's (the desk's), its CC2 set with Box put
// first on bar 0, as a user drags it there.
struct OtherCopy {
    installedcopy::Installation inst{
        "[POSITION]\r\nfrmMainWindowState=0\r\nfrmMainLeft=17700\r\nfrmMainTop=0\r\nfrmMainWidth=16500\r\n"
        "frmMainHeight=14700\r\n[ALIGNMENT]\r\nView=Custom\r\n",
        false};
    QString menu = inst.host + QStringLiteral("/fcw32.mnu");
    QProcess process;

    bool start()
    {
        QByteArray lines = installedcopy::fileBytes(menu);
        if (!lines.contains("#0,LINE:"))
            return false;
        lines.replace(
            "#0,LINE:[Line]{|CMENU System\\Draw.mnc;}LINE;", "#0,#Icons\\Box.bmp:[Box]{|CMENU System\\Draw.mnc;}BOX;");
        QFile file(menu);
        QFile box(inst.host + QStringLiteral("/Icons/Box.bmp"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(lines) != lines.size()
            || !box.open(QIODevice::WriteOnly) || box.write(qvtest::bmpOf(kBoxColour)) <= 0)
            return false;
        file.close();
        box.close();
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        inst.start(process);
        return inst.holds(process);
    }
    // Where its Box shows, once its window stays put; a null point when it never shows.
    QPoint box(qvtest::XInput& hand) const
    {
        QRect last;
        int still = 0;
        QDeadlineTimer deadline(60000);
        while (still < 4 && !deadline.hasExpired()) {
            QTest::qWait(100);
            const QRect now = hand.whereColour(kBoxColour);
            still = !now.isEmpty() && now == last ? still + 1 : 0;
            last = now;
        }
        return still < 4 ? QPoint() : last.center();
    }
    // Ends as closing its window ends it; false when it had to be killed.
    bool end()
    {
        if (process.state() == QProcess::NotRunning)
            return true;
        process.terminate();
        if (process.waitForFinished(30000))
            return true;
        process.kill();
        process.waitForFinished(10000);
        return false;
    }
};

}  // namespace

class TestDragsFromAnotherCopy : public QObject
{
    Q_OBJECT
private slots:
    void init() { needTheHand(m_hand); }

    // The user drags Box from the other copy's bar 0 onto this program's bar 0, the CC2 set
    // in the bars of both: onto Line, its first button, at the place the record's numbers name
    // (BAR 0, POS 0), or onto Arc, its third; or onto the trash. On a bar the copy goes in where
    // it lands, and nothing of this program goes, neither Line (the button at the record's
    // IDX) nor anything else; the trash refuses the record and removes nothing. The other
    // copy keeps its Box, and neither program's files change.
    void aButtonOfAnotherCopysBarIsACopy_data()
    {
        QTest::addColumn<int>("place");  // on this program's bar 0; 0: the trash
        QTest::newRow("onto Line, the place its numbers name") << 1;
        QTest::newRow("onto Arc") << 3;
        QTest::newRow("onto the trash") << 0;
    }
    void aButtonOfAnotherCopysBarIsACopy()
    {
        QFETCH(int, place);
        OtherCopy other;
        const auto endOther = qScopeGuard([&] { other.end(); });
        QVERIFY2(other.start(), qPrintable(installedcopy::Installation::why(other.process)));
        DragDesk d;
        // This program's host has a Box picture too, of its own colour.
        d.pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Box.bmp"), DragDesk::bmp(qRgb(90, 60, 30)));
        chooseCC2Set(d);
        QCOMPARE(d.bar(0)->element(1)->toolTip, QStringLiteral("Line"));
        QCOMPARE(d.bar(0)->element(3)->toolTip, QStringLiteral("Arc"));
        const QPoint box = other.box(m_hand);
        QVERIFY2(!box.isNull(), "the other copy did not show its Box");
        QVERIFY(!d.form->frameGeometry().contains(box));
        const QByteArray otherMenu = installedcopy::fileBytes(other.menu);
        const QByteArray menu = d.pf.readFile(QStringLiteral("C:\\CC2\\fcw32.mnu"));
        d.prompts.boxes.clear();
        const State before = State::of(d);

        qvtest::RealDrag drag;
        drag.from = box;
        drag.to = place ? d.barPlace(0, place) : d.centreOf(d.child("picTrash(0)"));
        QVERIFY2(qvtest::runRealDrag(m_hand, drag), "the drag did not end");
        d.panel().flushPoolWrite();
        QCoreApplication::processEvents();

        State want = before;
        if (place)
            want.bars[0].insert(place - 1, kBox);
        const State after = State::of(d);
        for (int b = 0; b < 8; ++b)
            QCOMPARE(after.bars.at(b), want.bars.at(b));
        for (int b = 1; b < 8; ++b)
            QCOMPARE(after.changed.at(b), before.changed.at(b));
        QCOMPARE(after.pool, before.pool);
        QCOMPARE(after.holder, before.holder);
        QCOMPARE(after.poolFile, before.poolFile);
        QCOMPARE(after.commandsFile, before.commandsFile);
        QCOMPARE(d.pf.readFile(QStringLiteral("C:\\CC2\\fcw32.mnu")), menu);
        QVERIFY2(d.prompts.boxes.isEmpty(), qPrintable(d.prompts.texts().join(u'|')));
        // The other copy still shows its Box where it was, and wrote nothing.
        QCOMPARE(shownAt(box), kBoxColour);
        QCOMPARE(installedcopy::fileBytes(other.menu), otherMenu);
        aClickReachesTheProgram(d);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(shownAt(box), kBoxColour);
        QVERIFY2(other.end(), "the other copy did not end when asked");
        QCOMPARE(installedcopy::fileBytes(other.menu), otherMenu);
    }

private:
    qvtest::XInput m_hand;

    void aClickReachesTheProgram(DragDesk& d) { dragtable::aClickReachesTheProgram(d, m_hand); }
};

QTEST_MAIN(TestDragsFromAnotherCopy)
#include "tst_dragsfromanothercopy.moc"
