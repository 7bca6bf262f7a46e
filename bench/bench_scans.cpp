// The picture scan and the command scan over generated hosts at three sizes, timed in the
// same process run, paired iteration by iteration, against an in-process floor: a readdir
// walk of the host that also reads every menu and macro file whole, which is the least any
// scan has to do; and against a peer run as a process, `find <host> -type f`, which lists
// the same files and reads none.
//
// The host of size 1 has 20,000 bitmaps in its icon folder and 200 menu and macro files
// (150 menu files of 60 button lines and 60 menu lines, 50 macro files of 20 macros); the
// hosts of size 4 and 10 have 4 and 10 times as many of each. As in real hosts, the menu
// files repeat one another: each button label turns up in about 30 files (with one of
// several commands), and the pictures come from the whole icon folder. The labels, the commands, the menu items and the macros
// grow with the host, so a bigger host gives a longer command list (about as many lines per
// file of the host at every size) and the merge of the scan meets every line it holds.
//
// The scans do more than list: the picture scan reads every menu file twice at most and
// writes a list of about as many lines as there are bitmaps; the command scan reads every
// menu and macro file (the host main menu file and the macro file of the host twice) and
// writes its list. The counters are per 1,000 files of the host.
#include "bench/benchmain.h"
#include "bench/hostglobals.h"
#include "bench/readdirwalk.h"

#include "files/modFrmMainScans.h"

#include "services/core/appinfo.h"
#include "services/core/globals.h"
#include "services/modPrompt.h"

#include "platform/fileops.h"
#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kBitmaps = 20000;
constexpr int kMenus = 150;
constexpr int kMacros = 50;
// What the buttons of the menu files of the host of size 1 draw on, so that a button turns
// up in file after file; bigger hosts have as many times more.
constexpr int kLabels = 300;
constexpr int kCommands = 400;
// The menu items and macros of the host of size 1 repeat as often; bigger hosts have as
// many times more of them too.
constexpr int kItemSets = 7;
constexpr int kSubSets = 23;
constexpr int kMacroSets = 40;

