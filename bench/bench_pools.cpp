// A pool list read into the pool view until its first screen is shown: the pool reader
// reads the file, makes every picture's record, sorts the pool, checks and decodes the
// pictures in sight, and the view is painted (the files of the pictures out of sight are
// checked afterwards, from the event loop, and are not part of the item). Lists of 1,000,
// 50,000 and 500,000 records, nine in ten picture files of the host icon folder (each its
// own name; the files are links to 2,000 distinct pictures, so the big lists cost little
// disk), one in ten a picture of the host picture library (the demo host's fcwlang.dll).
// The item is one read.
//   Floor "decode_paint": what the user sees of the read, done with Qt alone: the same
//   pictures that ours shows in sight decoded by QImage (the library's from the BMP files
//   the demo library is built from) and painted once with their captions in a bare widget
//   grid of the view's size.
//   Floor "read": the list's bytes read and split into lines, the record lines counted.
// Both run in the same process run as ours, paired iteration by iteration. At the end the
// program prints the 500,000-record time over the 1,000-record one (flat: near 1).
//
// TypeInAPoolPicture: ten keys typed into the Button Info panel's tooltip box for a picture
// of the 50,000-record pool, then the box left (the pool's file written as the panel
// writes it: backup copy and atomic replace). Floor "one_write": the pool written once;
// peer "write_per_key": the same ten keys with the file written after each, as the panel
// did before it waited for a pause in typing.
#include "bench/benchmain.h"
#include "bench/plaingrid.h"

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

#include <cerrno>
#include <unistd.h>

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
    QStringList library;
    static constexpr int kDistinct = 2000;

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
        library = libraryNames();
        pf.makeFolder(gsCC2IconDir);
        pf.makeFolder(QStringLiteral("C:\\Distinct"));
        for (int i = 0; i < kDistinct; ++i) {
            QFile out(distinct(i));
            if (!out.open(QIODevice::WriteOnly) || out.write(qvbench::numberedBmp(i)) < 0)
                qFatal("cannot write %s", qPrintable(out.fileName()));
        }
        window = std::make_unique<BenchPoolsWindow>();
        window->view.setBitmapDll(gsPicDll);
        window->view.setIconDir(gsCC2IconDir);
        window->view.resize(640, 480);
        window->view.show();
    }

    QString distinct(int i) const
    {
        return pf.nativeOf(QStringLiteral("C:\\Distinct")) + QStringLiteral("/D%1.bmp").arg(i);
    }

    // The list of n records, made on first use.
    const QString& list(int n)
    {
        if (const auto it = lists.find(n); it != lists.end())
            return it->second;
        const QString icons = pf.nativeOf(gsCC2IconDir);
        QByteArray text;
        for (int i = 0; i < n; ++i) {
            const QByteArray number = QByteArray::number(i);
            QByteArray bitmap;
            if (i % 10 == 0) {
                bitmap = library.at((i / 10) % library.size()).toLatin1();
            } else {
                const QByteArray name = "Pic" + QByteArray::number(n) + "_" + number.rightJustified(6, '0');
                // Straight to the native folder: this many writes through the Windows-path
                // layer would spend minutes keeping its folder cache fresh.
                const QByteArray to = QFile::encodeName(icons + u'/' + QString::fromLatin1(name)) + ".bmp";
                if (::link(QFile::encodeName(distinct(i % kDistinct)).constData(), to.constData()) != 0
                    && errno != EEXIST)
                    qFatal("cannot link %s", to.constData());
                bitmap = "#Icons\\" + name + ".bmp";
            }
            text += "_" + bitmap + ":[Picture " + number + "]{|CMENU System\\Draw.mnc;}CMD" + number + ";\r\n";
        }
        const QString file = QStringLiteral("C:\\Quorvane\\Pools\\bench%1.pool").arg(n);
        pf.writeFile(file, text);
        plat::invalidateDirCache();
        return lists[n] = file;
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
    QString sFile = h.list(n);
    if (!poolreader::bLoadIconPoolImages(*h.window, 52, sFile) || h.window->view.ImageCount() != n)
        return false;
    const QPixmap shot = h.window->view.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
    return !shot.isNull() && h.prompts.boxes.isEmpty() && h.window->view.DecodedCount() > 0;
}

bool readLines(Host& h, int n)
{
    QFile f(h.pf.nativeOf(h.list(n)));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    int records = 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith('_'))
            ++records;
    return records == n;
}

using qvbench::PlainGrid;

// The files of the pictures ours shows in sight after a read, and their captions.
struct InSight {
    QStringList files;
    QStringList captions;
    int columns = 1;
};

InSight inSight(Host& h)
{
    InSight out;
    ImageView& v = h.window->view;
    out.columns = std::max(v.Columns(), 1);
    for (const qint32 i : v.IndexesInSight()) {
        const QString path = v.sGetImgPath(i);
        if (v.sGetImgTag(i).contains(QLatin1String("DLL:1;")))
            out.files << QStringLiteral(QV_SOURCE_DIR "/demo/resources/bitmaps/") + path + QStringLiteral(".bmp");
        else
            out.files << h.pf.nativeOf(gsCC2IconDir) + u'/' + path.mid(path.lastIndexOf(u'\\') + 1);
        out.captions << v.element(i).caption;
    }
    return out;
}

bool decodeAndPaint(const InSight& sight, PlainGrid& grid)
{
    grid.pictures.clear();
    grid.captions = sight.captions;
    grid.columns = sight.columns;
    int decoded = 0;
    for (const QString& file : sight.files) {
        grid.pictures.emplace_back(file);
        decoded += grid.pictures.back().isNull() ? 0 : 1;
    }
    grid.repaint();
    return decoded == sight.files.size() && decoded > 0;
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
    // One read first, untimed, to learn what the first screen shows.
    if (!readAndShow(h, n)) {
        state.SkipWithError("our read failed");
        return;
    }
    const InSight sight = inSight(h);
    PlainGrid grid;
    grid.resize(h.window->view.hWnd()->size());
    grid.show();
    QCoreApplication::processEvents();
    qvbench::paired(state, [&h, n] { return readAndShow(h, n); },
        {{"decode_paint", [&sight, &grid] { return decodeAndPaint(sight, grid); }},
            {"read", [&h, n] { return readLines(h, n); }}});
    state.counters["in_sight"] = double(sight.files.size());
    if (const auto it = state.counters.find("ours_us"); it != state.counters.end())
        totals()[n] = it->second.value / 1000.0;
    // The checks the reads left running end before the next case.
    h.window->view.ClearAllImages();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_ReadPoolToFirstScreen)
    ->Arg(1000)
    ->Arg(50000)
    ->Arg(500000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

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
    const int n = 50000;
    QString sFile = h.list(n);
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
            {"one_write", [&] {
                 qvbench::mark("pool-save-begin");
                 const bool saved = modFrmMain::SaveCurrentPool(*h.window);
                 qvbench::mark("pool-save-end");
                 return saved;
             }}});
}
BENCHMARK(BM_TypeInAPoolPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

const bool kRatioPrinted = [] {
    qvbench::atExit([] {
        const auto& t = totals();
        if (t.count(1000) && t.count(500000) && t.at(1000) > 0)
            std::printf("pool read to the first screen: 1,000 records %.1f ms, 500,000 records %.1f ms, "
                        "ratio %.2f for 500x the records (flat: near 1)\n",
                t.at(1000), t.at(500000), t.at(500000) / t.at(1000));
    });
    return true;
}();

}  // namespace
