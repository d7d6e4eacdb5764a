#include "engine/store/PowerCutRun.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The smoke form of tools/power-cut: every cut leaves a sound store holding at least the last
// commit that returned, and nothing older than the flush delay is lost.
TEST(PowerCutTest, SyncedCommitsSurviveEveryCut) {
    for (const bool partial : {false, true}) {
        SCOPED_TRACE(partial ? "part of the cache written back" : "the whole cache lost");
        PowerCutRun::Options o;
        o.rounds = 120;
        o.seed = partial ? 7 : 8;
        o.keepSomeUnsynced = partial;
        const auto r = PowerCutRun::Run(o);
        EXPECT_GE(r.cuts, 60);
        EXPECT_EQ(r.corrupt, 0) << r.firstProblem;
        EXPECT_EQ(r.lostAcknowledged, 0) << r.firstProblem;
        EXPECT_EQ(r.inconsistent, 0) << r.firstProblem;
        EXPECT_LE(r.worstLossMs, 250.0);
        EXPECT_GT(r.worstLossMs, 0.0);
    }
}

// The run can tell a loss: without a sync per commit a cut takes back commits that returned.
TEST(PowerCutTest, UnsyncedCommitsAreSeenLost) {
    PowerCutRun::Options o;
    o.rounds = 120;
    o.sync = DatabaseFile::Sync::Normal;
    o.keepSomeUnsynced = false;
    const auto r = PowerCutRun::Run(o);
    EXPECT_EQ(r.corrupt, 0) << r.firstProblem;
    EXPECT_GT(r.lostAcknowledged, 0);
    EXPECT_GT(r.worstLossMs, 250.0);
}

}  // namespace
}  // namespace engine
