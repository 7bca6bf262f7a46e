#include "mainwindow/core/framelayout.h"

#include <QTest>

#include <functional>

using framelayout::Input;
using framelayout::Place;

Q_DECLARE_METATYPE(framelayout::Input)

// A place as a failure message shows it.
QByteArray describe(const Place& p)
{
    return QByteArray("(") + QByteArray::number(p.left) + ", " + QByteArray::number(p.top) + ", "
        + QByteArray::number(p.width) + " x " + QByteArray::number(p.height) + (p.visible ? ", shown)" : ", hidden)");
}

namespace {

using Places = QMap<QString, Place>;

// A window of 12000 x 9000 twips (800 x 600 pixels) with a status bar, 420-twip bars and
// the pool view where start-up left it.
Input window(const std::function<void(Input&)>& change = {})
{
    Input in;
    in.barThickness = 420;
    in.formWidth = 12000;
    in.scaleHeight = 9000;
    in.statusBarHeight = 300;
    in.poolView = {0, 705, 111, 222};
    in.linPool = {0, 999, 77, 0};
    in.fraSearchDesignWidth = 2400;
    in.poolHeader.fraSearchLeft = 780;
    in.poolHeader.fraSearchWidth = 2400;
    in.poolHeader.txtFindPicLeft = 90;
    in.poolHeader.cmdAddPoolIconsLeft = 3195;
    in.poolHeader.cmdAddPoolIconsWidth = 480;
    in.poolHeader.cmdSavePoolLeft = 3690;
    in.poolHeader.cmdSavePoolWidth = 480;
    if (change)
        change(in);
    return in;
}

// A width that leaves the Button Info frame w twips wide without bars.
int formFor(int w) { return w + 150; }

}  // namespace

class tst_framelayout : public QObject
{
    Q_OBJECT
private slots:
    void centerFrames_data();
    void centerFrames();
    void everyWidthIsNeverNegative_data();
    void everyWidthIsNeverNegative();
};

