/*
 * Covers the two tutorial guides, from the OK button that may open one to the press that marks it
 * as seen. The parameterised test sets the stored flags and checks which panel opens, while the
 * others press through a guide and compare counter, picture, text and flag after each step. Guide
 * one runs straight through its four steps; guide two closes in between and is reopened by Reopen,
 * which stands in for the level's seeding steps. The flags must be stored before BtnOk, because
 * that is where they decide whether a guide opens.
 */
#include "GamePlayFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"

namespace leveltest {
namespace {

using engine::Prefs;

// One row of the OK test: the level, the stored flag of each guide, and the panel expected to
// open.
struct OkCase {
    int level;
    int tutorial1;
    int tutorial2;
    int guideOpened;  // 0: none
};
// Listed tests name the case, not its bytes.
void PrintTo(const OkCase& c, std::ostream* os) {
    *os << "level " << c.level << ", guides seen " << c.tutorial1 << '/' << c.tutorial2;
}
class BtnOkTest : public GamePlayTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(BtnOkTest, OkClosesTheObjectiveRunsTheGameAndMayOpenAGuide) {
    const OkCase& c = GetParam();
    Prefs::SetInt("LevelTutorial_1", c.tutorial1);
    Prefs::SetInt("LevelTutorial_2", c.tutorial2);
    Play(c.level);
    // Time is stopped and the audio source disabled beforehand, so the checks below pass only if
    // BtnOk restores both.
    engine::Time::SetTimeScale(0);
    Sound("AudioSource").SetEnabled(false);

