// Listing with CFiles and cDir against the same listing done in the same run by an
// in-process readdir walk (the floor), by QDirIterator and by `find <dir> -type f`: a
// folder of 20,000 files, a tree of 50,000 files in 500 folders and one of 500,000 files in
// 5,000 folders.
//
// Neither readdir, find -type f nor a CFiles listing reads a file's details (the folder
// tells which names are files) until a size, date or attribute is asked for. The
// "WithDetails" runs read every file's size as well, against a readdir walk that reads
// every file's details with fstatat. The counters are per 1,000 files.
#include "bench/benchmain.h"
#include "bench/readdirwalk.h"

#include "files/CFiles.h"
#include "files/cDir.h"

#include "platform/winpath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Tree {
    QTemporaryDir dir;
    QString native;
    int files = 0;
    // areas x sets folders of perFolder files, two levels below the root; with no sets,
    // the files are in the root itself.
    Tree(int areas, int sets, int perFolder)
    {
        // No dosdevices: only Z: (the root) is mapped.
        plat::setWinePrefix(dir.path() + QStringLiteral("/prefix"));
        native = dir.path() + QStringLiteral("/Tree");
        for (int a = 0; a < areas; ++a) {
            for (int b = 0; b < std::max(sets, 1); ++b) {
                const QString leaf = sets == 0 ? native : native + QStringLiteral("/Area%1/Set%2").arg(a).arg(b);
                QDir().mkpath(leaf);
                const QByteArray base = QFile::encodeName(leaf) + "/Pic";
                for (int i = 0; i < perFolder; ++i) {
                    // Empty files: the listing reads names and details, never contents.
                    const int fd = ::open(QByteArray(base + QByteArray::number(i) + ".bmp").constData(),
                        O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                    if (fd >= 0)
                        ::close(fd);
                }
                files += perFolder;
            }
        }
        plat::invalidateDirCache();
    }
};

Tree& flat20k()
{
    static Tree t(1, 0, 20000);
    return t;
}
Tree& tree50k()
{
    static Tree t(50, 10, 100);
    return t;
}
Tree& tree500k()
{
    static Tree t(500, 10, 100);
    return t;
}

// The floor: every file below the folder, as "folder/name", read with readdir alone;
// with details, every file's stat read too.
void readdirWalk(const std::string& root, std::vector<std::string>& out, bool details, qint64& bytes)
{
    qvbench::readdirWalk(root, [&](const std::string& folder, int fd, const char* n) {
        if (details) {
            struct stat st {
            };
            if (::fstatat(fd, n, &st, 0) == 0)
                bytes += st.st_size;
        }
        out.push_back(folder + '/' + n);
    });
}

qvbench::Peer readdirPeer(const Tree& t, bool details)
{
    return {details ? "readdir_stat" : "readdir", [&t, details] {
                std::vector<std::string> names;
                qint64 bytes = 0;
                readdirWalk(QFile::encodeName(t.native).toStdString(), names, details, bytes);
                benchmark::DoNotOptimize(bytes);
                return int(names.size()) == t.files;
            }};
}

qvbench::Peer qdirIteratorPeer(const Tree& t)
{
    return {"qdiriterator", [&t] {
                int n = 0;
                QDirIterator it(t.native, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    it.next();
                    ++n;
                }
                return n == t.files;
            }};
}

qvbench::Peer findPeer(const Tree& t)
{
    return {"find",
        [&t] {
            QProcess p;
            p.start(QStringLiteral("find"), {t.native, QStringLiteral("-type"), QStringLiteral("f")});
            p.waitForFinished(-1);
            return int(p.readAllStandardOutput().count('\n')) == t.files;
        },
        true};
}

template <class Lister> bool listWith(const Tree& t, bool recurse, bool readDetails)
{
    Lister l;
    l.setSearchDir(plat::toWindows(t.native));
    l.setRecurse(recurse);
    l.Refresh();
    if constexpr (std::is_same_v<Lister, CFiles>) {
        if (readDetails) {
            qint64 bytes = 0;
            for (qint32 i = 0; i < l.Count(); ++i)
                bytes += l.Length(i);
            benchmark::DoNotOptimize(bytes);
        }
    }
    return l.Count() == t.files;
}

void BM_CFilesFolder20k(benchmark::State& state)
{
    const Tree& t = flat20k();
    qvbench::paired(
        state, [&t] { return listWith<CFiles>(t, false, false); },
        {readdirPeer(t, false), qdirIteratorPeer(t), findPeer(t)}, t.files / 1000.0);
}
void BM_CFilesTree50k(benchmark::State& state)
{
    const Tree& t = tree50k();
    qvbench::paired(
        state, [&t] { return listWith<CFiles>(t, true, false); },
        {readdirPeer(t, false), qdirIteratorPeer(t), findPeer(t)}, t.files / 1000.0);
}
void BM_CFilesTreeWithDetails50k(benchmark::State& state)
{
    const Tree& t = tree50k();
    qvbench::paired(
        state, [&t] { return listWith<CFiles>(t, true, true); }, {readdirPeer(t, true)}, t.files / 1000.0);
}
void BM_cDirTree50k(benchmark::State& state)
{
    const Tree& t = tree50k();
    qvbench::paired(
        state, [&t] { return listWith<cDir>(t, true, false); }, {readdirPeer(t, false)}, t.files / 1000.0);
}
// Ten times the tree: the time per 1,000 files must stay that of the smaller tree.
void BM_CFilesTree500k(benchmark::State& state)
{
    const Tree& t = tree500k();
    qvbench::paired(
        state, [&t] { return listWith<CFiles>(t, true, false); }, {readdirPeer(t, false)}, t.files / 1000.0);
}

BENCHMARK(BM_CFilesFolder20k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_CFilesTree50k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_CFilesTreeWithDetails50k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_cDirTree50k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_CFilesTree500k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
