// A full icon bar set as the main window reads and saves it: eight bars of 48 buttons,
// half of them picture files of the host icon folder and half pictures of the host picture
// library (the demo host's fcwlang.dll).
//   Load: the set reader fills the eight bars of the main window from the menu file and the
//   bars are docked and the main window's central widget painted; its floor, "qtoolbars",
//   decodes the same 384 pictures with QImage (the library's pictures from the BMP files the
//   demo library is built from), sets them on eight QToolBars of 48 QToolButtons laid out
//   in a widget of the central widget's size, and paints that widget the same way
//   (grab()); the floor's widgets are made once, before timing, as ours are.
//   Save: the set writer saves the same set over its file (backup copy, work files, the new
//   file replacing the old); its floor, "copy", copies the file's bytes to another file.
// Each floor runs in the same process run as ours, paired iteration by iteration. The
// counters are per set.
#include "bench/benchmain.h"

#include "iconviews/IconBar.h"
#include "mainwindow/frmMain.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/IconBarsSetHost.h"
#include "setspools/SetsWindow.h"
#include "setspools/frmSaveIconBarSet.h"
#include "testsupport/qvtest.h"

#include "platform/pelibrary.h"
#include "platform/winpath.h"

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QStringList>

#include <memory>

namespace {

constexpr int kBars = 8;
constexpr int kButtons = 48;
const QString kSet = QStringLiteral("C:\\Sets\\full.mnu");

// The demo library's bitmaps by name.
QStringList libraryNames()
{
    QStringList names;
    const QString rc = QStringLiteral(QV_SOURCE_DIR "/demo/resources/fcwlang.rc");
    QFile f(rc);
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith('"') && line.contains(" BITMAP "))
                names << QString::fromLatin1(line.mid(1, line.indexOf('"', 1) - 1));
    return names;
}

struct Host {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::unique_ptr<frmMain> form;
    QStringList floorFiles;  // native paths of the 384 pictures, in button order

    Host()
    {
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"),
            "[ALIGNMENT]\r\nView=Custom\r\n[SETS]\r\nButtonWidth=24\r\nButtonHeight=24\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = plat::toWindows(qvtest::demoHost() + QStringLiteral("/fcwlang.dll"));
        gsSetName[52] = QStringLiteral("Custom");
        const QStringList library = libraryNames();
        QByteArray set = "#BENCH MENU FILE:\r\n#ICON BARS FOLLOW:\r\n";
        for (int b = 0; b < kBars; ++b) {
            for (int i = 0; i < kButtons; ++i) {
                const int n = b * kButtons + i;
                QByteArray bitmap;
                if (n % 2 == 0) {
                    const QString file = QStringLiteral("C:\\CC2\\Icons\\Pic%1.bmp").arg(n);
                    pf.writeFile(file, qvbench::numberedBmp(n));
                    floorFiles << pf.nativeOf(file);
                    bitmap = "#Icons\\Pic" + QByteArray::number(n) + ".bmp";
                } else {
                    const QString name = library.at((n / 2) % library.size());
                    floorFiles << QStringLiteral(QV_SOURCE_DIR "/demo/resources/bitmaps/") + name
                            + QStringLiteral(".bmp");
                    bitmap = name.toLatin1();
                }
                set += "#" + QByteArray::number(b * 100 + i) + "," + bitmap + ":[Button " + QByteArray::number(n)
                    + "]{|CMENU System\\Draw.mnc;}CMD" + QByteArray::number(n) + ";\r\n";
            }
        }
        for (int k = 0; k < 100; ++k)
            set += "&Menu " + QByteArray::number(k) + ": COMMAND" + QByteArray::number(k) + ";\r\n";
        pf.writeFile(kSet, set);
        form = std::make_unique<frmMain>();
        form->resize(1600, 1000);
        form->show();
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

bool loadAndPaint(Host& h)
{
    h.form->setsWindow().clearBarsQuietly();
    if (!h.form->bLoadIconBarSet(52, kSet))
        return false;
    h.form->AlignBars(true);
    const QPixmap shot = h.form->centralWidget()->grab();
    benchmark::DoNotOptimize(shot.cacheKey());
    for (const IconBar* bar : std::as_const(h.form->cc2IconBar))
        if (bar->ButtonCount() != kButtons || bar->model().iMissingPics() != 0) {
            qWarning("bar %d: %d buttons, missing %s", bar->barIndex(), int(bar->ButtonCount()),
                qPrintable(bar->model().MissingPics()));
            return false;
        }
    return !shot.isNull();
}

// Eight tool bars of 48 buttons, as big as the main window's central widget.
struct ToolBars {
    QWidget area;
    QList<QToolButton*> buttons;

    explicit ToolBars(const QSize& size)
    {
        area.resize(size);
        auto* rows = new QVBoxLayout(&area);
        for (int b = 0; b < kBars; ++b) {
            auto* bar = new QToolBar(&area);
            bar->setIconSize(QSize(24, 24));
            for (int i = 0; i < kButtons; ++i) {
                auto* button = new QToolButton(bar);
                button->setToolTip(QStringLiteral("Button %1").arg(b * kButtons + i));
                bar->addWidget(button);
                buttons << button;
            }
            rows->addWidget(bar);
        }
        rows->addStretch();
        area.show();
    }
};

bool decodeAndPaint(const Host& h, ToolBars& bars)
{
    int decoded = 0;
    for (qsizetype i = 0; i < h.floorFiles.size(); ++i) {
        const QImage img(h.floorFiles.at(i));
        decoded += img.isNull() ? 0 : 1;
        bars.buttons.at(i)->setIcon(QIcon(QPixmap::fromImage(img)));
    }
    const QPixmap shot = bars.area.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
    return decoded == kBars * kButtons && !shot.isNull();
}

void BM_LoadFullSet(benchmark::State& state)
{
    Host& h = host();
    ToolBars bars(h.form->centralWidget()->size());
    qvbench::paired(
        state, [&h] { return loadAndPaint(h); }, {{"qtoolbars", [&h, &bars] { return decodeAndPaint(h, bars); }}});
}
BENCHMARK(BM_LoadFullSet)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_SaveFullSet(benchmark::State& state)
{
    Host& h = host();
    h.form->setsWindow().clearBarsQuietly();
    // The set is shown in the custom set's slot, as its button's click leaves it: the save
    // then writes the set's own file, which asks nothing.
    giCurSet = 52;
    if (!h.form->bLoadIconBarSet(52, kSet) || h.form->cc2IconBar[0]->model().iMissingPics()) {
        const QString why = QStringLiteral("the set did not load: ") + h.prompts.texts().join(QLatin1Char('|'));
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    // The window's start-up in this bare program folder answered boxes of its own (no
    // Missing.gif, no host version); the save itself must show none.
    h.prompts.boxes.clear();
    const QString target = h.pf.nativeOf(kSet);
    const QString copy = h.pf.nativeOf(QStringLiteral("C:\\Sets\\copy.mnu"));
    frmSaveIconBarSet writer(h.form->setWriterHost());
    writer.giSaveIconBarSet = 52;
    qvbench::paired(state,
        [&writer, &h] {
            qvbench::mark("set-save-begin");
            const bool saved = writer.bWriteToFile(kSet, QStringLiteral("full.mnu"), true, false);
            qvbench::mark("set-save-end");
            return saved && h.prompts.boxes.isEmpty();
        },
        {{"copy", [&target, &copy] {
              QFile in(target);
              QFile out(copy);
              if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                  return false;
              const QByteArray bytes = in.readAll();
              return out.write(bytes) == bytes.size();
          }}});
}
BENCHMARK(BM_SaveFullSet)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
