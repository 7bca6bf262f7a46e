// The icon bars as a set load them: eight bars of 48 buttons filled from tags (pictures
// read from the host folder) and painted offscreen; one bar of 48 buttons painted and
// clicked. Each is timed in the same run against its floor, Qt's own QToolBar doing the
// same: 48 QToolButtons with the same pictures (read from the same files) and a separator
// where the bar has one. The counters are per bar (per eight bars for the fill).
#include "bench/benchmain.h"

#include "iconviews/IconBar.h"
#include "services/core/globals.h"
#include "testsupport/qvtest.h"

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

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

// The floor: a QToolBar with the same buttons, pictures read from the same files.
struct PlainBar {
    QToolBar bar;
    std::vector<QToolButton*> buttons;
    explicit PlainBar(QWidget* parent, bool missing) : bar(parent)
    {
        bar.setIconSize(QSize(24, 24));
        for (int i = 1; i <= kButtons; ++i) {
            if (i % 8 == 0) {
                bar.addSeparator();
                continue;
            }
            const QString pic = missing && i % 4 == 0 ? QStringLiteral("C:\\CC2\\Icons\\Gone%1.bmp").arg(i)
                                                      : QStringLiteral("C:\\CC2\\Icons\\Pic%1.bmp").arg(i);
            QPixmap pixmap(host().pf.nativeOf(pic));
            if (pixmap.isNull())
                pixmap = QPixmap(host().pf.nativeOf(QStringLiteral("C:\\Quorvane\\ExePics\\Missing.gif")));
            QAction* a = bar.addAction(QIcon(pixmap), QStringLiteral("Button %1").arg(i));
            buttons.push_back(qobject_cast<QToolButton*>(bar.widgetForAction(a)));
        }
    }
};

bool fillAndPaintPlainBars(bool missing)
{
    QWidget top;
    top.resize(1500, 8 * 30);
    std::vector<std::unique_ptr<PlainBar>> bars;
    for (int b = 0; b < kBars; ++b)
        bars.push_back(std::make_unique<PlainBar>(&top, missing));
    top.show();
    for (int b = 0; b < kBars; ++b)
        bars[size_t(b)]->bar.setGeometry(0, b * 30, 1500, 30);
    const QPixmap shot = top.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
    return !shot.isNull();
}

bool fillAndPaintEightBars(bool missing)
{
    Window w;
    for (int b = 0; b < kBars; ++b) {
        fillBar(*w.bars[size_t(b)], b, missing);
        w.bars[size_t(b)]->AlignButtons();
    }
    const QPixmap shot = w.top.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
    return !shot.isNull();
}

void fillAndPaintEightBars(benchmark::State& state, bool missing)
{
    host();
    qvbench::paired(state, [missing] { return fillAndPaintEightBars(missing); },
        {{"qtoolbar", [missing] { return fillAndPaintPlainBars(missing); }}});
}

void BM_FillAndPaintEightBars(benchmark::State& state) { fillAndPaintEightBars(state, false); }
BENCHMARK(BM_FillAndPaintEightBars)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_FillAndPaintEightBarsQuarterMissing(benchmark::State& state) { fillAndPaintEightBars(state, true); }
BENCHMARK(BM_FillAndPaintEightBarsQuarterMissing)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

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

// A window with one bar of ours and one QToolBar of the same buttons.
struct OneOfEach {
    OneBar one;
    PlainBar plain{&one.w.top, false};
    QPixmap ours{one.bar->size()};
    QPixmap theirs;
    OneOfEach()
    {
        plain.bar.setGeometry(0, 8 * 30, 1500, 30);
        plain.bar.show();
        theirs = QPixmap(plain.bar.size());
    }
};

void BM_PaintBarOf48(benchmark::State& state)
{
    OneOfEach e;
    qvbench::paired(state,
        [&e] {
            e.one.bar->render(&e.ours);
            benchmark::DoNotOptimize(e.ours.cacheKey());
            return true;
        },
        {{"qtoolbar", [&e] {
              e.plain.bar.render(&e.theirs);
              benchmark::DoNotOptimize(e.theirs.cacheKey());
              return true;
          }}});
}
BENCHMARK(BM_PaintBarOf48)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1);

// A left click on another button each time: the focus moves, Click is raised twice (the
// focus and the press) and the bar repaints.
void click(QWidget* target, const QPointF& at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

void BM_ClickAndPaintBarOf48(benchmark::State& state)
{
    OneOfEach e;
    int clicks = 0, plainClicks = 0;
    QObject::connect(e.one.bar, &IconBar::Click, [&] { ++clicks; });
    for (QToolButton* b : e.plain.buttons)
        QObject::connect(b, &QToolButton::clicked, [&] { ++plainClicks; });
    int place = 1;
    int plainPlace = 0;
    qvbench::paired(state,
        [&] {
            place = place % 47 + 1;
            if (place % 8 == 0)
                ++place;
            const int before = clicks;
            click(e.one.bar, e.one.bar->elementRect(place, false).center());
            e.one.bar->render(&e.ours);
            benchmark::DoNotOptimize(e.ours.cacheKey());
            return clicks >= before + 2;
        },
        {{"qtoolbar", [&] {
              plainPlace = (plainPlace + 1) % int(e.plain.buttons.size());
              QToolButton* b = e.plain.buttons[size_t(plainPlace)];
              const int before = plainClicks;
              click(b, QPointF(b->rect().center()));
              e.plain.bar.render(&e.theirs);
              benchmark::DoNotOptimize(e.theirs.cacheKey());
              return plainClicks == before + 1;
          }}});
}
BENCHMARK(BM_ClickAndPaintBarOf48)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1);

}  // namespace
