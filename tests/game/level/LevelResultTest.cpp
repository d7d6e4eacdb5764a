/*
 * Plays a level through the fixture, calls the UIScript handlers for winning, failing, pausing,
 * leaving and rating, then steps game time to see what follows. The outcome is read from shared
 * state: Prefs, the time scale, the audio listener, EnableRespectivePanel::menuPanelNum and the
 * recorded adCalls. Delayed effects are mostly pinned from both sides, with one run that stops
 * just short of the due moment and a small one that reaches it. Stored values go into Prefs before
 * Play, while sounds and ad calls left by the start are cleared after it, so that a later check
 * sees the handler's own work.
 */
#include "GamePlayFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/store/Prefs.h"
#include "game/level/GameLinks.h"
#include "game/level/LevelClock.h"
#include "game/menus/EnableRespectivePanel.h"

namespace leveltest {
namespace {

using engine::Prefs;

// ratingOffered says whether the win should also schedule the rating pop-up, which differs between
// the neighbouring levels 7 and 8.
struct WinCase {
    int level;
    bool ratingOffered;
};
// Listed tests name the case, not its bytes.
void PrintTo(const WinCase& c, std::ostream* os) { *os << "level " << c.level; }
class WinTest : public GamePlayTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinTest, SuccessDialogOpensTwoSecondsAfterTheSoundAndPays) {
    const int level = GetParam().level;
    const std::string nextLock = "lvl_lockstate" + std::to_string(level + 1);
    // The next level starts locked (1), so the 0 expected later must come from the win. Level 24
    // has no successor: its key for level 25 stays unset here, and the HasKey check below proves
    // the win does not create it.
    if (level < 24) Prefs::SetInt(nextLock, 1);
    Prefs::SetInt("TotalScore", 50);
    Play(level);
    // Silence first, so that SuccessSOUND playing below can be traced to SuccessFunction.
    StopSounds();

    ui().SuccessFunction();
    EXPECT_TRUE(LevelClock::WonInThisScene());
    EXPECT_TRUE(Sound("SuccessSOUND").isPlaying());
    // Level 7 pays 100 * 8 = 800, which takes the stored 50 to 850; level 24 pays 2500. The sum is
    // shown at once but reaches TotalScore with the dialog, hence the check for 50 at 1.95 s.
    const int coins = 100 * (level + 1);
    EXPECT_EQ(TextOf("scoreText"), std::to_string(coins));
    Run(1.95);
    EXPECT_FALSE(Active("dia_success"));
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 50);

    Run(0.05);
    EXPECT_TRUE(Active("dia_success"));
    EXPECT_TRUE(Active("coinSound"));
    EXPECT_FALSE(Active("btn_pause"));
    EXPECT_FALSE(Sound("AudioSource").enabled());
    if (level < 24)
        EXPECT_EQ(Prefs::GetInt(nextLock), 0);
    else
        EXPECT_FALSE(Prefs::HasKey(nextLock));
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 50 + coins);
    EXPECT_EQ(TextOf("TotalEarning"), std::to_string(50 + coins));
    EXPECT_TRUE(engine::Analytics::HasEvent("LevelComplete", {{"level", std::to_string(level)}}));
    // At this point the pop-up is just pending, so the test asks for the scheduled call and not
    // for an active panel.
    EXPECT_EQ(ui().IsInvoking("ShowRatePopup"), GetParam().ratingOffered);
    // Time keeps running behind the success dialog, unlike the fail dialog, and the pending pop-up
    // call depends on it.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}