void tst_framelayout::centerFrames_data()
{
    QTest::addColumn<Input>("in");
    QTest::addColumn<Places>("expected");
    QTest::addColumn<bool>("skipped");
    QTest::addColumn<bool>("replaceNames");
    QTest::addColumn<bool>("narrowInside");
    QTest::addColumn<bool>("wideAgain");

    // Minimised: nothing moves, the pool view keeps its size.
    QTest::newRow("minimised") << window([](Input& in) {
        in.minimised = true;
    }) << Places{{QStringLiteral("PoolImageView"), {0, 705, 111, 222}}, {QStringLiteral("linPool"), {0, 999, 77, 0}}}
                               << true << false << false << false;

    // No bars: the frames two pixels from the left, the set frame two from the top, the
    // pool frame down to the status bar.
    QTest::newRow("no bars") << window() << Places{
        {QStringLiteral("lineTop"), {0, 0, 12000, 0}},
        {QStringLiteral("fraSelectIconBarSet"), {30, 30, 11145, 795}},
        {QStringLiteral("cmdExit"), {11250, 180, 600, 600}},
        {QStringLiteral("fraButtonInfo"), {30, 870, 11850, 975}},
        {QStringLiteral("fraPool"), {30, 1905, 11850, 6795}},
        {QStringLiteral("PoolImageView"), {0, 735, 11835, 6060}},
        {QStringLiteral("linPool"), {0, 720, 11835, 0}},
        {QStringLiteral("cmdShowIconBarNames"), {10500, 120, 615, 630}},
        {QStringLiteral("picTrash(0)"), {9960, 225, 480, 480}},
        {QStringLiteral("optIconBarSet(51)"), {9480, 255, 420, 420}},
        {QStringLiteral("cmdHelpIconBarSet"), {9000, 255, 420, 420}},
        {QStringLiteral("cmdSaveIconBarSet"), {8520, 255, 420, 420}},
        {QStringLiteral("optIconBarSet(52)"), {8040, 255, 420, 420}},
        {QStringLiteral("labChooseCC2App"), {615, 270, 1785, 495}},
        {QStringLiteral("picTrash(1)"), {90, 225, 480, 480}},
        {QStringLiteral("cmdSplitCommandLines"), {10830, 600, 945, 330}},
        {QStringLiteral("imgInfo"), {10515, 622, 285, 285}},
        {QStringLiteral("txtCommand"), {810, 630, 9675, 285}},
        {QStringLiteral("txtCommand2"), {810, 960, 9675, 285, false}},
        {QStringLiteral("chkCommands"), {10830, 255, 945, 330}},
        {QStringLiteral("txtTooltip"), {5445, 285, 5340, 285}},
        {QStringLiteral("txtIcon"), {2190, 300, 2625, 285}},
        {QStringLiteral("txtPosition"), {810, 300, 870, 285}},
        {QStringLiteral("labTooltip"), {4890, 315, 525, 210}},
        {QStringLiteral("labIcon"), {1755, 330, 405, 210}},
        {QStringLiteral("cmdHelpIconPool"), {11310, 150, 510, 570}},
        {QStringLiteral("ImageViewHolder"), {10260, 150, 1050, 570}},
        {QStringLiteral("optIconPool(52)"), {9750, 150, 480, 570}},
        {QStringLiteral("optIconPool(51)"), {9255, 150, 480, 570}},
        {QStringLiteral("optIconPool(53)"), {8760, 150, 480, 570}},
        {QStringLiteral("cmdShowLabels"), {30, 270, 345, 405}},
        {QStringLiteral("cmdSavePool"), {3690, 150, 480, 570}},
    } << false << false << false << false;

    // One bar on each side, each 420 twips thick.
    QTest::newRow("a bar on each side") << window([](Input& in) {
        in.leftBars = in.topBars = in.rightBars = in.bottomBars = 1;
    }) << Places{
        {QStringLiteral("fraSelectIconBarSet"), {450, 450, 10305, 795}},
        {QStringLiteral("cmdExit"), {10830, 600, 600, 600}},
        {QStringLiteral("fraButtonInfo"), {450, 1290, 11010, 975}},
        {QStringLiteral("fraPool"), {450, 2325, 11010, 5955}},
        {QStringLiteral("PoolImageView"), {0, 735, 10995, 5220}},
    } << false << false << false << false;

    // Too narrow: the frames get width 0 and every Button Info box is hidden.
    QTest::newRow("too narrow") << window([](Input& in) {
        in.leftBars = in.rightBars = 3;
        in.formWidth = 6 * 420 + 100;
    }) << Places{
        {QStringLiteral("fraButtonInfo"), {1290, 870, 0, 975}},
        {QStringLiteral("fraSelectIconBarSet"), {1290, 30, 0, 795}},
        {QStringLiteral("fraPool"), {1290, 1905, 0, 6795}},
        {QStringLiteral("PoolImageView"), {0, 735, 0, 6060}},
        {QStringLiteral("txtPosition"), {810, 300, 0, 285, false}},
        {QStringLiteral("txtIcon"), {2190, 300, 0, 285, false}},
        {QStringLiteral("txtTooltip"), {5445, 285, 0, 285, false}},
        {QStringLiteral("txtCommand"), {810, 630, 0, 285, false}},
        {QStringLiteral("txtCommand2"), {810, 960, 0, 285, false}},
        {QStringLiteral("labIcon"), {1755, 330, 405, 210, false}},
        {QStringLiteral("labTooltip"), {4890, 315, 525, 210, false}},
        {QStringLiteral("labChooseCC2App"), {615, 270, 1785, 495, false}},
        {QStringLiteral("optIconBarSet(52)"), {-3105, 255, 420, 420, false}},
        {QStringLiteral("linPool"), {0, 720, 0, 0}},
    } << false << false << false << false;

    // A pool frame 1200 twips wide: the Pools help button still fits at its right end, the
    // holder view left of it does not and hides, and the fixed pool buttons with it.
    QTest::newRow("holder hides before the help button") << window([](Input& in) { in.formWidth = formFor(1200); })
        << Places{
               {QStringLiteral("fraPool"), {30, 1905, 1200, 6795}},
               {QStringLiteral("cmdHelpIconPool"), {660, 150, 510, 570}},
               {QStringLiteral("ImageViewHolder"), {-390, 150, 1050, 570, false}},
               {QStringLiteral("optIconPool(52)"), {-900, 150, 480, 570, false}},
               {QStringLiteral("linPool"), {0, 720, 1185, 0}},
           } << false << false << false << false;

    // Split mode: a third row (1305 twips), the Split button and the picture on it, the
    // left-click box to the frame's edge.
    QTest::newRow("split") << window([](Input& in) { in.split = true; }) << Places{
        {QStringLiteral("fraButtonInfo"), {30, 870, 11850, 1305}},
        {QStringLiteral("fraPool"), {30, 2235, 11850, 6465}},
        {QStringLiteral("cmdSplitCommandLines"), {10830, 930, 945, 330}},
        {QStringLiteral("imgInfo"), {10515, 952, 285, 285}},
        {QStringLiteral("txtCommand"), {810, 630, 10965, 285}},
        {QStringLiteral("txtCommand2"), {810, 960, 9675, 285}},
    } << false << false << false << false;

    // A strip of two applications leaves slack: the set frame narrows and the group
    // follows the strip window's right edge (2445 + 870) after the arrow box and 5 pixels.
    QTest::newRow("slack moves the group") << window([](Input& in) { in.setCount = 2; }) << Places{
        {QStringLiteral("fraSelectIconBarSet"), {30, 30, 6570, 795}},
        {QStringLiteral("optIconBarSet(52)"), {3465, 255, 420, 420}},
        {QStringLiteral("cmdSaveIconBarSet"), {3945, 255, 420, 420}},
        {QStringLiteral("picTrash(0)"), {5385, 225, 480, 480}},
        {QStringLiteral("cmdShowIconBarNames"), {5925, 120, 615, 630}},
        {QStringLiteral("cmdExit"), {11250, 180, 600, 600}},
    } << false << false << false << false;

    // A set frame too narrow for the group beside the label: what starts at or left of the
    // label's right edge (2400) hides; the label stays while it fits the frame.
    QTest::newRow("label hides the group's left end") << window([](Input& in) { in.formWidth = formFor(6000); })
        << Places{
        {QStringLiteral("fraSelectIconBarSet"), {30, 30, 5295, 795}},
        {QStringLiteral("optIconBarSet(52)"), {2190, 255, 420, 420, false}},
        {QStringLiteral("cmdSaveIconBarSet"), {2670, 255, 420, 420}},
        {QStringLiteral("labChooseCC2App"), {615, 270, 1785, 495}},
    } << false << false << false << false;
    QTest::newRow("the label hides") << window([](Input& in) { in.formWidth = formFor(2000); }) << Places{
        {QStringLiteral("fraSelectIconBarSet"), {30, 30, 1295, 795}},
        {QStringLiteral("labChooseCC2App"), {615, 270, 1785, 495, false}},
        {QStringLiteral("cmdShowIconBarNames"), {650, 120, 615, 630, false}},
    } << false << false << false << false;

    QTest::newRow("names re-placed") << window([](Input& in) { in.namesShown = true; }) << Places{} << false << true
                                     << false << false;

    // The narrow builder beside the pool view: each half (11850 - 30) / 2 - 15 wide.
    QTest::newRow("narrow builder") << window([](Input& in) { in.builderShown = true; }) << Places{
        {QStringLiteral("PoolImageView"), {0, 735, 5895, 6060}},
        {QStringLiteral("fraCommands"), {5940, 750, 5895, 6030}},
        {QStringLiteral("linPool"), {0, 720, 11835, 0}},
    } << false << false << true << false;
    // Too low for it: the pool frame has no room under its header and the pool view is
    // too low to move the builder beside it; the builder gets no height, its inside is
    // not laid out and the divider line keeps its place.
    QTest::newRow("narrow builder too low") << window([](Input& in) {
        in.builderShown = true;
        in.scaleHeight = 1905 + 300 + 700;
        in.fraCommands = {1, 2, 3, 4};
        in.poolView.height = 40;
    }) << Places{
        {QStringLiteral("fraPool"), {30, 1905, 11850, 700}},
        {QStringLiteral("PoolImageView"), {0, 735, 5895, 40}},
        {QStringLiteral("fraCommands"), {1, 2, 3, 0}},
        {QStringLiteral("linPool"), {0, 999, 77, 0}},
    } << false << false << false << false;
    // The window lower still: no negative size anywhere.
    QTest::newRow("lower than the frames") << window([](Input& in) { in.scaleHeight = 1000; }) << Places{
        {QStringLiteral("fraPool"), {30, 1905, 11850, 0}},
        {QStringLiteral("PoolImageView"), {0, 735, 11835, 222}},
    } << false << false << false << false;

    QTest::newRow("wide builder") << window([](Input& in) { in.builderShown = in.builderWide = true; })
                                  << Places{{QStringLiteral("PoolImageView"), {0, 735, 111, 6060}}} << false << false
                                  << false << true;
    QTest::newRow("wide builder inside its own relayout")
        << window([](Input& in) { in.builderShown = in.builderWide = in.wideRelayoutRunning = true; }) << Places{}
        << false << false << false << false;

    // Start-up: the pool view's size stays as it is with the builder hidden; beside the
    // narrow builder its width still follows.
    QTest::newRow("loading") << window([](Input& in) { in.loading = true; })
                             << Places{{QStringLiteral("PoolImageView"), {0, 735, 111, 222}},
                                    {QStringLiteral("fraPool"), {30, 1905, 11850, 6795}}}
                             << false << false << false << false;
    QTest::newRow("loading, narrow builder")
        << window([](Input& in) { in.loading = in.builderShown = true; })
        << Places{{QStringLiteral("PoolImageView"), {0, 735, 5895, 222}}} << false << false << true << false;
}

