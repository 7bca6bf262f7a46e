// The icon bars as a set load them: eight bars of 48 buttons filled from tags (pictures
// read from the host folder) and painted offscreen; one bar of 48 buttons painted and
// clicked.
#include "iconviews/IconBar.h"
#include "services/globals.h"
#include "testsupport/qvtest.h"

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kBars = 8;
constexpr int kButtons = 48;

QByteArray bitmap(int n)
{
    QImage img(24, 24, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((n * 37) % 360, 200, 220));
    QPainter p(&img);
    p.drawText(img.rect(), Qt::AlignCenter, QString::number(n));
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return bytes;
}

// A host folder with 48 button pictures, and the program's placeholder picture.
struct Host {
    qvtest::ProgramFolder pf;
    Host()
    {
        gsCC2Path = QStringLiteral("C:\\CC2");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[PICS]\r\nAppPics=ExePics\r\n");
        pf.writeFile(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif"), bitmap(0));
        for (int i = 1; i <= kButtons; ++i)
            pf.writeFile(QStringLiteral("C:\\CC2\\Icons\\Pic%1.bmp").arg(i), bitmap(i));
    }
};

Host& host()
{
    static Host h;
    return h;
}

// The tag of button i of bar b as the set reader builds it; every eighth is a separator
// and, with missing set, every fourth picture is not there.
QString tagOf(int b, int i, bool missing)
{
    if (i % 8 == 0)
        return QStringLiteral("KEY:Separator;BMP:Separator;IDX:%1;").arg(i);
    const QString pic
        = missing && i % 4 == 0 ? QStringLiteral("#Icons\\Gone%1.bmp") : QStringLiteral("#Icons\\Pic%1.bmp");
    return QStringLiteral("KEY:K%1_%2;BMP:Pic%2;TIP:Button %2;CMD:ZOOM;ORTHO`BMPPATH:").arg(b).arg(i) + pic.arg(i)
        + QStringLiteral(";");
}

void fillBar(IconBar& bar, int b, bool missing)
{
    bar.setMaxButtons(kButtons);
    for (int i = 1; i <= kButtons; ++i) {
        const QString tag = tagOf(b, i, missing);
        if (i % 8 == 0)
            bar.AddIcon(QStringLiteral("Separator"), QStringLiteral("Separator"), tag);
        else
            bar.AddIcon(QStringLiteral("Pic%1").arg(i), QStringLiteral("Button %1").arg(i), tag);
    }
}

struct Window {
    QWidget top;
    std::vector<IconBar*> bars;
    Window()
    {
        top.resize(1500, 8 * 30);
        for (int b = 0; b < kBars; ++b) {
            auto* bar = new IconBar(&top);
            bar->setObjectName(QStringLiteral("cc2IconBar(%1)").arg(b));
            bars.push_back(bar);
        }
        top.show();
        for (int b = 0; b < kBars; ++b) {
            bars[size_t(b)]->setAlignment(2);
            bars[size_t(b)]->setGeometry(0, b * 30, 1500, 30);
        }
    }
};

void fillAndPaintEightBars(benchmark::State& state, bool missing)
{
    host();
    for (auto _ : state) {
        Window w;
        for (int b = 0; b < kBars; ++b) {
            fillBar(*w.bars[size_t(b)], b, missing);
            w.bars[size_t(b)]->AlignButtons();
        }
        const QPixmap shot = w.top.grab();
        benchmark::DoNotOptimize(shot.cacheKey());
    }
    state.SetItemsProcessed(state.iterations() * kBars * kButtons);
}

void BM_FillAndPaintEightBars(benchmark::State& state) { fillAndPaintEightBars(state, false); }
BENCHMARK(BM_FillAndPaintEightBars)->Unit(benchmark::kMillisecond);

void BM_FillAndPaintEightBarsQuarterMissing(benchmark::State& state) { fillAndPaintEightBars(state, true); }
BENCHMARK(BM_FillAndPaintEightBarsQuarterMissing)->Unit(benchmark::kMillisecond);

struct OneBar {
    Window w;
    IconBar* bar;
    OneBar() : bar(w.bars[0])
    {
        host();
        fillBar(*bar, 0, false);
        bar->AlignButtons();
    }
};

void BM_PaintBarOf48(benchmark::State& state)
{
    OneBar one;
    QPixmap target(one.bar->size());
    for (auto _ : state) {
        one.bar->render(&target);
        benchmark::DoNotOptimize(target.cacheKey());
    }
}
BENCHMARK(BM_PaintBarOf48)->Unit(benchmark::kMicrosecond);

// A left click on another button each time: the focus moves, Click is raised twice (the
// focus and the press) and the bar repaints.
void BM_ClickAndPaintBarOf48(benchmark::State& state)
{
    OneBar one;
    int clicks = 0;
    QObject::connect(one.bar, &IconBar::Click, [&] { ++clicks; });
    QPixmap target(one.bar->size());
    int place = 1;
    for (auto _ : state) {
        place = place % 47 + 1;
        if (place % 8 == 0)
            ++place;
        const QPointF at = one.bar->elementRect(place, false).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, one.bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, at, one.bar->mapToGlobal(at), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(one.bar, &press);
        QCoreApplication::sendEvent(one.bar, &release);
        one.bar->render(&target);
        benchmark::DoNotOptimize(target.cacheKey());
    }
    if (clicks < 2 * int(state.iterations()))
        state.SkipWithError("a click raised no Click event");
}
BENCHMARK(BM_ClickAndPaintBarOf48)->Unit(benchmark::kMicrosecond);

}  // namespace
