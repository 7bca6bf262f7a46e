// The script scan over generated host trees at two sizes, timed in the same run against an
// in-process floor: a readdir walk of the tree that keeps the ".scr" names, the least any
// scan has to do. Ours lists the tree through the platform layer (Windows-form paths,
// names matched without regard to case, folder links skipped) and makes the list rows:
// names, "#" paths and the check against the names already listed.
//
// The host of size 1 has 2,000 folders (100 below the host folder, 20 below each of those)
// holding 2,000 scripts and 18,000 other files, a tenth of the script names repeated in
// another folder; size 10 has ten times as many of each. The counters are per 1,000 files.
#include "bench/benchmain.h"
#include "bench/readdirwalk.h"

#include "commands/core/ScriptScan.h"

#include "services/core/globals.h"

#include "platform/winpath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

#include <map>
#include <memory>
#include <string>

namespace {

struct Tree {
    QTemporaryDir dir;
    QString prefix = dir.path();
    QString hostNative = prefix + QStringLiteral("/drive_c/CC2");
    int scripts = 0;
    int others = 0;

    explicit Tree(int size)
    {
        QDir().mkpath(prefix + QStringLiteral("/dosdevices"));
        QDir().mkpath(prefix + QStringLiteral("/drive_c"));
        QFile::link(QStringLiteral("../drive_c"), prefix + QStringLiteral("/dosdevices/c:"));
        int n = 0;
        for (int top = 0; top < 100 * size; ++top) {
            for (int sub = 0; sub < 20; ++sub) {
                const QString folder = hostNative + QStringLiteral("/Top%1/Sub%2").arg(top).arg(sub);
                QDir().mkpath(folder);
                for (int f = 0; f < 10; ++f, ++n) {
                    const bool script = f == 0;
                    // A tenth of the scripts share a name with one in another folder.
                    const int k = scripts;
                    const QString name = script ? QStringLiteral("Script%1.scr").arg(k % 10 == 5 ? k - 5 : k)
                                                : QStringLiteral("data%1.txt").arg(n);
                    QFile file(folder + QLatin1Char('/') + name);
                    file.open(QIODevice::WriteOnly);
                    (script ? scripts : others)++;
                }
            }
        }
    }
    int files() const { return scripts + others; }
    void activate() const
    {
        plat::setWinePrefix(prefix);
        gsCC2Path = QStringLiteral("C:\\CC2");
        plat::invalidateDirCache();
    }
};

Tree& tree(int size)
{
    static std::map<int, std::unique_ptr<Tree>> trees;
    auto& t = trees[size];
    if (!t)
        t = std::make_unique<Tree>(size);
    t->activate();
    return *t;
}

void walk(const std::string& root, std::vector<std::string>& found)
{
    qvbench::readdirWalk(root, [&](const std::string& folder, int, const char* n) {
        const size_t len = std::strlen(n);
        if (len > 4 && std::strcmp(n + len - 4, ".scr") == 0)
            found.push_back(folder + '/' + n);
    });
}

void BM_ScriptScan(benchmark::State& state)
{
    const Tree& t = tree(int(state.range(0)));
    int rows = 0;
    qvbench::paired(
        state,
        [&t, &rows] {
            const QStringList files = scriptscan::listScripts(gsCC2Path, QStringLiteral("bench"));
            QSet<QString> names;
            const QString host = gsCC2Path + QLatin1Char('\\');
            rows = int(scriptscan::newRows(files, names, QStringLiteral("Scripts"), [&host](const QString& p) {
                return p.startsWith(host, Qt::CaseInsensitive) ? QLatin1Char('#') + p.mid(host.size()) : p;
            }).size());
            return files.size() == t.scripts;
        },
        {{"readdir",
            [&t] {
                std::vector<std::string> found;
                walk(QFile::encodeName(t.hostNative).toStdString(), found);
                return int(found.size()) == t.scripts;
            }}},
        t.files() / 1000.0);
    state.counters["files"] = t.files();
    state.counters["scripts"] = t.scripts;
    state.counters["rows"] = rows;
}

BENCHMARK(BM_ScriptScan)->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
