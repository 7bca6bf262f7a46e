/*
 * Checks the docking value functions against worked examples, one data row each: dock's rects and
 * side counts, namePicturePlace's corners and buttonSide's twips and setting text. Each dock row
 * is built by window(), which fixes the window and changes only the codes or, for the two cramped
 * rows, one size. A row's expected text for buttonSide also decides whether a rewrite is expected.
 */
#include "mainwindow/core/docking.h"

#include <QTest>

using docking::Input;

// QTest columns and QFETCH need Counts registered as a metatype, and QCOMPARE uses its defaulted
// operator==.
Q_DECLARE_METATYPE(docking::Counts)

namespace {

using Codes = std::array<qint16, docking::kBars>;
using Rects = std::array<QRect, docking::kBars>;

// The window of the examples: 9000 x 7000 twips inside, a status bar of 300, one pixel of
// 15 twips below the top line, 24-pixel buttons.
Input window(const Codes& codes)
{
    Input in;
    in.width = 9000;
    in.height = 7000;
    in.statusBarHeight = 300;
    in.topGap = 15;
    // 360 twips is 24 pixels at 15 twips each; with kBarBorder every bar comes out 420 thick.
    in.buttonWidth = 360;
    in.buttonHeight = 360;
    in.codes = codes;
    return in;
}

}  // namespace

Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(Rects)

class tst_docking : public QObject
{
    Q_OBJECT
private slots:
    void places_data();
    void places();
    void namePicturePlace_data();
    void namePicturePlace();
    void buttonSide_data();
    void buttonSide();
};

void tst_docking::places_data()
{
    QTest::addColumn<Input>("in");
    QTest::addColumn<Rects>("rects");
    QTest::addColumn<docking::Counts>("counts");

    const QRect none;
    // Docking order 0, 1, 3, 2: bars 0 and 1 take the right edge (8580, 8160), bars 3, 2 and 4 the
    // left (0, 420, 840), and the bottom rows fit between, 9000 - 3 * 420 - 2 * 420 = 6900 wide,
    // bar 6 lower since it docks before bar 7.
    QTest::newRow("custom defaults") << window({3, 3, 1, 1, 1, 0, 4, 4})
                                     << Rects{QRect(8580, 15, 420, 6700), QRect(8160, 15, 420, 6700),
                                            QRect(420, 15, 420, 6700), QRect(0, 15, 420, 6700),
                                            QRect(840, 15, 420, 6700), none, QRect(1260, 6295, 6900, 420),
                                            QRect(1260, 5875, 6900, 420)}
                                     << docking::Counts{3, 0, 2, 2};
    QTest::newRow("bar 4 on top") << window({3, 3, 1, 1, 2, 0, 4, 4})
                                  << Rects{QRect(8580, 15, 420, 6700), QRect(8160, 15, 420, 6700),
                                         QRect(420, 15, 420, 6700), QRect(0, 15, 420, 6700), QRect(840, 15, 7320, 420),
                                         none, QRect(840, 6295, 7320, 420), QRect(840, 5875, 7320, 420)}
                                  << docking::Counts{2, 1, 2, 2};
    // The crossed order shows here: bar 3 docks at 855 before bar 2 at 1275.
    QTest::newRow("all on top") << window({2, 2, 2, 2, 2, 2, 2, 2})
                                << Rects{QRect(0, 15, 9000, 420), QRect(0, 435, 9000, 420), QRect(0, 1275, 9000, 420),
                                       QRect(0, 855, 9000, 420), QRect(0, 1695, 9000, 420), QRect(0, 2115, 9000, 420),
                                       QRect(0, 2535, 9000, 420), QRect(0, 2955, 9000, 420)}
                                << docking::Counts{0, 8, 0, 0};
    // All rects are null, so the loop expects every bar unplaced.
    QTest::newRow("all hidden") << window({0, 0, 0, 0, 0, 0, 0, 0}) << Rects{} << docking::Counts{0, 0, 0, 0};
    // A code no one can choose (a hand-edited setting) places nothing and counts nowhere.
    QTest::newRow("unknown codes") << window({7, -1, 5, 0, 1, 0, 0, 0})
                                   << Rects{none, none, none, none, QRect(0, 15, 420, 6700)}
                                   << docking::Counts{1, 0, 0, 0};
    // Rows placed first leave the later columns no height: 0, never negative.
    Input low = window({2, 2, 4, 4, 1, 3, 0, 0});
    // Bottom rows end at 1515 (15 + 1800 - 300), bar 3 at 1095 and bar 2 at 675, so the columns
    // start at 855, below where the rows begin.
    low.height = 1800;
    QTest::newRow("too low for the columns")
        << low
        << Rects{QRect(0, 15, 9000, 420), QRect(0, 435, 9000, 420), QRect(0, 675, 9000, 420), QRect(0, 1095, 9000, 420),
               QRect(0, 855, 420, 0), QRect(8580, 855, 420, 0)}
        << docking::Counts{1, 2, 1, 2};
    // Columns placed first leave a later row no width: 0, the rest docks on (a top row as
    // well as a bottom one).
    Input narrow = window({1, 3, 2, 4, 2, 0, 0, 1});
    // Bar 1 sits at 600 - 420 = 180, so the rows from 420 would be 180 - 420 = -240 wide; bar 7's
    // column runs from 855 down to the bottom row at 6295, 5440 high.
    narrow.width = 600;
    QTest::newRow("too narrow for the rows")
        << narrow
        << Rects{QRect(0, 15, 420, 6700), QRect(180, 15, 420, 6700), QRect(420, 15, 0, 420), QRect(420, 6295, 0, 420),
               QRect(420, 435, 0, 420), none, none, QRect(420, 855, 420, 5440)}
        << docking::Counts{2, 2, 1, 1};
}

