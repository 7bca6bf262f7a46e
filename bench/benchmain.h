#pragma once

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

// What every benchmark program shares: one main() (an offscreen QApplication around Google
// Benchmark) and the timing of our code against its floors in the same run.
namespace qvbench {

// Runs after every benchmark, while the application object still exists (views to drop,
// figures to print). Hooks run last registered first.
void atExit(std::function<void()> hook);

// A floor or peer: the same work done by something else. False means it gave a result
// other than ours, which makes the comparison void.
struct Peer {
    std::string name;
    std::function<bool()> run;
    // Work done in another process, whose processor time this one cannot see.
    bool otherProcess = false;
};

// Our run and every peer's run, once each per iteration, the order rotating from one
// iteration to the next so that a change of load falls on all of them alike. The
// benchmark's time is ours (register it with UseManualTime()); the counters give each
// one's median per item in microseconds ("ours_us", "<peer>_us") and the ratio of our
// median to each peer's ("x_<peer>"). itemsPerRun divides the medians (a run of 1,000
// lookups gives the time of one). Beside the elapsed time, the processor time of the
// thread is compared too ("x_<peer>_cpu", in-process peers only): on a machine shared with
// other work, waiting for a processor stretches elapsed times but not that.
void paired(
    benchmark::State& state, const std::function<bool()>& ours, const std::vector<Peer>& peers, double itemsPerRun = 1);

// For a run whose item is only its last part (a program started and waited for until it
// is ready, then ended): the run calls this where the item begins, and what it did before
// counts for nobody.
void startTimingHere();

// With QV_BENCH_MARKS set, a failing access() of "/qv-bench-mark/<what>", so that a system
// call trace (strace -f -o) can be cut to the calls between two marks; otherwise nothing.
void mark(const char* what);

// A small BMP file of picture n: 16 x 16 pixels, its colour and digit from n, so that
// neighbouring pictures differ.
QByteArray numberedBmp(int n);

}  // namespace qvbench
