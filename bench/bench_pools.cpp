// A pool list read into the pool view until its first screen is shown: the pool reader
// reads the file, adds every picture, sorts the pool and shows the pictures in sight, and
// the view is painted. Lists of 1,000 and 20,000 records, nine in ten picture files of the
// host icon folder (each its own file), one in ten a picture of the host picture library
// (the demo host's fcwlang.dll). The item is one record.
//   Floor "read": the list's bytes read and split into lines, the record lines counted.
// At the end the program prints how the time of the 20,000-record read compares with the
// 1,000-record one (goal: at most 25 times, for 20 times the records).
//
// TypeInAPoolPicture: ten keys typed into the Button Info panel's tooltip box for a picture
// of the 20,000-record pool, then the box left (the pool's file written as the panel
// writes it: backup copy and atomic replace). Floor "one_write": the pool written once;
// peer "write_per_key": the same ten keys with the file written after each, as the panel
// did before it waited for a pause in typing.
#include "bench/benchmain.h"

#include "buttonedit/ButtonInfoWindow.h"
#include "buttonedit/fraButtonInfo.h"
#include "buttonedit/frmMainButtonInfo.h"
#include "iconviews/ImageView.h"
#include "services/core/CMessageHandler.h"
#include "services/core/globals.h"
#include "setspools/PoolsWindow.h"
#include "setspools/poolreader.h"
#include "setspools/poolwriter.h"
#include "testsupport/qvtest.h"

#include "platform/pelibrary.h"
#include "platform/screen.h"
#include "platform/winpath.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <array>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// The demo library's bitmaps by name.
QStringList libraryNames()
{
    QStringList names;
    QFile f(QStringLiteral(QV_SOURCE_DIR "/demo/resources/fcwlang.rc"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith('"') && line.contains(" BITMAP "))
                names << QString::fromLatin1(line.mid(1, line.indexOf('"', 1) - 1));
    return names;
}

// The pool frame as the reader sees it: the pool view shown at the size of the main
// window's pool frame, and nothing else.
class BenchPoolsWindow final : public PoolsWindow
{
public:
    ImageView view;
    std::array<QString, 54> files;

    ImageView* poolImageView() override { return &view; }
    QString poolButtonFile(qint16 slot) const override { return files[std::size_t(slot)]; }
    void setPoolButtonFile(qint16 slot, const QString& file) override { files[std::size_t(slot)] = file; }
    void setPanelText(const QString&, const QString&) override { }
    QString sGetCustomIconPoolFile() override { return QStringLiteral("CANCEL"); }
    bool buttonInfoShowsBarButton() const override { return false; }
    void ClearButtonInfo() override { }
    void LoadSortLabels(bool) override { }
    bool addPoolToPool() const override { return false; }
    bool showMissingIconsOnLoadPool() const override { return false; }
    void repaintAfterMessage() override { }
};

struct Host {
    qvtest::ProgramFolder pf;
    qvtest::Prompts prompts;
    std::unique_ptr<BenchPoolsWindow> window;
    std::map<int, QString> lists;

    Host()
    {
        pf.writeFile(QStringLiteral("C:\\Quorvane\\Quorvane.ini"), "[PICS]\r\nAppPics=ExePics\r\n");
        gMsgHandler = std::make_unique<CMessageHandler>();
        gsCC2Path = QStringLiteral("C:\\CC2");
        gsCC2IconDir = QStringLiteral("C:\\CC2\\Icons");
        gsPicDll = plat::toWindows(qvtest::demoHost() + QStringLiteral("/fcwlang.dll"));
        glMaxFileSize = 8200;
        gsPoolName[52] = QStringLiteral("CUSTOM");
        giCurPool = 52;
        const QStringList library = libraryNames();
        pf.makeFolder(gsCC2IconDir);
        const QString icons = pf.nativeOf(gsCC2IconDir);
        for (const int n : {1000, 20000}) {
            QByteArray list;
            for (int i = 0; i < n; ++i) {
                const QByteArray number = QByteArray::number(i);
                QByteArray bitmap;
                if (i % 10 == 0) {
                    bitmap = library.at((i / 10) % library.size()).toLatin1();
                } else {
                    const QByteArray name = "Pic" + QByteArray::number(n) + "_" + number.rightJustified(5, '0');
                    // Straight to the native folder: 21,000 writes through the Windows-path
                    // layer would spend minutes keeping its folder cache fresh.
                    QFile out(icons + u'/' + QString::fromLatin1(name) + QStringLiteral(".bmp"));
                    if (!out.open(QIODevice::WriteOnly) || out.write(qvbench::numberedBmp(i)) < 0)
                        qFatal("cannot write %s", qPrintable(out.fileName()));
                    bitmap = "#Icons\\" + name + ".bmp";
                }
                list += "_" + bitmap + ":[Picture " + number + "]{|CMENU System\\Draw.mnc;}CMD" + number + ";\r\n";
            }
            const QString file = QStringLiteral("C:\\Quorvane\\Pools\\bench%1.pool").arg(n);
            pf.writeFile(file, list);
            lists[n] = file;
        }
        window = std::make_unique<BenchPoolsWindow>();
        window->view.setBitmapDll(gsPicDll);
        window->view.setIconDir(gsCC2IconDir);
        window->view.resize(640, 480);
        window->view.show();
    }
};

Host& host()
{
    static Host* h = [] {
        auto* made = new Host;
        qvbench::atExit([made] {
            delete made;
            resetServiceGlobals();
            plat::pe::clearLibraryCache();
        });
        return made;
    }();
    return *h;
}

bool readAndShow(Host& h, int n)
{
    QString sFile = h.lists[n];
    if (!poolreader::bLoadIconPoolImages(*h.window, 52, sFile) || h.window->view.ImageCount() != n)
        return false;
    const QPixmap shot = h.window->view.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
    return !shot.isNull() && h.prompts.boxes.isEmpty() && h.window->view.DecodedCount() > 0;
}

bool readLines(Host& h, int n)
{
    QFile f(h.pf.nativeOf(h.lists[n]));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    int records = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith('_'))
            ++records;
    return records == n;
}