void tst_framelayout::centerFrames()
{
    QFETCH(Input, in);
    QFETCH(Places, expected);
    QFETCH(bool, skipped);
    QFETCH(bool, replaceNames);
    QFETCH(bool, narrowInside);
    QFETCH(bool, wideAgain);

    const framelayout::Layout out = framelayout::centerFrames(in);
    QCOMPARE(out.skipped, skipped);
    QCOMPARE(out.replaceNames, replaceNames);
    QCOMPARE(out.layOutNarrowBuilder, narrowInside);
    QCOMPARE(out.reapplyWideBuilder, wideAgain);
    QVERIFY(!out.wideRelayoutRunning);
    const Places places = out.places();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(places.contains(it.key()), qPrintable(it.key()));
        const Place actual = places.value(it.key());
        QVERIFY2(actual == it.value(),
            QByteArray(it.key().toUtf8() + ": " + describe(actual) + " instead of " + describe(it.value()))
                .constData());
    }
}

void tst_framelayout::everyWidthIsNeverNegative_data()
{
    QTest::addColumn<Input>("in");
    for (const int form : {0, 100, 1500, 3000, 6000, 9000}) {
        for (const bool split : {false, true}) {
            QTest::addRow("form %d%s", form, split ? " split" : "") << window([form, split](Input& in) {
                in.formWidth = form;
                in.scaleHeight = form / 2;
                in.leftBars = in.rightBars = in.bottomBars = 2;
                in.split = split;
                in.setCount = 5;
                in.poolCount = 5;
                in.builderShown = true;
            });
        }
    }
}

void tst_framelayout::everyWidthIsNeverNegative()
{
    QFETCH(Input, in);
    const Places places = framelayout::centerFrames(in).places();
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        QVERIFY2(it->width >= 0, qPrintable(it.key()));
        QVERIFY2(it->height >= 0, qPrintable(it.key()));
    }
}

QTEST_GUILESS_MAIN(tst_framelayout)
#include "tst_framelayout.moc"
