#include "setspools/core/stripgeometry.h"

#include <QTest>

using namespace stripgeometry;

Q_DECLARE_METATYPE(QList<int>)

namespace {

// 15 twips to the pixel.
const Pixels kPx{15, 30, 45, 60, 75};

QString describe(const StripPlace& p)
{
    if (!p.applied)
        return QStringLiteral("unchanged");
    return QStringLiteral("window %1+%2 %3, boxes %4/%5 %6%7")
        .arg(p.windowLeft)
        .arg(p.windowWidth)
        .arg(p.windowVisible ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(p.box0Left)
        .arg(p.box1Left)
        .arg(p.boxesVisible ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(p.setPictures ? QStringLiteral(", pictures") : QString());
}

}  // namespace

// The strip's geometry in twips: home layouts, paging and the arrow pictures.
class TestStripGeometry : public QObject
{
    Q_OBJECT
private slots:
    // The set strip between the label (right edge 2400) and the Custom Set button: boxes at
    // 2460 and custom - 150, the window four pixels short of box 1.
    void setStripHome_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("customLeft");
        QTest::addColumn<QString>("place");
        QTest::newRow("no applications") << 0 << 6000 << QStringLiteral("unchanged");
        QTest::newRow("all fit: the window hugs the row three pixels after the label")
            << 2 << 6000 << QStringLiteral("window 2445+870 shown, boxes 2460/5850 hidden");
        // Eight buttons end at 3465: they fit a window of more than 3465 - 45.
        QTest::newRow("fits with a window of 3421")
            << 8 << 6166 << QStringLiteral("window 2445+3480 shown, boxes 2460/6016 hidden");
        QTest::newRow("does not fit a window of 3420")
            << 8 << 6165 << QStringLiteral("window 2550+3420 shown, boxes 2460/6015 shown, pictures");
        QTest::newRow("too many: arrows, window after box 0")
            << 10 << 6000 << QStringLiteral("window 2550+3255 shown, boxes 2460/5850 shown, pictures");
        QTest::newRow("six pixels of window still show")
            << 10 << 2835 << QStringLiteral("window 2550+90 shown, boxes 2460/2685 shown, pictures");
        QTest::newRow("five pixels or less: window and boxes hidden")
            << 10 << 2820 << QStringLiteral("window 2550+75 hidden, boxes 2460/2670 hidden");
        QTest::newRow("no room at all: the window keeps its place")
            << 10 << 2700 << QStringLiteral("window 1234+0 hidden, boxes 2460/2550 hidden");
    }
    void setStripHome()
    {
        QFETCH(int, count);
        QFETCH(int, customLeft);
        QFETCH(QString, place);
        SetStripInput in;
        in.count = count;
        in.labelRight = 2400;
        in.customLeft = customLeft;
        in.windowLeft = 1234;
        QCOMPARE(describe(stripgeometry::setStripHome(in, kPx)), place);
    }

    // The pool header: search frame at 780 (design width 2400, text box at 90), Add Icons and
    // Save Pool 480 wide, the strip up to the DLL button at 9000.
    void poolStripHome_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QList<int>>("header");  // search width, text width, Add Icons, Save Pool
        QTest::newRow("no applications: the header keeps its places")
            << 0 << QStringLiteral("unchanged") << QList<int>{1000, 900, 1795, 2290};
        QTest::newRow("all fit: the row stands against DLL, the search box takes the room")
            << 2 << QStringLiteral("window 7890+990 shown, boxes 4230/8850 hidden")
            << QList<int>{5955, 5805, 6795, 7290};
        QTest::newRow("too many: the search box keeps its design width")
            << 12 << QStringLiteral("window 4320+4485 shown, boxes 4230/8850 shown, pictures")
            << QList<int>{2400, 2250, 3195, 3690};
    }
    void poolStripHome()
    {
        QFETCH(int, count);
        QFETCH(QString, place);
        QFETCH(QList<int>, header);
        PoolStripInput in;
        in.count = count;
        in.dllLeft = 9000;
        in.fraSearchDesignWidth = 2400;
        // A header narrowed by an earlier layout.
        in.header = PoolHeader{780, 1000, 90, 900, 1795, 480, 2290, 480};
        const PoolPlace out = stripgeometry::poolStripHome(in, kPx);
        QCOMPARE(describe(out.strip), place);
        QCOMPARE((QList<int>{out.header.fraSearchWidth, out.header.txtFindPicWidth, out.header.cmdAddPoolIconsLeft,
                     out.header.cmdSavePoolLeft}),
            header);
    }

