#include "GamePlayFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/LevelClock.h"

namespace leveltest {
namespace {

class FailClockTest : public GamePlayTest {
public:
    void SetUp() override {
        GamePlayTest::SetUp();
        engine::Prefs::SetInt("LevelTutorial_1", 1);  // no guide opens unless a test asks for one
        engine::Prefs::SetInt("LevelTutorial_2", 1);
        configure = [](UIScript& ui) { Limits(ui, 25); };
    }
    bool FailSounded() const { return Sound("FailSOUND").isPlaying(); }
    // Ten seconds on every level but level 2, which has none; `entries` shortens the list.
    static void Limits(UIScript& ui, size_t entries) {
        auto& limits = ui.gameObject().GetComponent<LevelClock>()->timeLimitArray;
        limits.assign(25, 10.0f);
        limits[2] = 0;
        limits.resize(entries);
    }
};

TEST_F(FailClockTest, ClockRunsInPlayStopsWhilePausedAndFailsOnce) {
    Play(0);
    EXPECT_TRUE(Active("countdownText"));
    EXPECT_EQ(TextOf("countdownText"), "0:10");
    Run(3.0);  // reading the objective costs nothing
    EXPECT_EQ(TextOf("countdownText"), "0:10");

    ui().BtnOk();
    Run(5.0);
    EXPECT_EQ(TextOf("countdownText"), "0:05");
    ui().Btn_Paused();
    Run(30.0);
    EXPECT_EQ(TextOf("countdownText"), "0:05");
    ui().Btn_Resume();
    StopSounds();
    Run(4.95);
    EXPECT_FALSE(FailSounded());
    EXPECT_EQ(TextOf("countdownText"), "0:01");
    Run(0.05);
    EXPECT_TRUE(FailSounded());
    EXPECT_EQ(TextOf("countdownText"), "0:00");
    Run(1.5);
    EXPECT_TRUE(Active("dia_failed"));

    engine::Time::SetTimeScale(1);  // even if play went on, the clock does not fire again
    StopSounds();
    Run(20.0);
    EXPECT_FALSE(FailSounded());
    EXPECT_FALSE(ui().IsInvoking("Dia_Failed"));
}

// Reading is not playing: the clock stands while any panel that asks to be read is open, and
// runs on when it closes.
TEST_F(FailClockTest, ClockStandsWhileAPanelIsOpen) {
    for (const char* panel : {"Guide1Panel", "Guide2Panel", "dia_note", "dia_settings", "objective", "rateUsPopup"}) {
        SCOPED_TRACE(panel);
        Play(0);
        ui().BtnOk();
        Run(2.0);
        Obj(panel).SetActive(true);
        Run(30.0);
        EXPECT_EQ(TextOf("countdownText"), "0:08");
        EXPECT_FALSE(FailSounded());
        Obj(panel).SetActive(false);
        Run(3.0);
        EXPECT_EQ(TextOf("countdownText"), "0:05");
    }
}

// The first ploughing level opens its guide on OK: the clock starts only once it is read, and
// the rig and the farmer stand still until then.
TEST_F(FailClockTest, AGuideHoldsTheClockTheVehicleAndTheFarmer) {
    engine::Prefs::SetInt("LevelTutorial_1", 0);
    Play(0);
    auto* vehicle = engine::GameObject::Create("Rig")->AddComponent<engine::VehicleController>();
    auto* farmer = engine::GameObject::Create("Farmer")->AddComponent<engine::ThirdPersonCharacter>();
    ui().BtnOk();
    ASSERT_TRUE(Active("Guide1Panel"));
    Run(5.0);
    EXPECT_EQ(TextOf("countdownText"), "0:10");
    EXPECT_TRUE(vehicle->inputHeld);
    EXPECT_TRUE(farmer->inputHeld);
    for (int step = 0; step < 4; ++step) ui().Guide1_OK();
    Run(2.5);  // the goodbye line stays for 2 s
    EXPECT_FALSE(Active("Guide1Panel"));
    EXPECT_FALSE(vehicle->inputHeld);
    EXPECT_FALSE(farmer->inputHeld);
    EXPECT_EQ(TextOf("countdownText"), "0:10");
    Run(4.0);
    EXPECT_EQ(TextOf("countdownText"), "0:06");
}

TEST_F(FailClockTest, WinningStopsTheClock) {
    Play(0);
    ui().BtnOk();
    Run(6.0);
    ui().SuccessFunction();
    Run(10.0);
    EXPECT_FALSE(FailSounded());
    EXPECT_FALSE(Active("dia_failed"));
    EXPECT_EQ(TextOf("countdownText"), "0:04");
}

// A win less than the fail dialog's delay before the clock runs out is still a win: the clock
// stops for good, the success dialog opens and pays, and no fail sound or dialog follows.
TEST_F(FailClockTest, AWinInTheLastMomentsIsKept) {
    for (const double left : {1.0, 0.05}) {
        SCOPED_TRACE(std::to_string(left) + " s left");
        engine::Prefs::SetInt("TotalScore", 0);
        Play(0);
        ui().BtnOk();
        Run(10.0 - left);
        StopSounds();
        ui().SuccessFunction();
        Run(3.0);
        EXPECT_FALSE(FailSounded());
        EXPECT_FALSE(ui().IsInvoking("Dia_Failed"));
        EXPECT_FALSE(Active("dia_failed"));
        EXPECT_TRUE(Active("dia_success"));
        EXPECT_EQ(engine::Prefs::GetInt("TotalScore"), 100);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_TRUE(LevelClock::WonInThisScene());
    }
}

TEST_F(FailClockTest, LevelsWithoutALimitNeverFail) {
    struct Case {
        int level;
        size_t entries;
        bool errorLogged;
    };
    for (const Case c : {Case{2, 25, false}, Case{7, 3, true}, Case{7, 0, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.entries) + " limits");
        configure = [c](UIScript& ui) { Limits(ui, c.entries); };
        log_ = std::make_unique<engine::LogCapture>();
        Play(c.level);
        EXPECT_FALSE(Active("countdownText"));
        EXPECT_EQ(log_->Contains(engine::LogLevel::Error, "LevelClock.timeLimitArray has 3 entries, 8 are needed"),
                  c.errorLogged);
        ui().BtnOk();
        Run(60.0);
        EXPECT_FALSE(FailSounded());
    }
}

}  // namespace
}  // namespace leveltest