void tst_docking::places()
{
    QFETCH(Input, in);
    QFETCH(Rects, rects);
    QFETCH(docking::Counts, counts);
    const docking::Result r = docking::dock(in);
    for (int b = 0; b < docking::kBars; ++b) {
        const docking::BarPlace& bar = r.bars[std::size_t(b)];
        // QRect::isNull is true only when width and height are both 0, so the zero-width or
        // zero-height bars above still count as placed; an unplaced bar's rect is not compared.
        QCOMPARE(bar.placed(), !rects[std::size_t(b)].isNull());
        if (bar.placed())
            QCOMPARE(bar.rect, rects[std::size_t(b)]);
    }
    QCOMPARE(r.counts, counts);
}

void tst_docking::namePicturePlace_data()
{
    QTest::addColumn<QRect>("bar");
    QTest::addColumn<int>("code");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QPoint>("place");

    // (420 - 300) / 2 = 60 in from both the bar's side and its start: 0 + 60 and 15 + 60.
    QTest::newRow("left column") << QRect(0, 15, 420, 6700) << 1 << QSize(300, 1200) << QPoint(60, 75);
    // (420 - 270) / 2 = 75: 8580 + 75 and 15 + 75.
    QTest::newRow("right column") << QRect(8580, 15, 420, 6700) << 3 << QSize(270, 1500) << QPoint(8655, 90);
    QTest::newRow("top row") << QRect(840, 15, 7320, 420) << 2 << QSize(1500, 270) << QPoint(915, 90);
    QTest::newRow("bottom row") << QRect(1260, 6295, 6900, 420) << 4 << QSize(1500, 300) << QPoint(1320, 6355);
    // Halves are dropped on both sides of the subtraction.
    QTest::newRow("odd sizes") << QRect(0, 0, 421, 100) << 1 << QSize(271, 100) << QPoint(75, 75);
    // A picture wider than its bar stands out on both sides; the start moves back as far.
    QTest::newRow("wider than the bar") << QRect(100, 100, 120, 3000) << 3 << QSize(300, 1000) << QPoint(10, 10);
}

void tst_docking::namePicturePlace()
{
    QFETCH(QRect, bar);
    QFETCH(int, code);
    QFETCH(QSize, picture);
    QFETCH(QPoint, place);
    QCOMPARE(docking::namePicturePlace(bar, code, picture), place);
}

void tst_docking::buttonSide_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("current");
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<int>("twips");
    QTest::addColumn<QString>("text");

    QTest::newRow("default") << QStringLiteral("24") << 0 << 15.0 << 360 << QStringLiteral("24");
    // 30 pixels at 15 twips is 450.
    QTest::newRow("zoomed") << QStringLiteral("30") << 360 << 15.0 << 450 << QStringLiteral("30");
    QTest::newRow("least") << QStringLiteral("8") << 360 << 15.0 << 120 << QStringLiteral("8");
    QTest::newRow("most") << QStringLiteral("64") << 360 << 15.0 << 960 << QStringLiteral("64");
    // Shrunk past nothing, or a hand-edited setting: held to the range and written back.
    QTest::newRow("negative") << QStringLiteral("-1") << 360 << 15.0 << 120 << QStringLiteral("8");
    QTest::newRow("zero") << QStringLiteral("0") << 360 << 15.0 << 120 << QStringLiteral("8");
    QTest::newRow("too large") << QStringLiteral("500") << 360 << 15.0 << 960 << QStringLiteral("64");
    // No number: bar 0 keeps its size, and the setting is written from it.
    QTest::newRow("no number") << QStringLiteral("big") << 450 << 15.0 << 450 << QStringLiteral("30");
    QTest::newRow("empty") << QString() << 450 << 15.0 << 450 << QStringLiteral("30");
    // A current size of 0 is 0 pixels, held up to 8, so 120 twips.
    QTest::newRow("no number, bar too small") << QStringLiteral("x") << 0 << 15.0 << 120 << QStringLiteral("8");
    // inf counts as no number and keeps 360, written back as 24.
    QTest::newRow("infinite") << QStringLiteral("inf") << 360 << 15.0 << 360 << QStringLiteral("24");
    // A half twip is rounded to even.
    QTest::newRow("half to even down") << QStringLiteral("24.5") << 0 << 15.0 << 368
                                       << QStringLiteral("24.5333333333333");
    // 23.5 * 15 = 352.5 goes to the even 352.
    QTest::newRow("half to even up") << QStringLiteral("23.5") << 0 << 15.0 << 352
                                     << QStringLiteral("23.4666666666667");
    // 24 pixels at 7.5 twips each is 180.
    QTest::newRow("high resolution") << QStringLiteral("24") << 0 << 7.5 << 180 << QStringLiteral("24");
}

void tst_docking::buttonSide()
{
    QFETCH(QString, setting);
    QFETCH(int, current);
    QFETCH(double, twipsPerPixel);
    QFETCH(int, twips);
    QFETCH(QString, text);
    const docking::ButtonSide side = docking::buttonSide(setting, current, twipsPerPixel);
    QCOMPARE(side.twips, twips);
    QCOMPARE(side.settingText, text);
    // Expected exactly when the derived text differs from what was read, as "-1" becoming "8";
    // "24" stays unwritten.
    QCOMPARE(side.rewrite, text != setting);
}

// The tests need no window, so no GUI application is started.
QTEST_GUILESS_MAIN(tst_docking)
#include "tst_docking.moc"