void write(const QString& native, const QByteArray& bytes)
{
    QFile f(native);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

QByteArray menuFile(int m, int bitmaps, int size)
{
    QByteArray text = "#GENERATED MENU FILE:\r\n";
    for (int b = 0; b < 60; ++b) {
        const int pic = (m * 131 + b * 17) % bitmaps;
        const int label = (m * 7 + b * 13) % (kLabels * size);
        const int command = (m * 11 + b * 29) % (kCommands * size);
        text += QStringLiteral("#%1,#Icons\\Pic%2.bmp:[Button %3]{|CMENU System\\Draw.mnc;}CMD%4;\r\n")
                    .arg(b)
                    .arg(pic, 6, 10, QLatin1Char('0'))
                    .arg(label)
                    .arg(command)
                    .toLatin1();
    }
    for (int menu = 0; menu < 4; ++menu) {
        text += QStringLiteral("&Menu %1:\r\n").arg(menu).toLatin1();
        for (int i = 0; i < 10; ++i)
            text += QStringLiteral("&Item %1...^I: ITEM%1_%2;\r\n").arg(i).arg(m % (kItemSets * size)).toLatin1();
        text += "Sub>:\r\n";
        for (int i = 0; i < 5; ++i)
            text += QStringLiteral(" Sub &Item %1: SUB%1_%2;\r\n").arg(i).arg(m % (kSubSets * size)).toLatin1();
    }
    return text;
}

QByteArray macroFile(int m, int size)
{
    QByteArray text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("MACRO M%1_%2\r\nLAYER L%1\r\nBOX\r\nENDM\r\n")
                    .arg(m % (kMacroSets * size))
                    .arg(i)
                    .toLatin1();
    return text;
}

struct Host {
    QTemporaryDir dir;
    QString prefix;
    QString hostNative;
    int size;
    int bitmaps;
    int menus;
    int macros;

    explicit Host(int size_) : size(size_), bitmaps(kBitmaps * size_), menus(kMenus * size_), macros(kMacros * size_)
    {
        prefix = dir.path() + QStringLiteral("/prefix");
        const QString driveC = prefix + QStringLiteral("/drive_c");
        QDir().mkpath(prefix + QStringLiteral("/dosdevices"));
        QDir().mkpath(driveC);
        QFile::link(QStringLiteral("../drive_c"), prefix + QStringLiteral("/dosdevices/c:"));

        const QString program = driveC + QStringLiteral("/Quorvane");
        for (const char* sub : {"Pools", "Sets", "Cmd"})
            QDir().mkpath(program + QLatin1Char('/') + QLatin1String(sub));
        write(program + QStringLiteral("/Quorvane.ini"),
            "[MAIN]\r\nRunMaintenance1_0_6=False\r\n[APPS]\r\nIconPoolCC2=fcw32.mnu\r\n"
            "[PICS]\r\nAllPics=AllPics.Lst\r\nFcwPics=Lang.Lst\r\n"
            "[POOLS]\r\nCustomPoolDirDefault=Pools\r\nCustomPoolDir=Pools\r\nDLLPool=Lang.Lst\r\n"
            "[SETS]\r\nCustomSetDirDefault=Sets\r\n[CMDBLDR]\r\nCmdDir=Cmd\r\nMasterCommandFile=commands.qvn\r\n");

        hostNative = driveC + QStringLiteral("/CC2");
        QDir().mkpath(hostNative + QStringLiteral("/Icons"));
        for (int i = 0; i < bitmaps; ++i)
            write(hostNative + QStringLiteral("/Icons/Pic%1.bmp").arg(i, 6, 10, QLatin1Char('0')), "BM");
        for (int m = 0; m < menus; ++m)
            write(hostNative + (m == 0 ? QStringLiteral("/fcw32.mnu") : QStringLiteral("/menu%1.mnu").arg(m)),
                menuFile(m, bitmaps, size));
        for (int m = 0; m < macros; ++m)
            write(hostNative + (m == 0 ? QStringLiteral("/fcw32.mac") : QStringLiteral("/macro%1.mac").arg(m)),
                macroFile(m, size));
    }

    int files() const { return bitmaps + menus + macros; }

    // This host becomes the one the program works on.
    void activate() const
    {
        qvbench::useHost(prefix);
        gsCC2Version = QStringLiteral("6.038");
    }

    // The lists of the last run go, so every run starts from the same host; what the
    // resolver knows goes too, as it would between two scans the user starts.
    void reset() const
    {
        for (const char* list :
            {"Pools/AllPics.Lst", "Pools/AllPics.Lst.bak", "Cmd/commands.qvn", "Cmd/commands.qvn.bak"})
            QFile::remove(prefix + QStringLiteral("/drive_c/Quorvane/") + QLatin1String(list));
        plat::invalidateDirCache();
    }

    int listLines(const char* list) const
    {
        QFile f(prefix + QStringLiteral("/drive_c/Quorvane/") + QLatin1String(list));
        f.open(QIODevice::ReadOnly);
        return int(f.readAll().count('\n'));
    }
};

Host& host(int size)
{
    static std::map<int, std::unique_ptr<Host>> hosts;
    auto& h = hosts[size];
    if (!h)
        h = std::make_unique<Host>(size);
    h->activate();
    return *h;
}

// The floor: every file of the host listed with readdir, and every menu and macro file
// read whole.
void walkAndRead(const std::string& root, int& files, qint64& bytes)
{
    qvbench::readdirWalk(root, [&](const std::string& folder, int, const char* n) {
        ++files;
        const size_t len = std::strlen(n);
        if (len > 4 && (std::strcmp(n + len - 4, ".mnu") == 0 || std::strcmp(n + len - 4, ".mac") == 0)) {
            QFile f(QFile::decodeName((folder + '/' + n).c_str()));
            if (f.open(QIODevice::ReadOnly))
                bytes += f.readAll().size();
        }
    });
}

qvbench::Peer readdirAndRead(const Host& h)
{
    return {"readdir_read", [&h] {
                int files = 0;
                qint64 bytes = 0;
                walkAndRead(QFile::encodeName(h.hostNative).toStdString(), files, bytes);
                benchmark::DoNotOptimize(bytes);
                return files == h.files();
            }};
}

qvbench::Peer findPeer(const Host& h)
{
    return {"find",
        [&h] {
            QProcess p;
            p.start(QStringLiteral("find"), {h.hostNative, QStringLiteral("-type"), QStringLiteral("f")});
            p.waitForFinished(-1);
            return int(p.readAllStandardOutput().count('\n')) == h.files();
        },
        true};
}

template <class Scan> void scan(benchmark::State& state, Scan run, const char* list, bool pictures)
{
    const Host& h = host(int(state.range(0)));
    // The commands grow with the host: its list at least a tenth as long as its buttons.
    const int expectedAtLeast = pictures ? h.bitmaps : h.menus * 60 / 10;
    qvbench::paired(
        state,
        [&h, run, list, expectedAtLeast] {
            h.reset();
            return run() && h.listLines(list) >= expectedAtLeast;
        },
        {readdirAndRead(h), findPeer(h)}, h.files() / 1000.0);
    state.counters["lines"] = h.listLines(list);
    state.counters["files"] = h.files();
}

void BM_PictureScan(benchmark::State& state)
{
    scan(
        state, [] { return modFrmMain::bScanAllPics(); }, "Pools/AllPics.Lst", true);
}

void BM_CommandScan(benchmark::State& state)
{
    scan(
        state, [] { return modFrmMain::bScanForCommands(2); }, "Cmd/commands.qvn", false);
}

BENCHMARK(BM_PictureScan)->Arg(1)->Arg(4)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CommandScan)->Arg(1)->Arg(4)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
