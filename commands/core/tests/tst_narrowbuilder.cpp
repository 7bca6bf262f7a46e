/*
 * Checks narrowbuilder::layOut row by row. Each row gives an Input built from a width and height
 * with fixed design column sizes, the places expected for some controls by name, and the expected
 * width of commands column 3. The test maps each Layout place to its control name and compares
 * only the names a row lists, so a row can check a single control. Every row is also checked for
 * non-negative scan and find-box widths and for the fitted modifier columns.
 */
#include "commands/core/narrowbuilder.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTest>

using narrowbuilder::Place;

namespace {

// The places expected by control name. A type of this file's own: the builders' tests
// share one program, where only one file may declare Place itself to the meta-type system.
struct Places : QMap<QString, Place> {
    using QMap::QMap;
};

// A place as a failure message shows it.
QByteArray describe(const Place& p)
{
    // Prints e.g. (0, 4695, 2463 x 1320, shown), so a failure shows the left, top, size and
    // visibility it got and the ones it wanted.
    return QByteArray("(") + QByteArray::number(p.left) + ", " + QByteArray::number(p.top) + ", "
        + QByteArray::number(p.width) + " x " + QByteArray::number(p.height) + (p.visible ? ", shown)" : ", hidden)");
}

}  // namespace

// Needed so that Input and Places can be QTest::addColumn types.
Q_DECLARE_METATYPE(narrowbuilder::Input)
Q_DECLARE_METATYPE(Places)

class tst_narrowbuilder : public QObject
{
    Q_OBJECT
private slots:
    void narrowBuilder_data();
    void narrowBuilder();
};

void tst_narrowbuilder::narrowBuilder_data()
{
    QTest::addColumn<narrowbuilder::Input>("in");
    QTest::addColumn<Places>("expected");
    // A double: QCOMPARE compares doubles fuzzily, so a value such as 28.21 matches despite
    // floating-point rounding.
    QTest::addColumn<double>("column3");

    // Column unit 100 twips; command grid columns 0 and 1 are 300 and 200 twips; modifiers column
    // 1 is 10.4 units, which the layout rounds to 10.
    const auto builder = [](int w, int h) {
        narrowbuilder::Input in;
        in.width = w;
        in.height = h;
        in.twipsPerColumnUnit = 100;
        in.commandsColumn0 = 300;
        in.commandsColumn1 = 200;
        in.modifiersWidth = 3000;
        in.modifiersColumn1 = 10.4;
        return in;
    };
    // W 5895, H 6045: the bottom row, the find row over it by a pixel, the grid between.
    QTest::newRow("beside the pool view") << builder(5895, 6045) << Places{
        {QStringLiteral("fraMNC"), {0, 4695, 2463, 1320}},
        {QStringLiteral("fraUtil"), {2508, 4695, 1065, 1320}},
        {QStringLiteral("fraScan"), {3618, 4695, 2247, 1320}},
        {QStringLiteral("sprMNC"), {30, 0, 2403, 1320}},
        {QStringLiteral("cmdOpenCmdBldr"), {0, 0, 270, 225}},
        {QStringLiteral("fraDragOptions"), {300, 22, 2730, 195}},
        {QStringLiteral("cmdClearCmd"), {3105, 0, 270, 225}},
        {QStringLiteral("cmdDeleteCmd"), {3390, 0, 285, 225}},
        {QStringLiteral("cmdAddCmd"), {3690, 0, 285, 225}},
        {QStringLiteral("cmdHelpCmdBldr"), {5535, 4395, 315, 315}},
        {QStringLiteral("picFindCmd"), {15, 4395, 1785, 315}},
        {QStringLiteral("txtFindCommand"), {375, 0, 1020, 315}},
        {QStringLiteral("picFindCat"), {3690, 4395, 1785, 315}},
        {QStringLiteral("picFindTip"), {1845, 4395, 1800, 315}},
        {QStringLiteral("sprCommands"), {15, 247, 5835, 4110}},
        {QStringLiteral("fraModifiers"), {0, 0, 0, 0, false}},
    } << (5835 - 300 - 2334 - 200) / 100.0 - 1.8;
    // So low that the grid has at most one pixel: hidden, and ten pixels high.
    QTest::newRow("grid at one pixel") << builder(5895, 1320 + 195 + 315 + 105 + 15) << Places{
        {QStringLiteral("sprCommands"), {15, 247, 5835, 150, false}},
    } << (5835 - 300 - 2334 - 200) / 100.0 - 1.8;
    // Here G is 150. That is above one pixel, so the grid is shown, but not above 150 plus a
    // pixel, so it is held at 150.
    QTest::newRow("grid shown but short") << builder(5895, 1320 + 195 + 315 + 105 + 150) << Places{
        {QStringLiteral("sprCommands"), {15, 247, 5835, 150, true}},
    } << (5835 - 300 - 2334 - 200) / 100.0 - 1.8;
    // A height of 1000 leaves negative room, which hides the grid; its height still reads 150.
    QTest::newRow("grid lower than nothing") << builder(5895, 1000) << Places{
        {QStringLiteral("sprCommands"), {15, 247, 5835, 150, false}},
    } << (5835 - 300 - 2334 - 200) / 100.0 - 1.8;
    // Narrow: widths 0, never negative; the last grid column gets 0.
    QTest::newRow("narrow") << builder(400, 6045) << Places{
        {QStringLiteral("fraScan"), {1420, 4695, 0, 1320}},
        {QStringLiteral("picFindCmd"), {15, 4395, 0, 315}},
        {QStringLiteral("txtFindCommand"), {375, 0, 0, 315}},
        {QStringLiteral("picFindTip"), {60, 4395, 0, 315}},
        {QStringLiteral("sprCommands"), {15, 247, 340, 4110}},
    } << 0.0;
}

