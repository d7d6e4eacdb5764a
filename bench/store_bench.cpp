// The settings store under a per-frame float write, on a simulated 60 fps clock: the figure
// that matters is how many SQLite transactions a second of play costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace {

using namespace std::chrono;

constexpr auto kFrame = duration_cast<steady_clock::duration>(duration<double>(1.0 / 60.0));

// A data folder of its own, removed afterwards.
struct BenchDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tw-store-bench-" + std::to_string(::getpid()));
    BenchDir() { std::filesystem::remove_all(path); }
    ~BenchDir() { std::filesystem::remove_all(path); }
};

// Each iteration is one frame: the clock moves on by 1/60 s (no sleeping), the game writes
// the key, the frame loop ticks the store.
void RunFrames(benchmark::State& state, bool changing) {
    engine::Log::SetEcho(false);
    BenchDir dir;
    steady_clock::time_point now{};
    engine::Store store(dir.path, [&now] { return now; });
    // The key exists before play starts, as it does once a player has run the game once.
    store.SetFloat("music_volume", 0.5f);
    store.Flush();
    const auto before = store.TransactionsCommitted();
    long frame = 0;
    for (auto _ : state) {
        now += kFrame;
        ++frame;
        store.SetFloat("music_volume", changing ? static_cast<float>(frame) * 0.001f : 0.5f);
        store.Tick();
    }
    const double seconds = static_cast<double>(frame) / 60.0;
    state.counters["simulated_s"] = seconds;
    const auto transactions = static_cast<double>(store.TransactionsCommitted() - before);
    state.counters["transactions"] = transactions;
    state.counters["transactions_per_s"] = transactions / seconds;
}

// Target: 0 transactions a second (an unchanged write marks nothing).
void BM_SameValueEveryFrame(benchmark::State& state) { RunFrames(state, false); }
// Target: at most 4 transactions a second (one flush per 250 ms of clock).
void BM_ChangingValueEveryFrame(benchmark::State& state) { RunFrames(state, true); }

// Ten simulated minutes, so the per-second figure rests on thousands of flush periods.
BENCHMARK(BM_SameValueEveryFrame)->Iterations(60 * 600);
BENCHMARK(BM_ChangingValueEveryFrame)->Iterations(60 * 600);

}  // namespace

BENCHMARK_MAIN();
