#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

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

// Runs whole windows of frames on a device whose frame at scale s costs cost(s) seconds;
// returns how many of those windows were drawn below full scale.
template <typename Cost>
int Windows(RenderScale& s, int windows, Cost cost) {
    int below = 0;
    for (int w = 0; w < windows; ++w) {
        below += s.Value() < 1 ? 1 : 0;
        for (size_t f = 0; f < RenderScale::kWindow; ++f) s.NoteFrame(cost(s.Value()));
    }
    return below;
}

// Over budget, the automatic scale drops by what the frame needs (cost goes with the scale's
// square) but never below its lower bound; with room it climbs back a step per window, up to
// its upper bound; in between it holds still; one slow frame in a window changes nothing.
TEST(RenderScale, TheAutomaticScaleHoldsFramesUnderBudgetBetweenItsBounds) {
    RenderScale s;
    s.SetAutomatic(0.5f, 1, 0.008);
    EXPECT_FLOAT_EQ(s.Value(), 1);
    double perPixels = 0.010;  // a frame's cost at full scale; its pixels are all of it
    auto device = [&](float scale) { return perPixels * scale * scale; };
    Frames(s, RenderScale::kWindow - 1, 0.010);
    EXPECT_FLOAT_EQ(s.Value(), 1) << "judged after a full window only";
    s.NoteFrame(0.010);
    EXPECT_NEAR(s.Value(), 0.8f, 1e-6) << "sqrt(0.9 * 8 / 10) = 0.85, on the step below";
    Windows(s, 1, device);
    EXPECT_NEAR(s.Value(), 0.8f, 1e-6) << "under budget with no room: holds";
    perPixels = 0.060;
    Windows(s, 1, device);
    EXPECT_NEAR(s.Value(), 0.6f, 1e-6) << "far over budget: four steps at most";
    Windows(s, 5, device);
    EXPECT_FLOAT_EQ(s.Value(), 0.5f) << "the lower bound";

    for (int i = 0; i < 20; ++i) {
        Frames(s, RenderScale::kWindow - 1, 0.003);
        s.NoteFrame(i == 3 ? 0.050 : 0.003);  // a stray slow frame
    }
    EXPECT_FLOAT_EQ(s.Value(), 1) << "back up to the upper bound, a step at a time";

    RenderScale swapped;
    swapped.SetAutomatic(0.9f, 0.6f, 0.008);
    Windows(swapped, 20, [](float scale) { return 1.0 * scale * scale; });
    EXPECT_NEAR(swapped.Value(), 0.6f, 1e-6);
}