void tst_narrowbuilder::narrowBuilder()
{
    QFETCH(narrowbuilder::Input, in);
    QFETCH(Places, expected);
    QFETCH(double, column3);

    const narrowbuilder::Layout out = narrowbuilder::layOut(in);
    const Places places{{QStringLiteral("fraMNC"), out.fraMNC}, {QStringLiteral("fraUtil"), out.fraUtil},
        {QStringLiteral("fraScan"), out.fraScan}, {QStringLiteral("sprMNC"), out.sprMNC},
        {QStringLiteral("cmdOpenCmdBldr"), out.cmdOpenCmdBldr}, {QStringLiteral("fraDragOptions"), out.fraDragOptions},
        {QStringLiteral("cmdClearCmd"), out.cmdClearCmd}, {QStringLiteral("cmdDeleteCmd"), out.cmdDeleteCmd},
        {QStringLiteral("cmdAddCmd"), out.cmdAddCmd}, {QStringLiteral("cmdHelpCmdBldr"), out.cmdHelpCmdBldr},
        {QStringLiteral("picFindCmd"), out.findCommand.frame}, {QStringLiteral("txtFindCommand"), out.findCommand.box},
        {QStringLiteral("picFindCat"), out.findCategory.frame}, {QStringLiteral("picFindTip"), out.findTooltip.frame},
        {QStringLiteral("sprCommands"), out.sprCommands}, {QStringLiteral("fraModifiers"), out.fraModifiers}};
    // Names a row leaves out are not checked. value() of a name missing from places would give a
    // default Place.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const Place actual = places.value(it.key());
        QVERIFY2(actual == it.value(),
            QByteArray(it.key().toUtf8() + ": " + describe(actual) + " instead of " + describe(it.value()))
                .constData());
    }
    // For the wide rows: 3001 / 100 - 1.8 = 28.21 units. The narrow row expects 0, not a negative
    // width.
    QCOMPARE(out.commandsColumn3, column3);
    QVERIFY(out.cmdScanWidth >= 0);
    QVERIFY(out.findCategory.box.width >= 0 && out.findTooltip.box.width >= 0);
    // The modifier grid is hidden yet fitted: column 1 whole units, column 2 the rest.
    QCOMPARE(out.modifiersColumn1, 10.0);
    // Column 1 becomes whole: 10 units, or 1000 twips. Column 2 gets the rest of the 3000-twip
    // modifier width: 20 units less 1.8, which is 18.2.
    QCOMPARE(out.modifiersColumn2, (3000 - 1000) / 100.0 - 1.8);
}

QTEST_GUILESS_MAIN(tst_narrowbuilder)
#include "tst_narrowbuilder.moc"
