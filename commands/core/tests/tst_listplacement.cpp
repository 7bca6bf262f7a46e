// Where a list window opens beside open ones: the first place that leaves enough of each in
// view, else the one that leaves the most.

#include "commands/core/listplacement.h"

#include <QTest>

using listplacement::Open;
using listplacement::Rect;

// Registers the two list types with the meta-type system so they can be data columns.
Q_DECLARE_METATYPE(QList<Rect>)
Q_DECLARE_METATYPE(QList<Open>)

class TestListPlacement : public QObject
{
    Q_OBJECT

private slots:
    void leftInView_data()
    {
        QTest::addColumn<Rect>("under");
        QTest::addColumn<Rect>("over");
        QTest::addColumn<qint64>("inView");
        // under stays fixed and over moves. inView is the largest gap between matching edges: over
        // shifted 15 twips right leaves 15, and over moved down to top 2000 leaves 2000 - 600 =
        // 1400.
        const Rect w{1000, 600, 9000, 8000};
        QTest::newRow("on it exactly") << w << w << qint64(0);
        QTest::newRow("one twip right") << w << Rect{1015, 600, 9000, 8000} << qint64(15);
        QTest::newRow("lower: its top strip") << w << Rect{1000, 2000, 9000, 8000} << qint64(1400);
        QTest::newRow("left of it: its right strip") << w << Rect{0, 600, 4000, 8000} << qint64(6000);
        // The gap is not clipped to under's size: 20000 - 1000 = 19000, though under is only 9000
        // wide.
        QTest::newRow("apart: all of it") << w << Rect{20000, 600, 9000, 8000} << qint64(19000);
        // over reaches past every edge of under, so no strip is left.
        QTest::newRow("larger, over it all") << w << Rect{0, 0, 12000, 10000} << qint64(0);
    }
    void leftInView()
    {
        QFETCH(Rect, under);
        QFETCH(Rect, over);
        QTEST(listplacement::leftInView(under, over), "inView");
    }

    void bestPlace_data()
    {
        QTest::addColumn<QList<Rect>>("places");
        QTest::addColumn<QList<Open>>("open");
        QTest::addColumn<qsizetype>("best");
        const Rect first{8460, 600, 9000, 8000};
        // Against first, place 1 leaves first's right strip, 17460 - 9000 = 8460, and place 2
        // leaves its top strip, 6000 - 600 = 5400.
        const QList<Rect> places{{8460, 600, 9000, 8000}, {0, 600, 9000, 8000}, {8460, 6000, 9000, 8000}};
        QTest::newRow("nothing open: the first") << places << QList<Open>{} << qsizetype(0);
        QTest::newRow("the first covers it: the next that leaves enough")
            << places << QList<Open>{{first, 600}} << qsizetype(1);
        QTest::newRow("none leaves enough: the one that leaves most")
            << places << QList<Open>{{first, 9000}} << qsizetype(1);
        // The second open window sits exactly on place 1 and leaves 0 there, so place 2 is chosen.
        QTest::newRow("every open one counts")
            << places << QList<Open>{{first, 600}, {Rect{0, 600, 9000, 8000}, 600}} << qsizetype(2);
        // With no places the result is still index 0.
        QTest::newRow("no places") << QList<Rect>{} << QList<Open>{{first, 600}} << qsizetype(0);
    }
    void bestPlace()
    {
        QFETCH(QList<Rect>, places);
        QFETCH(QList<Open>, open);
        QTEST(listplacement::bestPlace(places, open), "best");
    }
};

QTEST_MAIN(TestListPlacement)
#include "tst_listplacement.moc"