    // A dialog's boxes always show, whatever fits.
    void dialogStrip_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("customLeft");
        QTest::addColumn<QString>("place");
        QTest::newRow("no applications") << 0 << 6060 << QStringLiteral("unchanged");
        QTest::newRow("one application") << 1 << 6060 << QStringLiteral("window 255+5595 shown, boxes 120/5910 shown");
        QTest::newRow("no room") << 3 << 300 << QStringLiteral("window 255+0 shown, boxes 120/150 shown");
    }
    void dialogStrip()
    {
        QFETCH(int, count);
        QFETCH(int, customLeft);
        QFETCH(QString, place);
        QCOMPARE(describe(stripgeometry::dialogStrip({count, customLeft}, kPx)), place);
    }

    // Ten set buttons (a slot is 435) behind a window of 3255: the row pages right until
    // button 0 stands in the last slot that begins inside the window (shift 7) and left
    // until the last application stands in the first slot (shift -9).
    void paging_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("prevHollow");
        QTest::addColumn<bool>("nextHollow");
        QTest::addColumn<int>("firstShown");

        QTest::newRow("home: both directions open") << 10 << QList<int>{} << 0 << false << false << 0;
        QTest::newRow("right at home leaves an empty slot at the left")
            << 10 << QList<int>{2} << 1 << false << false << 0;
        QTest::newRow("a double click on an arrow pages twice") << 10 << QList<int>{3, 3} << 2 << false << false << 0;
        QTest::newRow("right to the end") << 10 << QList<int>(10, 3) << 7 << false << true << 0;
        QTest::newRow("left to the end") << 10 << QList<int>(12, 0) << -9 << true << false << 9;
        QTest::newRow("left then right") << 10 << QList<int>{1, 1, 1, 2} << -2 << false << false << 2;
        QTest::newRow("one application: nothing to the left") << 1 << QList<int>{0, 1} << 0 << true << false << 0;
        QTest::newRow("no applications never move") << 0 << QList<int>{0, 2, 3} << 0 << true << true << 0;
        QTest::newRow("other indexes move nothing") << 10 << QList<int>{4, -1} << 0 << false << false << 0;
    }
    void paging()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, clicks);
        QFETCH(int, shift);
        QFETCH(bool, prevHollow);
        QFETCH(bool, nextHollow);
        QFETCH(int, firstShown);
        Row row{count, 420, 0, 3255};
        for (int arrow : clicks)
            stripgeometry::page(row, arrow, kPx);
        QCOMPARE(row.shift, shift);
        const ArrowPictures pics = stripgeometry::arrowPictures(row, kPx);
        QCOMPARE(pics.prevHollow, prevHollow);
        QCOMPARE(pics.nextHollow, nextHollow);
        // The invariant: button 0's Left is the shift in slots; only negative Lefts hide.
        QCOMPARE(stripgeometry::buttonLeft(row, 0, kPx), shift * 435);
        for (int i = 0; i < count; ++i)
            QCOMPARE(stripgeometry::buttonVisible(row, i, kPx), i >= firstShown);
        // A hollow arrow marks exactly the direction a click no longer moves.
        QCOMPARE(!stripgeometry::canPageLeft(row, kPx), prevHollow);
        QCOMPARE(!stripgeometry::canPageRight(row, kPx), nextHollow);
    }
};

QTEST_GUILESS_MAIN(TestStripGeometry)
#include "tst_stripgeometry.moc"