// Where a smaller 3D pass costs its stretch to the output and more (a software rasteriser,
// every pixel alike), a step down that leaves frames no cheaper is taken back at once and
// tried again ever more rarely, so nearly every frame is drawn sharp; where it helps, the
// scale goes down as before.
TEST(RenderScale, AStepDownThatMakesFramesNoCheaperIsTakenBack) {
    auto stretched = [](float scale) { return scale < 1 ? 0.011 + 0.008 * scale * scale : 0.012; };
    RenderScale s;
    s.SetAutomatic(0.5f, 1, 0.008);
    Windows(s, 1, stretched);
    EXPECT_LT(s.Value(), 1) << "over budget: a step down is tried";
    Windows(s, 1, stretched);
    EXPECT_FLOAT_EQ(s.Value(), 1) << "frames got dearer: back to full scale";
    EXPECT_EQ(Windows(s, RenderScale::kFirstHold, stretched), 0) << "and held there";
    const int below = Windows(s, 3000, stretched);
    EXPECT_GT(below, 0) << "tried again now and then";
    EXPECT_LT(below, 3000 / 100) << "under one window in a hundred";

    // Lowered to its bound while lowering paid, then the scene changes and it no longer does:
    // the upper bound is tried and kept.
    RenderScale stuck;
    stuck.SetAutomatic(0.5f, 1, 0.008);
    Windows(stuck, 10, [](float scale) { return 0.040 * scale * scale; });
    ASSERT_FLOAT_EQ(stuck.Value(), 0.5f);
    EXPECT_LT(Windows(stuck, 3000, stretched), RenderScale::kFirstTryUp + 3000 / 100);
    EXPECT_FLOAT_EQ(stuck.Value(), 1);

    // Where lowering keeps paying but the lower bound is still over budget, each try of the upper
    // bound costs a short window of frames, ever more rarely.
    RenderScale bound;
    bound.SetAutomatic(0.5f, 1, 0.008);
    int atFull = 0;
    for (size_t f = 0; f < 100 * RenderScale::kWindow; ++f) {
        if (f >= 10 * RenderScale::kWindow && bound.Value() == 1) ++atFull;
        bound.NoteFrame(0.040 * bound.Value() * bound.Value());
    }
    EXPECT_EQ(atFull, 2 * static_cast<int>(RenderScale::kTryWindow)) << "two tries in 90 windows, 20 and 40 apart";
    EXPECT_FLOAT_EQ(bound.Value(), 0.5f);

    RenderScale helped;
    helped.SetAutomatic(0.5f, 1, 0.008);
    Windows(helped, 10, [](float scale) { return 0.001 + 0.011 * scale * scale; });
    EXPECT_LT(helped.Value(), 0.85f);
    EXPECT_GE(helped.Value(), 0.75f) << "0.001 + 0.011 s^2 under 8 ms";

    // Where the stretch is cheap but triangles cost most of a frame, each step down saves only
    // a few percent: every one is kept, down to the bound, while frames stay over budget.
    RenderScale little;
    little.SetAutomatic(0.25f, 1, 0.008);
    const int lowered = Windows(little, 15, [](float scale) { return 0.009 + 0.002 * scale * scale; });
    EXPECT_FLOAT_EQ(little.Value(), 0.25f);
    EXPECT_GE(lowered, 14) << "no step taken back";
}

// A view that gets heavier while a step down is judged (a field coming into sight) makes the
// lowered window look dearer than the one before it; the step is checked against one more
// window at the old scale and kept, so the scale goes on down instead of being held for seconds
// at a scale over budget. (A step that truly does not pay is taken back after that check: the
// test above.)
TEST(RenderScale, AStepDownJudgedWhileTheViewGetsHeavierIsKept) {
    RenderScale s;
    s.SetAutomatic(0.25f, 0.5f, 0.008);
    size_t frame = 0;
    // The scene's own cost climbs 1 ms a window to 12 ms; the 3D pass's pixels cost 8 ms at
    // full scale, so each step saves less than the scene adds in a window.
    const auto heavier = [&](float scale) {
        const double scene = std::min(0.006 + 0.001 * static_cast<double>(frame++ / RenderScale::kWindow), 0.012);
        return scene + 0.008 * scale * scale;
    };
    Windows(s, 3, heavier);
    EXPECT_NEAR(s.Value(), 0.5f, 1e-6) << "the lowered window looked dearer: checked at the old scale";
    Windows(s, 1, heavier);
    EXPECT_NEAR(s.Value(), 0.4f, 1e-6) << "it beat the windows either side: kept";
    Windows(s, 5, heavier);
    EXPECT_FLOAT_EQ(s.Value(), 0.25f) << "on down while over budget, no hold";
}

// A remembered scale is where automatic mode starts, within its bounds, and it still moves
// either way from there.
TEST(RenderScale, AutomaticModeStartsAtARememberedScaleAndMovesOnFromIt) {
    struct Case {
        std::optional<float> start;
        float startsAt;
        double perPixels;  // a frame's cost at full scale, its pixels all of it
        float movesTo;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case c : {Case{0.5f, 0.5f, 0.001, 1}, Case{0.5f, 0.5f, 0.2, 0.25f}, Case{0.1f, 0.25f, 0.001, 1},
                         Case{nan, 1, 0.2, 0.25f}, Case{std::nullopt, 1, 0.2, 0.25f}}) {
        RenderScale s;
        s.SetAutomatic(0.25f, 1, 0.008, c.start);
        EXPECT_FLOAT_EQ(s.Value(), c.startsAt) << c.start.value_or(-1);
        Windows(s, 40, [&](float scale) { return c.perPixels * scale * scale; });
        EXPECT_FLOAT_EQ(s.Value(), c.movesTo) << c.start.value_or(-1) << " at " << c.perPixels;
    }
}

