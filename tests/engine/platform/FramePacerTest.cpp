#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FramePacer.h"

using engine::FramePacer;

namespace {

// Runs frames that each take `work` seconds on a clock the test owns, waiting as the pacer
// says; returns the start times of the frames.
struct Clock {
    explicit Clock(FramePacer& p) : pacer(p) {}
    FramePacer& pacer;
    double now = 100;
    std::vector<double> starts;
    void Frames(int n, double work, bool changed = true) {
        for (int i = 0; i < n; ++i) {
            starts.push_back(now);
            now += work;
            now += pacer.FrameEnded(now, changed);
        }
    }
    double LastGap() const { return starts[starts.size() - 1] - starts[starts.size() - 2]; }
};

}  // namespace

// Fast frames are held to the rate; a late frame starts the next at once, and the ones after
// it are not hurried to catch up.
TEST(FramePacer, HoldsFramesToTheRateWithoutCatchingUp) {
    struct Case {
        double rate;
        double expectedGap;
    };
    for (const Case c : {Case{60, 1.0 / 60}, Case{144, 1.0 / 144}, Case{0, 0.002}}) {
        SCOPED_TRACE(c.rate);
        FramePacer pacer;
        pacer.SetRate(c.rate);
        Clock clock(pacer);
        clock.Frames(10, 0.002);
        for (size_t i = 2; i < clock.starts.size(); ++i)  // the first frame has no start to keep to
            EXPECT_NEAR(clock.starts[i] - clock.starts[i - 1], c.expectedGap, 1e-9);
    }
    FramePacer pacer;
    Clock clock(pacer);
    clock.Frames(2, 0.002);
    clock.Frames(1, 0.050);  // a slow one
    clock.Frames(2, 0.002);
    EXPECT_NEAR(clock.starts[3] - clock.starts[2], 0.050, 1e-9);
    EXPECT_NEAR(clock.LastGap(), 1.0 / 60, 1e-9);
}

// A screen that shows nothing new drops to the idle rate after a while; a change or an event
// brings the full rate back for the very next frame.
TEST(FramePacer, AnUnchangingScreenDrawsAtTheIdleRateUntilItChangesOrIsWoken) {
    FramePacer pacer;
    Clock clock(pacer);
    clock.Frames(1, 0.002);
    clock.Frames(40, 0.002, false);                                   // 0.66 s of an unchanged screen
    EXPECT_NEAR(clock.starts[10] - clock.starts[9], 1.0 / 60, 1e-9);  // not idle before kIdleAfter
    EXPECT_TRUE(pacer.Idle(clock.now));
    EXPECT_NEAR(clock.LastGap(), 1.0 / FramePacer::kIdleRate, 1e-9);

    clock.Frames(2, 0.002, true);
    EXPECT_FALSE(pacer.Idle(clock.now));
    EXPECT_NEAR(clock.LastGap(), 1.0 / 60, 1e-9);

    clock.Frames(40, 0.002, false);
    ASSERT_TRUE(pacer.Idle(clock.now));
    pacer.Wake(clock.now);
    clock.Frames(2, 0.002, false);
    EXPECT_NEAR(clock.LastGap(), 1.0 / 60, 1e-9);
}

// A loop that the display paces (a page's animation frames) is offered a frame every 1/60 s,
// a little early or late: at rest it runs one in six, the idle rate; input wakes every offer.
TEST(FramePacer, OfferedFramesAtRestRunAtTheIdleRateUntilWoken) {
    FramePacer pacer;
    double now = 100;
    int offer = 0;
    auto offerSecond = [&](bool changed) {  // one second of offers; returns how many ran
        int ran = 0;
        for (int i = 0; i < 60; ++i, ++offer) {
            const double at = now + offer / 60.0 + (offer % 2 ? 0.001 : -0.001);
            if (!pacer.Due(at)) continue;
            ++ran;
            pacer.FrameEnded(at + 0.002, changed);
        }
        return ran;
    };
    EXPECT_EQ(offerSecond(true), 60);
    EXPECT_GT(offerSecond(false), 10);  // full rate for kIdleAfter, then the idle rate
    EXPECT_EQ(offerSecond(false), static_cast<int>(FramePacer::kIdleRate));
    pacer.Wake(now + offer / 60.0);
    EXPECT_EQ(offerSecond(false), 30 + 5);  // woken: every offer for kIdleAfter, then idle again
}