INSTANTIATE_TEST_SUITE_P(Levels, WinTest, ::testing::Values(WinCase{7, false}, WinCase{8, true}, WinCase{24, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(GamePlayTest, CoinTotalStopsAtTheLargestStoredValue) {
    // Near the top a win must neither wrap into a negative total nor trip the sanitizer.
    for (const int before : {2147483647 - 100, 2147483647}) {
        SCOPED_TRACE(before);
        Prefs::SetInt("TotalScore", before);
        // Level 7 pays 800, more than the 100 that still fit in the first pass; in the second pass
        // nothing fits. Both totals must end at the limit.
        Play(7);
        ui().SuccessFunction();
        Run(2.0);
        EXPECT_EQ(Prefs::GetInt("TotalScore"), 2147483647);
        EXPECT_EQ(TextOf("TotalEarning"), "2147483647");
    }
}

TEST_F(GamePlayTest, RatingPopupOpensAfterTheDialogOnlyWhileNotRated) {
    // The pass with 0 shows that the pop-up does come after 4.2 s and by 4.25 s, which gives the
    // closed panel in the pass with 1 its meaning.
    for (const int rated : {0, 1}) {
        SCOPED_TRACE("GameRated " + std::to_string(rated));
        Prefs::SetInt("GameRated", rated);
        Play(8);
        ui().SuccessFunction();
        Run(2.0 + 2.2);
        EXPECT_FALSE(Active("rateUsPopup"));
        Run(0.05);
        EXPECT_EQ(Active("rateUsPopup"), rated == 0);
    }
}

TEST_F(GamePlayTest, RatingPopupNeverOpensWithoutTheSuccessDialog) {
    Play(8);
    // Called while dia_success is inactive, this must do nothing. The second half goes through the
    // schedule: Dia_Success plans the pop-up, the dialog is hidden, and 2.3 s later, past the due
    // time of about 2.25 s, it must still be closed.
    ui().ShowRatePopup();
    EXPECT_FALSE(Active("rateUsPopup"));
    ui().Dia_Success();
    ui().dia_success->SetActive(false);  // left before the pop-up was due
    Run(2.3);
    EXPECT_FALSE(Active("rateUsPopup"));
    EXPECT_EQ(Prefs::GetInt("GameRated"), 0);
}

TEST_F(GamePlayTest, PausingBetweenTheWinAndTheDialogDelaysTheDialog) {
    Play(2);
    ui().SuccessFunction();
    // The two-second wait counts game time: 1.0 s before the pause plus 0.95 s and 0.05 s after it
    // make 2.0 s, and the 5 s spent paused add nothing.
    Run(1.0);
    ui().Btn_Paused();
    Run(5.0);
    EXPECT_FALSE(Active("dia_success"));
    ui().Btn_Resume();
    Run(0.95);
    EXPECT_FALSE(Active("dia_success"));
    Run(0.05);
    EXPECT_TRUE(Active("dia_success"));
}

TEST_F(GamePlayTest, FailDialogFreezesTheGameAndWritesNothing) {
    // Level 4 is locked beforehand because it is the one a win on level 3 would open; the 1 must
    // survive the failure, and no coin total may be written.
    Prefs::SetInt("lvl_lockstate4", 1);
    Play(3);
    ui().FailFunction();
    EXPECT_TRUE(Sound("FailSOUND").isPlaying());
    Run(1.45);
    EXPECT_FALSE(Active("dia_failed"));
    // The game runs on during the 1.5 s before the dialog. Freezing it earlier would also stop the
    // game-time wait that opens the dialog.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    Run(0.05);
    EXPECT_TRUE(Active("dia_failed"));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::IsPaused());
    EXPECT_EQ(Prefs::GetInt("lvl_lockstate4"), 1);
    EXPECT_FALSE(Prefs::HasKey("TotalScore"));
}

TEST_F(GamePlayTest, PauseResumeAndSettings) {
    WithAds(true);
    Play(4);
    // Starting a level with ads on makes banner calls of its own; without this the exact
    // comparison below would fail.
    adCalls.clear();
    StopSounds();
    ui().Btn_Paused();
    EXPECT_TRUE(Sound("ClickSound").isPlaying());
    EXPECT_TRUE(engine::AudioListener::IsPaused());
    EXPECT_FALSE(Sound("AudioSource").enabled());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Active("dia_pause"));
    EXPECT_EQ(adCalls, std::vector<std::string>{"ShowInterstitialAd 1"});

    StopSounds();
    ui().Btn_Settings();
    EXPECT_TRUE(Active("dia_settings"));
    EXPECT_TRUE(Sound("ClickSound").isPlaying()) << "the settings button clicks";
    StopSounds();
    ui().Settings_Back();
    EXPECT_FALSE(Active("dia_settings"));
    EXPECT_TRUE(Sound("ClickSound").isPlaying()) << "and so does closing it";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);

    ui().Btn_Resume();
    EXPECT_FALSE(engine::AudioListener::IsPaused());
    EXPECT_TRUE(Sound("AudioSource").enabled());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Active("dia_pause"));
    // Still the one interstitial from pausing: neither the settings panel nor resuming asks for
    // another.
    EXPECT_EQ(adCalls.size(), 1u);
}

