// A resize of the main window with a full set (eight bars of 48 picture buttons, two bars
// docked on each edge) and a pool of 20,000 pictures: the window is resized between two
// sizes and the events that follow are processed (docking, the frame layout, the strips'
// layouts, and in the first benchmark the repaint they cause). One screen frame is 16.7 ms.
//   Its floor, "bare": the same resizes of an empty main window with a status bar.
//   "core": the frame layout's arithmetic alone (framelayout::centerFrames).
// The counters are per resize; "files_read" counts the picture files the pool view read
// for it (the pictures that stay in sight are not read again).

#include "bench/benchmain.h"

#include "iconviews/IconBar.h"
#include "iconviews/ImageView.h"
#include "mainwindow/core/framelayout.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainFrames.h"
#include "mainwindow/frmMainPools.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>

namespace {

constexpr int kBars = 8;
constexpr int kButtons = 48;
constexpr int kPoolPictures = 20000;
const QString kSet = QStringLiteral("C:\\Sets\\full.mnu");
const QSize kSizes[2] = {QSize(1600, 1000), QSize(1280, 800)};

struct Host {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::unique_ptr<frmMain> form;
    QMainWindow bare;
    int turn = 0;
    int bareTurn = 0;
    bool ready = false;

    Host()
    {
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[ALIGNMENT]\r\nView=Custom\r\n[SETS]\r\nButtonWidth=24\r\nButtonHeight=24\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsSetName[52] = QStringLiteral("Custom");
        glMaxFileSize = 8200;
        QByteArray set = "#BENCH MENU FILE:\r\n#ICON BARS FOLLOW:\r\n";
        for (int b = 0; b < kBars; ++b)
            for (int i = 0; i < kButtons; ++i) {
                const int n = b * kButtons + i;
                pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Pic%1.bmp").arg(n), qvbench::numberedBmp(n));
                set += "#" + QByteArray::number(b * 100 + i) + ",#Icons\\Pic" + QByteArray::number(n) + ".bmp:[Button "
                    + QByteArray::number(n) + "]CMD" + QByteArray::number(n) + ";\r\n";
            }
        pf.writeFile(kSet, set);
        form = std::make_unique<frmMain>();
        form->resize(kSizes[0]);
        form->show();
        if (!form->bLoadIconBarSet(52, kSet))
            return;
        ImageView& pool = *form->pools().PoolImageView;
        pool.ClearAllImages();
        for (int k = 0; k < kPoolPictures; ++k)
            pool.bAddIcon(QStringLiteral("C:\\CC2\\Icons\\Pic%1.bmp").arg(k % (kBars * kButtons)), QString(), QString(),
                QStringLiteral("K%1").arg(k, 6, 10, QLatin1Char('0')), QString());
        giBarAlign = {2, 2, 1, 1, 3, 3, 4, 4};
        form->AlignBars(true);
        QCoreApplication::processEvents();
        bare.setStatusBar(new QStatusBar(&bare));
        bare.setCentralWidget(new QWidget(&bare));
        bare.resize(kSizes[0]);
        bare.show();
        QCoreApplication::processEvents();
        ready = pool.ImageCount() == kPoolPictures && form->cc2IconBar[7]->ButtonCount() == kButtons;
    }
};

Host& host()
{
    static Host* h = [] {
        auto* made = new Host;
        qvbench::atExit([made] {
            delete made;
            resetServiceGlobals();
        });
        return made;
    }();
    return *h;
}

bool resizeOnce(QWidget& window, int& turn)
{
    turn ^= 1;
    window.resize(kSizes[turn]);
    QCoreApplication::processEvents();
    return window.size() == kSizes[turn];
}

// painted: whether the repaint that follows the resize is part of the run; without it the
// run is the relayout alone (docking, the frame layout, the strips), updates being off.
void resizeRelayout(benchmark::State& state, bool painted)
{
    Host& h = host();
    h.form->setUpdatesEnabled(painted);
    h.bare.setUpdatesEnabled(painted);
    if (!h.ready) {
        state.SkipWithError("the set or the pool did not load");
        return;
    }
    framelayout::Input in;
    in.leftBars = in.topBars = in.rightBars = in.bottomBars = 2;
    in.barThickness = 420;
    in.formWidth = 24000;
    in.scaleHeight = 14000;
    in.setCount = 3;
    in.poolCount = 3;
    const quint64 reads = ImageView::pictureFileReads();
    qvbench::paired(state,
        [&h] {
            return resizeOnce(*h.form, h.turn) && h.form->frames().lastLayout().fraPool.width > 0
                && h.form->pools().PoolImageView->width() > 0;
        },
        {{"bare", [&h] { return resizeOnce(h.bare, h.bareTurn); }}, {"core", [&in] {
                                                                         const framelayout::Layout out
                                                                             = framelayout::centerFrames(in);
                                                                         benchmark::DoNotOptimize(out.fraPool.width);
                                                                         return out.fraPool.width > 0;
                                                                     }}});
    if (state.iterations() > 0)
        state.counters["files_read"] = double(ImageView::pictureFileReads() - reads) / double(state.iterations());
}

void BM_ResizeRelayoutAndPaint(benchmark::State& state) { resizeRelayout(state, true); }
BENCHMARK(BM_ResizeRelayoutAndPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ResizeRelayout(benchmark::State& state) { resizeRelayout(state, false); }
BENCHMARK(BM_ResizeRelayout)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
