#include <gtest/gtest.h>

#include "engine/platform/IdleMemoryPlan.h"

using engine::IdleMemoryPlan;
using Action = IdleMemoryPlan::Action;

namespace {

constexpr double kFrame = 1.0 / 60;

// Frames on a clock the test owns; a release the plan asks for now is done at once.
struct Frames {
    IdleMemoryPlan plan;
    double now = 10;
    int releases = 0;
    int64_t resident = 100 << 20;
    Action Run(bool switched = false, int64_t growth = 0, bool compiled = false) {
        now += kFrame;
        const Action a = plan.AfterFrame(now, switched, growth, resident, compiled);
        if (a == Action::ReleaseNow) {
            plan.Released(now, resident);
            ++releases;
        }
        return a;
    }
    // Runs quiet frames until the plan asks for something; how many it took.
    int UntilAsked(int most, int64_t growth = 0) {
        for (int i = 1; i <= most; ++i)
            if (Run(false, growth) != Action::None) return i;
        return -1;
    }
};

}  // namespace

// A scene going live hands memory back at once; once it has drawn a run of frames that built
// nothing, again, in the next spare time or at the short deadline.
TEST(IdleMemoryPlanTest, ASceneReleasesWhenLiveAndAgainOnceItsVariantsAreBuilt) {
    Frames f;
    f.UntilAsked(1000);  // the first scene settles
    f.plan.Released(f.now, f.resident);
    const int before = f.releases;
    EXPECT_EQ(f.Run(true, 30 << 20), Action::ReleaseNow);
    EXPECT_EQ(f.releases, before + 1);
    EXPECT_TRUE(f.plan.Settling());
    // Building frames: the compiler's code coming back, a program compiled; each restarts the count.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f.Run(false, 8 << 20), Action::None);
    EXPECT_EQ(f.Run(false, 0, true), Action::None);
    EXPECT_EQ(f.UntilAsked(100), IdleMemoryPlan::kSettledFrames);
    EXPECT_FALSE(f.plan.Settling());
    EXPECT_FALSE(f.plan.HeapToo());  // the code alone: the heap is the period's
    EXPECT_TRUE(f.plan.Spare(IdleMemoryPlan::kSpareSeconds));
    EXPECT_FALSE(f.plan.Spare(IdleMemoryPlan::kSpareSeconds / 2));
    // No spare time: the release comes at its deadline, and then nothing until the period.
    const int releases = f.releases;
    int frames = 0;
    while (f.releases == releases) {
        f.Run();
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, IdleMemoryPlan::kSettledWaitSeconds, 2 * kFrame);
    EXPECT_EQ(f.UntilAsked(60), -1);
}

// Frames whose libraries' resident pages grow restart the settling count; anonymous growth (the
// heap faulting back after a trim) is not seen at all, so it cannot keep a scene from settling.
TEST(IdleMemoryPlanTest, CodeComingBackDelaysSettling) {
    struct Case {
        int64_t growth;
        bool settles;
    } cases[] = {{0, true},
                 {-(20 << 20), true},  // the code handed back
                 {IdleMemoryPlan::kQuietGrowthBytes - 1, true},
                 {IdleMemoryPlan::kQuietGrowthBytes, false},
                 {IdleMemoryPlan::kBuildGrowthBytes, false}};
    for (const Case& c : cases) {
        Frames f;
        f.Run(true);
        const int asked = f.UntilAsked(IdleMemoryPlan::kSettledFrames, c.growth);
        EXPECT_EQ(asked == IdleMemoryPlan::kSettledFrames, c.settles) << c.growth << " bytes a frame";
    }
}

// A settled scene hands back every period, waiting up to a period for spare time; a variant
// built late (the compiler's code coming back) settles the scene again.
TEST(IdleMemoryPlanTest, PeriodicReleaseAndLateBuilds) {
    Frames f;
    f.Run(true);  // the heap's period runs from here
    const int settled = f.UntilAsked(100);
    f.plan.Released(f.now, f.resident);
    const int periodFrames = settled + f.UntilAsked(1000);
    EXPECT_NEAR(periodFrames * kFrame, IdleMemoryPlan::kPeriodSeconds, 2 * kFrame);
    EXPECT_EQ(f.Run(), Action::ReleaseInSpareTime);
    EXPECT_TRUE(f.plan.HeapToo());
    const int releases = f.releases;
    int frames = 1;
    while (f.releases == releases) {
        f.Run();
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, IdleMemoryPlan::kPeriodicWaitSeconds, 3 * kFrame);

    EXPECT_EQ(f.Run(false, IdleMemoryPlan::kBuildGrowthBytes), Action::None);
    EXPECT_TRUE(f.plan.Settling());
    EXPECT_EQ(f.UntilAsked(100), IdleMemoryPlan::kSettledFrames);
}

// A resident set grown by some megabytes since the last release hands the heap back early, in
// spare time; growth short of that waits for the period.
TEST(IdleMemoryPlanTest, AGrownResidentSetHandsTheHeapBackEarly) {
    for (const int64_t grown : {IdleMemoryPlan::kResidentGrowthBytes - 1, IdleMemoryPlan::kResidentGrowthBytes}) {
        Frames f;
        f.Run(true);
        f.UntilAsked(100);
        f.plan.Released(f.now, f.resident);
        f.Run();
        f.resident += grown;
        const int asked = f.UntilAsked(60);
        if (grown < IdleMemoryPlan::kResidentGrowthBytes) {
            EXPECT_EQ(asked, -1) << grown;
        } else {
            EXPECT_EQ(asked, 1);
            EXPECT_TRUE(f.plan.HeapToo());
        }
    }
}