    ui().BtnOk();
    EXPECT_TRUE(Sound("ClickSound").isPlaying());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Active("objective"));
    EXPECT_TRUE(Sound("AudioSource").enabled());
    // Both panels are compared in every case, so opening the wrong guide fails as well as opening
    // none.
    EXPECT_EQ(Active("Guide1Panel"), c.guideOpened == 1);
    EXPECT_EQ(Active("Guide2Panel"), c.guideOpened == 2);
    if (c.guideOpened) {
        const std::string g = std::to_string(c.guideOpened);
        EXPECT_TRUE(Active("Guide" + g + "Step0"));
        EXPECT_EQ(TextOf("guide" + g + "Text"), "G" + g + " step 0");
    }
}
// The rows cover guide one on levels 0 and 10 and guide two on levels 1 and 21, five-level
// patterns with remainders 0 and 1. Levels 5 and 1 reappear with the matching flag set, and levels
// 2 and 3 open nothing although both flags are clear.
INSTANTIATE_TEST_SUITE_P(Levels, BtnOkTest,
                         ::testing::Values(OkCase{0, 0, 0, 1}, OkCase{10, 0, 0, 1}, OkCase{5, 1, 0, 0},
                                           OkCase{1, 0, 0, 2}, OkCase{21, 1, 0, 2}, OkCase{1, 0, 1, 0},
                                           OkCase{2, 0, 0, 0}, OkCase{3, 0, 0, 0}),
                         [](const auto& info) {
                             const OkCase& c = info.param;
                             // Test names must be unique within the suite. Level 1 occurs twice,
                             // and the suffix separates Level1 from Level1Guide2Seen.
                             return "Level" + std::to_string(c.level) + (c.tutorial1 ? "Guide1Seen" : "") +
                                    (c.tutorial2 ? "Guide2Seen" : "");
                         });

TEST_F(GamePlayTest, GuideOneStepsThroughFourPicturesThenSaysGoodbye) {
    Play(0);
    ui().BtnOk();
    for (int step = 1; step <= 3; ++step) {
        ui().Guide1_OK();
        const std::string n = std::to_string(step);
        EXPECT_EQ(ui().guide1_counter, step);
        EXPECT_EQ(TextOf("guide1Text"), "G1 step " + n);
        EXPECT_TRUE(Active("Guide1Step" + n));
        EXPECT_FALSE(Active("Guide1Step" + std::to_string(step - 1)));
    }
    // Three presses have reached the last picture, but the guide counts as seen only with the
    // fourth.
    EXPECT_EQ(Prefs::GetInt("LevelTutorial_1"), 0);
    ui().Guide1_OK();
    EXPECT_EQ(TextOf("guide1Text"), "You are good to go. Enjoy farming!");
    EXPECT_EQ(Prefs::GetInt("LevelTutorial_1"), 1);
    // The last press leaves the counter at 3, the highest picture index, so the final picture
    // stays behind the goodbye text.
    EXPECT_EQ(ui().guide1_counter, 3);
    EXPECT_TRUE(Active("Guide1Step3"));
    // 1.95 s is 39 frames of 0.05 s; the 40th completes the 2 s after which the panel closes.
    Run(1.95);
    EXPECT_TRUE(Active("Guide1Panel"));
    Run(0.05);
    EXPECT_FALSE(Active("Guide1Panel"));

    // Level 5 would open the same guide, so a closed panel shows that the stored flag was
    // honoured.
    Play(5);
    ui().BtnOk();
    EXPECT_FALSE(Active("Guide1Panel"));
}

// The seeding steps of the level reopen the panel themselves; this is what they do.
void Reopen(GamePlayTest& t, const std::string& text, int child) {
    // A negative child leaves the pictures as they are and changes only the panel and the text.
    t.Obj("Guide2Panel").SetActive(true);
    t.Obj("guide2Text").GetComponent<engine::Text>()->text = text;
    if (child >= 0) t.Obj("Guide2Panel").transform().GetChild(child).SetActive(true);
}

TEST_F(GamePlayTest, GuideTwoCountsItsPressesAndLogsTheCounter) {
    struct Press {
        int counterAfter;
        bool panelOpen;
        const char* text;
    };
    Play(1);
    ui().BtnOk();
    // Only the first press keeps the panel open. The counter goes 1, 2, 3 and then stays at 3 on
    // the fourth press.
    const Press presses[] = {{1, true, "G2 step 1"}, {2, false, ""}, {3, false, ""}, {3, false, "G2 step 3"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("press " + std::to_string(i));
        if (i == 2) Reopen(*this, "G2 step 2", 2);   // at the vehicle's door
        if (i == 3) Reopen(*this, "G2 step 3", -1);  // after the shop
        ui().Guide2_OK();
        // The logged number is the counter before the press, hence i and not counterAfter.
        EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "Guide Counter : " + std::to_string(i)));
        EXPECT_EQ(ui().guide2_counter, presses[i].counterAfter);
        EXPECT_EQ(Active("Guide2Panel"), presses[i].panelOpen);
        EXPECT_EQ(TextOf("guide2Text"), presses[i].text);
        if (i < 3) {
            EXPECT_FALSE(Active("Guide2Step" + std::to_string(i)));
        }
    }
    // Four presses alone do not finish this guide; the flag is set by confirming the sowing hint,
    // as the next test shows.
    EXPECT_EQ(Prefs::GetInt("LevelTutorial_2"), 0);
}

TEST_F(GamePlayTest, ConfirmingTheSowingHintFinishesTheSeedingGuide) {
    Play(6);
    ui().BtnOk();
    // Two presses bring the counter to 2 and close the panel, so the hint has to reopen it before
    // it can be confirmed.
    ui().Guide2_OK();
    ui().Guide2_OK();
    Reopen(*this, UIScript::kSowingHint, -1);
    ui().Guide2_OK();
    EXPECT_EQ(Prefs::GetInt("LevelTutorial_2"), 1);
    Run(1.95);
    EXPECT_TRUE(Active("Guide2Panel"));
    Run(0.05);
    EXPECT_FALSE(Active("Guide2Panel"));

    Play(11);  // a player who has sown once is not guided again
    ui().BtnOk();
    EXPECT_FALSE(Active("Guide2Panel"));
}

}  // namespace
}  // namespace leveltest
