#include "mainwindow/core/docking.h"

#include <QTest>

using docking::Input;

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
};

void tst_docking::places_data()
{
    QTest::addColumn<Input>("in");
    QTest::addColumn<Rects>("rects");
    QTest::addColumn<docking::Counts>("counts");

    const QRect none;
    QTest::newRow("custom defaults") << window({3, 3, 1, 1, 1, 0, 4, 4})
                                     << Rects{QRect(8580, 15, 420, 6700), QRect(8160, 15, 420, 6700),
                                            QRect(420, 15, 420, 6700), QRect(0, 15, 420, 6700),
                                            QRect(840, 15, 420, 6700), none, QRect(1260, 6295, 6900, 420),
                                            QRect(1260, 5875, 6900, 420)}
                                     << docking::Counts{3, 0, 2, 2};
}

void tst_docking::places()
{
    QFETCH(Input, in);
    QFETCH(Rects, rects);
    QFETCH(docking::Counts, counts);
    const docking::Result r = docking::dock(in);
    for (int b = 0; b < docking::kBars; ++b) {
        const docking::BarPlace& bar = r.bars[std::size_t(b)];
        QCOMPARE(bar.placed(), !rects[std::size_t(b)].isNull());
        if (bar.placed())
            QCOMPARE(bar.rect, rects[std::size_t(b)]);
    }
    QCOMPARE(r.counts, counts);
}

QTEST_GUILESS_MAIN(tst_docking)
#include "tst_docking.moc"