// One way out of the level: the UIScript method to call, then the time scale, menu panel, scene,
// listener state and ad calls expected from it.
struct LeaveCase {
    const char* name;
    void (UIScript::*op)();
    float timeScale;
    int panel;
    const char* scene;
    bool listenerPaused;
    std::vector<std::string> ads;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
class LeaveTest : public GamePlayTest, public ::testing::WithParamInterface<LeaveCase> {};

// Each way out starts from the fail dialog: time frozen, sound held.
TEST_P(LeaveTest, EachWayOutSetsTimePanelListenerAndAdsThenLoads) {
    const LeaveCase& c = GetParam();
    WithAds(true);
    Play(5);
    ui().Dia_Failed();
    adCalls.clear();
    StopSounds();
    // 7 is a marker that no row's handler stores, so a row expecting 7 proves that the handler
    // left the panel number alone.
    EnableRespectivePanel::menuPanelNum = 7;
    std::vector<std::string> loaded;
    // Subscribed after Play, so the list holds just the loads that the handler causes. Restart
    // needs this list, as the active scene is named GamePlay before and after it.
    engine::SceneManager::sceneLoaded().Add([&](engine::Scene& s) { loaded.push_back(s.name()); });

    (ui().*c.op)();
    EXPECT_TRUE(Sound("ClickSound").isPlaying());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.timeScale);
    EXPECT_EQ(EnableRespectivePanel::menuPanelNum, c.panel);
    EXPECT_TRUE(Active("loadingScreenBG"));
    EXPECT_EQ(engine::AudioListener::IsPaused(), c.listenerPaused);
    EXPECT_EQ(adCalls, c.ads);