// A scale counts as settled after kSettleWindows steady windows, and as what the device needs
// only where the budget holds it: below the upper bound, or at it with no room to spare.
TEST(RenderScale, OnlyAScaleTheBudgetHoldsCountsAsSettled) {
    struct Case {
        const char* device;
        double perPixels, fixed;  // cost = fixed + perPixels * scale^2
        std::optional<float> settled;
    };
    for (const Case c :
         {Case{"held in the band at 0.8", 0.012, 0, 0.8f}, Case{"over budget at the lower bound", 0.002, 0.010, 0.25f},
          Case{"near the budget at full size", 0.006, 0, 1.0f}, Case{"cheap at full size", 0.001, 0, std::nullopt}}) {
        RenderScale s;
        s.SetAutomatic(0.25f, 1, 0.008);
        auto device = [&](float scale) { return c.fixed + c.perPixels * scale * scale; };
        int windows = 0;
        while (!s.LowestSettled() && windows < 100) {
            Windows(s, 1, device);
            ++windows;
        }
        EXPECT_EQ(s.LowestSettled(), c.settled) << c.device;
        if (c.settled) {
            EXPECT_GE(windows, RenderScale::kSettleWindows) << c.device;
        }
    }
}

// A scene switch is no evidence: the window in progress, the switch's own slow frames and the
// next few are left out; a new scene starts no higher than the lowest settled scale, so a cheap
// menu that climbed to full size does not start a heavy level there; a scene seen before starts
// where it settled; and a hold earned in one scene does not keep the next from stepping down.
TEST(RenderScale, SceneSwitchesNeitherDriveTheScaleNorCarryACheapScenesScale) {
    auto level = [](float scale) { return 0.012 * scale * scale; };  // settles at 0.8
    auto menu = [](float) { return 0.001; };
    RenderScale s;
    s.SetAutomatic(0.25f, 1, 0.008);
    s.SceneSwitched("GamePlay");
    Frames(s, RenderScale::kQuietAfterSwitch, 0.1);
    Windows(s, 10, level);
    ASSERT_FLOAT_EQ(s.Value(), 0.8f);
    ASSERT_EQ(s.LowestSettled(), 0.8f);

    Frames(s, 20, 0.1);  // the loading screen's slow frames, then the switch and its own
    s.SceneSwitched("Menu");
    Frames(s, RenderScale::kQuietAfterSwitch, 0.1);
    Windows(s, 1, level);
    EXPECT_FLOAT_EQ(s.Value(), 0.8f) << "no slow frame of the switch was judged";

    Windows(s, 30, menu);
    ASSERT_FLOAT_EQ(s.Value(), 1) << "the menu climbs to full size";
    EXPECT_EQ(s.LowestSettled(), 0.8f) << "full size with room says nothing of heavier scenes";
    s.SceneSwitched("Garage");
    EXPECT_FLOAT_EQ(s.Value(), 0.8f) << "a scene not seen yet starts at the lowest settled scale";
    Windows(s, 30, menu);
    s.SceneSwitched("GamePlay");
    EXPECT_FLOAT_EQ(s.Value(), 0.8f) << "a seen scene starts where it settled";
    s.SceneSwitched("Menu");
    EXPECT_FLOAT_EQ(s.Value(), 1);

    // Full size held in a scene where stepping down did not pay; the next one's steps down do.
    RenderScale held;
    held.SetAutomatic(0.25f, 1, 0.008);
    held.SceneSwitched("Menu");
    Frames(held, RenderScale::kQuietAfterSwitch, 0.012);
    Windows(held, 3, [](float scale) { return scale < 1 ? 0.011 + 0.008 * scale * scale : 0.012; });
    ASSERT_FLOAT_EQ(held.Value(), 1);
    held.SceneSwitched("GamePlay");
    Frames(held, RenderScale::kQuietAfterSwitch, 0.012);
    Windows(held, 1, level);
    EXPECT_FLOAT_EQ(held.Value(), 0.8f);
}
