#include "commands/core/widebuilder.h"

#include <QTest>

using services::Place;
using widebuilder::Input;
using widebuilder::Layout;

Q_DECLARE_METATYPE(Place)

namespace {

// A pool frame of the given size, its pool view at the design place, 15-twip pixels and a
// column unit of 100 twips.
Input pool(int width, int height)
{
    Input in;
    in.poolWidth = width;
    in.poolHeight = height;
    in.poolView = {0, 705, width - 15, height - 750};
    in.fraCommands = {4000, 720, 3000, 2000, true};
    in.twipsPerColumnUnit = 100;
    in.commandsColumn0 = 300;
    in.commandsColumn1 = 400;
    in.modifiersColumn1 = 3.4;
    in.mncColumn1 = 12.5;
    return in;
}

}  // namespace

class TestWideBuilder : public QObject
{
    Q_OBJECT

private slots:
    // The builder 4000 twips wide: the modifier frame 970, the right-click menu frame 1970
    // and the scan frame 970 - Util - 90.
    void width4000_data()
    {
        QTest::addColumn<int>("utilWidth");
        QTest::addColumn<Place>("fraScan");
        QTest::addColumn<int>("cmdScanWidth");
        QTest::newRow("Util 600") << 600 << Place{3030 + 600 + 45, 5000 - 720 - 30 - 1320 - 30, 280, 1320} << 220;
        QTest::newRow("Util 800") << 800 << Place{3030 + 800 + 45, 5000 - 720 - 30 - 1320 - 30, 80, 1320} << 20;
        // The design Util leaves the scan frame nothing; no negative width reaches it.
        QTest::newRow("design Util 1065") << 1065 << Place{3030 + 1065 + 45, 2900, 0, 1320} << 0;
    }
    void width4000()
    {
        QFETCH(int, utilWidth);
        QFETCH(Place, fraScan);
        QFETCH(int, cmdScanWidth);
        Input in = pool(4000, 5000);
        in.utilWidth = utilWidth;
        const Layout out = widebuilder::layOut(in);
        QVERIFY(!out.stopped);
        QCOMPARE(out.fraCommands, (Place{0, 705 + 45, 4000, 5000 - 720 - 30, true}));
        const int top = 4250 - 1320 - 30;
        QCOMPARE(out.fraModifiers, (Place{0, top, 970, 1320}));
        QCOMPARE(out.fraMNC, (Place{970 + 45, top, 1970, 1320}));
        QCOMPARE(out.fraUtil, (Place{1015 + 1970 + 45, top, utilWidth, 1320}));
        QCOMPARE(out.fraScan, fraScan);
        QCOMPARE(out.cmdScanWidth, cmdScanWidth);
        QCOMPARE(out.sprModifiers.width, 970 - 90);
        QCOMPARE(out.sprModifiers.left, 45);
        QCOMPARE(out.sprMNC.width, 1970 - 90);
        QCOMPARE(out.sprMNC.left, 45);
    }

    // The top row, the find strips and the help button.
    void rowsAndStrips()
    {
        const Layout out = widebuilder::layOut(pool(4000, 5000));
        QCOMPARE(out.cmdOpenCmdBldr.left, 15);
        QCOMPARE(out.fraDragOptions.left, 15 + 270 + 30);
        QCOMPARE(out.cmdClearCmd.left, 315 + 2730 + 75);
        QCOMPARE(out.cmdDeleteCmd.left, 3120 + 270 + 15);
        QCOMPARE(out.cmdAddCmd.left, 3405 + 285 + 15);
        QCOMPARE(out.chkDragCat.left, 3705 + 285 + 75);
        QCOMPARE(out.cmdClearCmd.top, 0);
        QCOMPARE(out.cmdDeleteCmd.top, 0);
        QCOMPARE(out.cmdAddCmd.top, 0);
        QCOMPARE(out.chkDragCat.top, 7);  // half a pixel, in whole twips
        QCOMPARE(out.fraDragOptions.top, 22);

        const int findTop = 2900 - 315 + 15;
        QCOMPARE(out.cmdHelpCmdBldr, (Place{4000 - 315 - 75, findTop, 315, 315}));
        // (4000 - 16 pixels - 315) / 3 = 1148.3, in whole twips.
        QCOMPARE(out.findCommand.frame, (Place{15, findTop, 1148, 315}));
        QCOMPARE(out.findTooltip.frame, (Place{15 + 1148 + 45, findTop, 1148, 315}));
        QCOMPARE(out.findCategory.frame, (Place{1208 + 1148 + 45, findTop, 1148, 315}));
        // Inside a strip: find at 0, filter at the right edge, the box between.
        QCOMPARE(out.findTooltip.find, (Place{0, 0, 375, 315}));
        QCOMPARE(out.findTooltip.filter, (Place{1148 - 375, 0, 375, 315}));
        QCOMPARE(out.findTooltip.box, (Place{375, 0, 1148 - 375 - 375 - 15, 315}));
    }

