// The power-cut run: N simulated power cuts of the settings store (see PowerCutRun), and what a
// commit costs on this machine's disk with each sync setting. Reports figures; tools/power-cut
// runs it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PowerCutRun.h"
#include "engine/store/Store.h"

namespace {

// Mean time of one flush of a changed value on a real file in `dir`, in milliseconds.
double CommitMillis(const std::string& dir, engine::DatabaseFile::Sync sync) {
    // The store is opened before timing starts, so opening costs nothing in the mean. A failed
    // open returns -1, which main prints as it stands, as -1.00 ms.
    engine::Store store;
    if (!store.Open(dir, {}, sync)) return -1;
    constexpr int kCommits = 200;
    const auto start = std::chrono::steady_clock::now();
    // Every pass stores a different number, so each flush has a change to write. The mean includes
    // the SetFloat call: 400 ms in total gives 2 ms per commit.
    for (int i = 0; i < kCommits; ++i) {
        store.SetFloat("Volume", static_cast<float>(i));
        store.Flush();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kCommits;
}

}  // namespace

int main(int argc, char** argv) {
    engine::PowerCutRun::Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last fails this test, and its leading dash keeps
        // it out of the rounds branch, so it ends at the usage message with status 2.
        if (a == "--seed" && i + 1 < argc) {
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--sync" && i + 1 < argc) {
            const std::string v = argv[++i];
            if (v != "full" && v != "normal") {
                std::fprintf(stderr, "power_cut: --sync takes full or normal\n");
                return 2;
            }
            o.sync = v == "full" ? engine::DatabaseFile::Sync::Full : engine::DatabaseFile::Sync::Normal;
        } else if (a == "--drop-all") {
            // Rounds must parse to a positive number: "0" or a plain word falls through to the
            // usage message.
            o.keepSomeUnsynced = false;
        } else if (a[0] != '-' && std::atoi(a.c_str()) > 0) {
            o.rounds = std::atoi(a.c_str());
        } else {
            std::fprintf(stderr, "usage: power_cut [ROUNDS] [--seed N] [--sync full|normal] [--drop-all]\n");
            return 2;
        }
    }
    engine::Log::SetEcho(false);
    // Rounds whose play ended before the chosen moment make no cut: play on until N cuts.
    engine::PowerCutRun::Report total;
    const int wanted = o.rounds;
    // Each pass asks only for the cuts still owed. With 100 wanted and 90 made by the first pass,
    // the second runs 10 rounds.
    for (std::uint64_t pass = 0; total.cuts < wanted; ++pass) {
        auto step = o;
        step.rounds = wanted - total.cuts;
        // Pass 0 uses the given seed unchanged, and later passes shift it so they don't replay the
        // same rounds.
        step.seed = o.seed + pass * 7919u;
        const auto r = engine::PowerCutRun::Run(step);
        total.cuts += r.cuts;
        total.corrupt += r.corrupt;
        total.lostAcknowledged += r.lostAcknowledged;
        total.inconsistent += r.inconsistent;
        // Counts add up across passes, but the loss is a maximum and the problem text is kept from
        // the first pass that has one.
        total.worstLossMs = std::max(total.worstLossMs, r.worstLossMs);
        if (total.firstProblem.empty()) total.firstProblem = r.firstProblem;
    }
    std::printf(
        "power-cut: %d cuts (sync %s, %s), %d corrupt stores, %d acknowledged commits lost, %d states that match "
        "no commit, worst loss %.0f ms\n",
        total.cuts, o.sync == engine::DatabaseFile::Sync::Full ? "full" : "normal",
        o.keepSomeUnsynced ? "part of the unsynced writes kept" : "every unsynced write dropped", total.corrupt,
        total.lostAcknowledged, total.inconsistent, total.worstLossMs);
    if (!total.firstProblem.empty()) std::printf("power-cut: first problem: %s\n", total.firstProblem.c_str());

    // mkdtemp writes the final name into this array, so it must be writable, and dir points into
    // it. On failure the timing is skipped and the verdict is unaffected.
    char pattern[] = "/tmp/tillwick-powercut-XXXXXX";
    if (char* dir = mkdtemp(pattern)) {
        // Each setting gets its own subdirectory, so the second store doesn't open the first one's
        // data.
        const double full = CommitMillis(std::string(dir) + "/full", engine::DatabaseFile::Sync::Full);
        const double normal = CommitMillis(std::string(dir) + "/normal", engine::DatabaseFile::Sync::Normal);
        std::printf("power-cut: one commit on %s costs %.2f ms with sync full, %.2f ms with sync normal\n", dir, full,
                    normal);
        std::string cleanup = std::string(dir);
        // Files go first, then the subdirectories, then the parent, because a directory can be
        // removed only when empty. Failed removals, such as of a file that was never created, are
        // ignored.
        for (const char* sub : {"/full", "/normal"})
            for (const char* f : {"/settings.db", "/settings.db-wal", "/settings.db-shm"})
                std::remove((cleanup + sub + f).c_str());
        for (const char* sub : {"/full", "/normal"}) std::remove((cleanup + sub).c_str());
        std::remove(dir);
    }
    // Corrupt or inconsistent stores fail the run under either setting. Lost commits and the 250
    // ms limit count only under full sync: three lost commits fail a full run but pass a normal
    // one.
    const bool ok = total.corrupt == 0 && total.inconsistent == 0 &&
                    (o.sync == engine::DatabaseFile::Sync::Normal ||
                     (total.lostAcknowledged == 0 && total.worstLossMs <= 250.0));
    // The whole run is reported as a single test, and the exit status agrees with it.
    std::printf("%d passed, %d failed\n", ok ? 1 : 0, ok ? 0 : 1);
    return ok ? 0 : 1;
}
