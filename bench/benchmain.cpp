/*
 * Supplies the one main() every benchmark program shares and the paired timing of our run against
 * its peers. main() puts Qt on the offscreen platform unless one is set, builds the QApplication,
 * runs the registered benchmarks, then calls the atExit hooks newest first while the application
 * still exists. paired() times each run from gClock, which startTimingHere() sets before every run
 * and a run may reset to drop its own setup. It keeps elapsed and thread processor seconds per
 * runner and reports their medians as counters.
 */
#include "bench/benchmain.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>

#include <time.h>
#include <unistd.h>

namespace qvbench {
namespace {

// A function-local static, so the list exists at the first atExit() call, whenever that comes.
std::vector<std::function<void()>>& hooks()
{
    static std::vector<std::function<void()>> all;
    return all;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

// Processor time of the calling thread only; work in other threads or processes adds nothing.
double threadSeconds()
{
    struct timespec t {
    };
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Where the running item's timed part began; startTimingHere() moves it.
struct Clock {
    std::chrono::steady_clock::time_point start;
    double cpuStart = 0;
} gClock;

}  // namespace

void startTimingHere()
{
    gClock.cpuStart = threadSeconds();
    gClock.start = std::chrono::steady_clock::now();
}

void mark(const char* what)
{
    // The environment is read once, at the first mark.
    static const bool on = qEnvironmentVariableIsSet("QV_BENCH_MARKS");
    if (on)
        ::access((std::string("/qv-bench-mark/") + what).c_str(), F_OK);
}

void atExit(std::function<void()> hook) { hooks().push_back(std::move(hook)); }

void paired(
    benchmark::State& state, const std::function<bool()>& ours, const std::vector<Peer>& peers, double itemsPerRun)
{
    const size_t n = peers.size() + 1;
    std::vector<std::vector<double>> seconds(n);
    std::vector<std::vector<double>> cpu(n);
    size_t turn = 0;
    for (auto _ : state) {
        double mine = 0;
        for (size_t k = 0; k < n; ++k) {
            // The start rotates: with two peers (n = 3), turn 0 runs 0,1,2, turn 1 runs 1,2,0,
            // turn 2 runs 2,0,1.
            const size_t who = (turn + k) % n;
            startTimingHere();
            const bool same = who == 0 ? ours() : peers[who - 1].run();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - gClock.start).count();
            cpu[who].push_back(threadSeconds() - gClock.cpuStart);
            // One failed or disagreeing run ends the whole benchmark; its elapsed time is never
            // kept.
            if (!same) {
                state.SkipWithError(who == 0 ? "our run failed" : (peers[who - 1].name + " disagrees").c_str());
                return;
            }
            seconds[who].push_back(s);
            if (who == 0)
                mine = s;
        }
        ++turn;
        // Only our time counts as the iteration's; peers appear only in the counters.
        state.SetIterationTime(mine);
    }
    const double ourMedian = median(seconds[0]);
    const double ourCpu = median(cpu[0]);
    // E.g. a median of 0.002 s with itemsPerRun 1000 gives 2 us.
    state.counters["ours_us"] = ourMedian / itemsPerRun * 1e6;
    for (size_t p = 0; p < peers.size(); ++p) {
        const double theirs = median(seconds[p + 1]);
        state.counters[peers[p].name + "_us"] = theirs / itemsPerRun * 1e6;
        state.counters["x_" + peers[p].name] = theirs > 0 ? ourMedian / theirs : 0;
        const double theirCpu = median(cpu[p + 1]);
        // A peer in another process spends little of this thread's time, so its processor ratio
        // would mean nothing.
        if (!peers[p].otherProcess && theirCpu > 0)
            state.counters["x_" + peers[p].name + "_cpu"] = ourCpu / theirCpu;
    }
}

}  // namespace qvbench

int main(int argc, char** argv)
{
    // The widget benchmarks paint offscreen; nothing here needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (auto it = qvbench::hooks().rbegin(); it != qvbench::hooks().rend(); ++it)
        (*it)();
    qvbench::hooks().clear();
    benchmark::Shutdown();
    return 0;
}

QByteArray qvbench::numberedBmp(int n)
{
    QImage img(16, 16, QImage::Format_RGB32);
    // Hue steps 37 degrees per n, wrapping at 360: n = 10 gives hue 10, next to n = 1's 37, but
    // their digits 0 and 1 differ.
    img.fill(QColor::fromHsv((n * 37) % 360, 200, 220));
    QPainter p(&img);
    p.drawText(img.rect(), Qt::AlignCenter, QString::number(n % 10));
    p.end();
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return bytes;
}
