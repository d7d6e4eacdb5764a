/*
 * Builds a loading screen by hand and steps it frame by frame to check that the bar and slider
 * fill over loadingTime while the two pictures alternate, and that all of it stops once full.
 * MakeRoller must run first, since LooksOver and the checks read the roller it stores. Pictures
 * are told apart by sprite name alone, so no image data is needed.
 */
#include <set>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/level/LoadingRoller.h"
#include "support/EngineTest.h"

namespace leveltest {
namespace {

class LoadingRollerTest : public twtest::EngineTest {
public:
    static constexpr double kFrame = 0.05;

    // The screen is inactive while the component is added and its fields are filled, so the roller
    // starts with everything set when the screen is switched on at the end.
    LoadingRoller* MakeRoller(float loadingTime) {
        auto* screen = Make("LoadingScreen");
        screen->SetActive(false);
        roller = screen->AddComponent<LoadingRoller>();
        roller->loadingTime = loadingTime;
        roller->pBar = Make("pBar", screen)->AddComponent<engine::Image>();
        roller->sliderBar = Make("sliderBar", screen)->AddComponent<engine::Slider>();
        roller->bull = Make("bull", screen)->AddComponent<engine::Image>();
        roller->farmer = Make("farmer", screen)->AddComponent<engine::Image>();
        roller->bull1.name = "bull1";
        roller->bull2.name = "bull2";
        roller->f1.name = "f1";
        roller->f2.name = "f2";
        screen->SetActive(true);
        return roller;
    }
    // The looks seen over that many frames, as "bull1/f1".
    std::set<std::string> LooksOver(int frames) {
        std::set<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Frames(1, kFrame);
            seen.insert(roller->bull->sprite.name + "/" + roller->farmer->sprite.name);
        }
        return seen;
    }
    LoadingRoller* roller = nullptr;
};

TEST_F(LoadingRollerTest, FillsOverItsTimeWhileBlinkingThenStandsStill) {
    MakeRoller(3);
    // 30 frames of 0.05 s are 1.5 s, half of the 3 s. The next 8 frames cover 0.4 s, enough to see
    // both looks, and the bull and farmer must change together.
    Frames(30, kFrame);
    EXPECT_NEAR(roller->pBar->fillAmount(), 0.5f, 1e-3f);
    EXPECT_NEAR(roller->sliderBar->value(), 0.5f, 1e-3f);
    EXPECT_FALSE(roller->flag);
    EXPECT_EQ(LooksOver(8), (std::set<std::string>{"bull1/f1", "bull2/f2"}));

    Frames(24, kFrame);  // 3.1 s in all
    EXPECT_FLOAT_EQ(roller->pBar->fillAmount(), 1.0f);
    EXPECT_TRUE(roller->flag);
    EXPECT_EQ(roller->spriteNum, 3);
    // A full second without a change, five times the blink interval, shows that the blinking has
    // ended.
    EXPECT_EQ(LooksOver(20).size(), 1u);
}

// The pictures change every 0.2 s of game time, whatever the frame rate: 19 changes in 3.9 s.
TEST_F(LoadingRollerTest, PicturesChangeEveryFifthOfASecondAtAnyFrameRate) {
    for (const double frame : {0.05, 0.03, 1.0 / 120}) {
        SCOPED_TRACE(std::to_string(frame) + " s frames");
        // A loading time of 100 s keeps the bar from filling, which would end the blinking.
        MakeRoller(100);
        std::string last = roller->bull->sprite.name;
        int changes = 0;
        // 3.9 s lies midway between the changes due at 3.8 s and 4.0 s, so small rounding errors
        // in the summed frame times cannot alter the count.
        for (int i = 0; i < static_cast<int>(3.9 / frame + 0.5); ++i) {
            Frames(1, frame);
            changes += roller->bull->sprite.name != last;
            last = roller->bull->sprite.name;
        }
        EXPECT_EQ(changes, 19);
        // The next pass builds a new screen; this one is switched off so that it stops running
        // beside it.
        roller->gameObject().SetActive(false);
    }
}

TEST_F(LoadingRollerTest, ZeroTimeFillsInTheFirstFrameAndReenablingKeepsItFull) {
    MakeRoller(0);
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(roller->pBar->fillAmount(), 1.0f);
    EXPECT_TRUE(roller->flag);

    roller->gameObject().SetActive(false);
    roller->gameObject().SetActive(true);
    EXPECT_EQ(roller->spriteNum, 3);
    EXPECT_EQ(LooksOver(10).size(), 1u);
    EXPECT_FLOAT_EQ(roller->pBar->fillAmount(), 1.0f);
    // Switching the screen on again must not start the filling or blinking routine anew once the
    // bar is full.
    EXPECT_EQ(engine_->RoutineCount(), 0u);
}

}  // namespace
}  // namespace leveltest
