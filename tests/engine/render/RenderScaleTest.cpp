#include <gtest/gtest.h>

#include "engine/render/RenderScale.h"

using engine::RenderScale;

namespace {
void Frames(RenderScale& s, size_t n, double seconds) {
    for (size_t i = 0; i < n; ++i) s.NoteFrame(seconds);
}
}  // namespace

// A fixed scale never moves and is kept within 0.25..1.
TEST(RenderScale, AFixedScaleStaysPut) {
    struct Case {
        float asked, kept;
    };
    for (const Case c : {Case{0.5f, 0.5f}, Case{2, 1}, Case{0.1f, 0.25f}, Case{-1, 0.25f}}) {
        RenderScale s;
        s.SetFixed(c.asked);
        Frames(s, 100, 1.0);
        EXPECT_FLOAT_EQ(s.Value(), c.kept) << c.asked;
    }
}

// Over budget, the automatic scale drops by what the frame needs (cost goes with the scale's
// square) but never below its lower bound; with room it climbs back a step per window, up to
// its upper bound; in between it holds still; one slow frame in a window changes nothing.
TEST(RenderScale, TheAutomaticScaleHoldsFramesUnderBudgetBetweenItsBounds) {
    RenderScale s;
    s.SetAutomatic(0.5f, 1, 0.008);
    EXPECT_FLOAT_EQ(s.Value(), 1);
    Frames(s, RenderScale::kWindow - 1, 0.010);
    EXPECT_FLOAT_EQ(s.Value(), 1) << "judged after a full window only";
    s.NoteFrame(0.010);
    EXPECT_NEAR(s.Value(), 0.8f, 1e-6) << "sqrt(0.9 * 8 / 10) = 0.85, on the step below";
    Frames(s, RenderScale::kWindow, 0.040);
    EXPECT_NEAR(s.Value(), 0.6f, 1e-6) << "far over budget: four steps at most";
    Frames(s, RenderScale::kWindow, 0.0070);
    EXPECT_NEAR(s.Value(), 0.6f, 1e-6) << "under budget with no room: holds";
    Frames(s, RenderScale::kWindow * 5, 0.040);
    EXPECT_FLOAT_EQ(s.Value(), 0.5f) << "the lower bound";

    for (int i = 0; i < 20; ++i) {
        Frames(s, RenderScale::kWindow - 1, 0.003);
        s.NoteFrame(i == 3 ? 0.050 : 0.003);  // a stray slow frame
    }
    EXPECT_FLOAT_EQ(s.Value(), 1) << "back up to the upper bound, a step at a time";

    RenderScale swapped;
    swapped.SetAutomatic(0.9f, 0.6f, 0.008);
    Frames(swapped, RenderScale::kWindow * 20, 1.0);
    EXPECT_NEAR(swapped.Value(), 0.6f, 1e-6);
}