    // G, the command grid's room: shown at its height, at 150 twips when lower, hidden
    // at or below one pixel.
    void commandGrid_data()
    {
        QTest::addColumn<int>("G");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("shown");
        QTest::newRow("room") << 2000 << 2000 << true;
        QTest::newRow("just above 150 and a pixel") << 166 << 166 << true;
        QTest::newRow("G 165 gets 150") << 165 << 150 << true;
        QTest::newRow("G 100 gets 150") << 100 << 150 << true;
        QTest::newRow("G 16") << 16 << 150 << true;
        QTest::newRow("one pixel: hidden") << 15 << 150 << false;
        QTest::newRow("G 10: hidden") << 10 << 150 << false;
        QTest::newRow("negative: hidden") << -200 << 150 << false;
    }
    void commandGrid()
    {
        QFETCH(int, G);
        QFETCH(int, height);
        QFETCH(bool, shown);
        // G = H - 1320 - 195 - 315 - 105, H = pool height - 720 - 30.
        const int H = G + 1320 + 195 + 315 + 105;
        const Layout out = widebuilder::layOut(pool(4000, H + 750));
        QCOMPARE(out.fraCommands.height, H);
        QCOMPARE(out.sprCommands.height, height);
        QCOMPARE(out.sprCommands.visible, shown);
        QCOMPARE(out.sprCommands.left, 15);
        QCOMPARE(out.sprCommands.width, 4000 - 60);
        QCOMPARE(out.sprCommands.top, 22 + 195 + 30);
    }

    // Column widths in units of 100 twips.
    void columns()
    {
        const Layout out = widebuilder::layOut(pool(4000, 5000));
        const int grid = 3940;
        QCOMPARE(out.commandsColumn2, 11.82);  // 3/10 of 3940
        QCOMPARE(out.commandsColumn4, 9.85);  // 1/4 of 3940
        // The tooltip column takes what the others leave, less 1.69 units.
        QCOMPARE(out.commandsColumn3, (grid - 300 - 400 - 1182 - 985) / 100.0 - 1.69);
        QCOMPARE(out.modifiersColumn1, 3.0);
        QCOMPARE(out.modifiersColumn2, (880 - 300) / 100.0 - 1.8);
        QCOMPARE(out.mncColumn1, 12.0);  // 12.5 rounds to even
        QCOMPARE(out.mncColumn2, (1880 - 1200) / 100.0 - 2.1);
        QCOMPARE(out.linPool, (Place{0, 720, 3985, 0}));
    }

    // A narrow builder: no column, frame or strip gets less than nothing.
    void tooNarrow()
    {
        Input in = pool(200, 5000);
        const Layout out = widebuilder::layOut(in);
        QCOMPARE(out.fraModifiers.width, 20);
        QCOMPARE(out.fraScan.width, 0);
        QCOMPARE(out.sprModifiers.width, 0);
        QCOMPARE(out.findCommand.frame.width, 0);
        QCOMPARE(out.findCommand.box.width, 0);
        QCOMPARE(out.sprCommands.width, 140);
        QCOMPARE(out.commandsColumn3, 0.0);
        QCOMPARE(out.modifiersColumn2, 0.0);
        QCOMPARE(out.mncColumn2, 0.0);
    }

    // No room under the pool buttons: the builder is 0 high and nothing inside moves.
    void noRoomStops()
    {
        Input in = pool(4000, 740);
        const Layout out = widebuilder::layOut(in);
        QVERIFY(out.stopped);
        QCOMPARE(out.fraCommands.height, 0);
        QCOMPARE(out.sprCommands, Place{});
        QCOMPARE(out.linPool, Place{});
    }

    // A pool view without height keeps the builder where it stands, at its own width.
    void lowPoolViewKeepsThePlace()
    {
        Input in = pool(4000, 5000);
        in.poolView.height = 45;
        const Layout out = widebuilder::layOut(in);
        QCOMPARE(out.fraCommands.left, 4000);
        QCOMPARE(out.fraCommands.top, 720);
        QCOMPARE(out.fraCommands.width, 3000);
        QCOMPARE(out.fraModifiers.width, 720);
    }
};

QTEST_GUILESS_MAIN(TestWideBuilder)
#include "tst_widebuilder.moc"