    // Loading takes some frames; ten is the limit, so a load that never comes fails the comparison
    // and does not hang the run.
    for (int i = 0; i < 10 && loaded.empty(); ++i) Frames(1, kFrame);
    EXPECT_EQ(loaded, std::vector<std::string>{c.scene});
    EXPECT_EQ(ActiveSceneName(), c.scene);
}
const std::vector<std::string> kInterstitial{"ShowInterstitialAd 1"};
// Levels and VehicleSelection expect time scale 0, the value the fail dialog left, whereas the
// other three start time again. VehicleSelection also keeps the listener paused and asks for no
// ad.
INSTANTIATE_TEST_SUITE_P(
    Table, LeaveTest,
    ::testing::Values(
        LeaveCase{"MainMenu", &UIScript::Btn_MainMenu, 1, 1, "Menu", false, {"HideBanner", "ShowInterstitialAd 1"}},
        LeaveCase{"Restart", &UIScript::Btn_Restart, 1, 7, "GamePlay", false, kInterstitial},
        LeaveCase{"Next", &UIScript::Btn_Next, 1, 3, "Menu", false, kInterstitial},
        LeaveCase{"Levels", &UIScript::BtnLevels, 0, 3, "Menu", false, kInterstitial},
        LeaveCase{"VehicleSelection", &UIScript::VehicleSelection, 0, 2, "Menu", true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePlayTest, OfflineNextStillOpensTheMissionSelectionWithoutAds) {
    WithAds(false);
    Play(6);
    ui().Btn_Next();
    EXPECT_TRUE(adCalls.empty());
    EXPECT_EQ(EnableRespectivePanel::menuPanelNum, 3);
    EXPECT_TRUE(RunUntilScene("Menu"));
}

// closesAt and the store delay count game seconds from the call to Stars. Four or five stars close
// the pop-up at 0.5 s and open the store later; three or fewer close it at 1.25 s.
struct StarsCase {
    int num;
    double closesAt;
    bool opensStore;
};
void PrintTo(const StarsCase& c, std::ostream* os) { *os << c.num << " stars"; }
class StarsTest : public GamePlayTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(StarsTest, RatingThanksClosesAndMaybeOpensTheStorePage) {
    const StarsCase& c = GetParam();
    Play(0);
    // The pop-up opens only over an active success dialog, so the dialog is switched on directly
    // instead of winning first.
    ui().dia_success->SetActive(true);
    ui().ShowRatePopup();
    ASSERT_TRUE(Active("rateUsPopup"));
    ui().Stars(c.num);
    EXPECT_EQ(Prefs::GetInt("GameRated"), 1);
    for (int i = 0; i < 5; ++i) {
        // Stars fill up to the rating, but a single face shows: for 4, star0 to star3 and emoji3.
        EXPECT_EQ(Active("star" + std::to_string(i)), i < c.num) << "star " << i;
        EXPECT_EQ(Active("emoji" + std::to_string(i)), i == c.num - 1) << "face " << i;
    }
    EXPECT_FALSE(Active("rateGroup"));
    EXPECT_EQ(TextOf("rateUsResponse"), "Thank You!");

    double now = 0;
    // Takes times since Stars and runs the difference, so runUntil(1.2) after 0.5 advances 0.7 s.
    // Calls must therefore go forward in time.
    const auto runUntil = [&](double when) {
        Run(when - now);
        now = when;
    };
    runUntil(c.closesAt - kFrame);
    EXPECT_TRUE(Active("rateUsPopup"));
    runUntil(c.closesAt);
    EXPECT_FALSE(Active("rateUsPopup"));
    const auto store = GameLinks::Get("storePage");
    ASSERT_TRUE(store);
    if (c.opensStore) {
        runUntil(1.2 - kFrame);
        EXPECT_TRUE(engine::Application::OpenedUrls().empty());
        runUntil(1.2);
    }
    // Running on to 3 s shows that the page opens once at most, and not at all for low ratings.
    runUntil(3.0);
    EXPECT_EQ(engine::Application::OpenedUrls(),
              c.opensStore ? std::vector<std::string>{*store} : std::vector<std::string>{});

    ui().ShowRatePopup();  // never offered again
    EXPECT_FALSE(Active("rateUsPopup"));
}
INSTANTIATE_TEST_SUITE_P(Ratings, StarsTest,
                         ::testing::Values(StarsCase{5, 0.5, true}, StarsCase{4, 0.5, true}, StarsCase{3, 1.25, false},
                                           StarsCase{1, 1.25, false}),
                         [](const auto& info) { return std::to_string(info.param.num) + "Stars"; });

TEST_F(GamePlayTest, StarsOutsideTheFacesIsRefusedAndRatesNothing) {
    Play(0);
    // The values just outside 1 to 5 would point at faces -1 and 5. The call must throw before it
    // stores GameRated or hides rateGroup.
    for (const int num : {0, 6}) {
        EXPECT_THROW(ui().Stars(num), engine::EngineError);
        EXPECT_FALSE(Prefs::HasKey("GameRated"));
        EXPECT_TRUE(Active("rateGroup"));
    }
}

}  // namespace
}  // namespace leveltest