std::map<int, double>& totals()
{
    static std::map<int, double> t;
    return t;
}

void BM_ReadPoolToFirstScreen(benchmark::State& state)
{
    Host& h = host();
    const int n = int(state.range(0));
    qvbench::paired(
        state, [&h, n] { return readAndShow(h, n); }, {{"read", [&h, n] { return readLines(h, n); }}}, double(n));
    if (const auto it = state.counters.find("ours_us"); it != state.counters.end())
        totals()[n] = it->second.value * n / 1000.0;
}
BENCHMARK(BM_ReadPoolToFirstScreen)->Arg(1000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

// The panel over the pool view of the bench's pool window; the pool is saved as the main
// window saves it.
class PanelWindow final : public ButtonInfoWindow
{
public:
    explicit PanelWindow(BenchPoolsWindow& pools) : m_pools(pools) { }
    IconBar* iconBar(int) override { return nullptr; }
    ImageView* poolImageView() override { return &m_pools.view; }
    ImageView* imageViewHolder() override { return nullptr; }
    bool saveCurrentPool() override
    {
        ++saves;
        return modFrmMain::SaveCurrentPool(m_pools);
    }
    bool briefStripVisible() const override { return false; }
    bool loading() const override { return false; }
    void alignBars() override { }
    int saves = 0;

private:
    BenchPoolsWindow& m_pools;
};

void BM_TypeInAPoolPicture(benchmark::State& state)
{
    Host& h = host();
    const int n = 20000;
    QString sFile = h.lists[n];
    if (!poolreader::bLoadIconPoolImages(*h.window, 52, sFile) || h.window->view.ImageCount() != n) {
        state.SkipWithError("pool not read");
        return;
    }
    PanelWindow window(*h.window);
    QWidget area;
    area.resize(900, 120);
    auto* frame = new fraButtonInfo(&area);
    area.show();
    frmMainButtonInfo panel(window, *frame);
    h.window->view.setSelectedIndex(n / 2);
    panel.PoolImageView_Click();
    QLineEdit* tip = frame->txtTooltip;
    const auto typeTen = [&](bool writeEachKey) {
        const int before = window.saves;
        for (int k = 0; k < 10; ++k) {
            QTest::keyClick(tip, Qt::Key(Qt::Key_A + k));
            if (writeEachKey)
                panel.flushPoolWrite();
        }
        // The user leaves the box.
        panel.flushPoolWrite();
        return window.saves - before == (writeEachKey ? 10 : 1) && h.prompts.boxes.isEmpty();
    };
    qvbench::paired(state, [&] { return typeTen(false); },
        {{"write_per_key", [&] { return typeTen(true); }},
            {"one_write", [&] { return modFrmMain::SaveCurrentPool(*h.window); }}});
}
BENCHMARK(BM_TypeInAPoolPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

const bool kRatioPrinted = [] {
    qvbench::atExit([] {
        const auto& t = totals();
        if (t.count(1000) && t.count(20000) && t.at(1000) > 0)
            std::printf("pool read to the first screen: 1,000 records %.1f ms, 20,000 records %.1f ms, "
                        "ratio %.1f for 20x the records (goal: at most 25)\n",
                t.at(1000), t.at(20000), t.at(20000) / t.at(1000));
    });
    return true;
}();

}  // namespace
