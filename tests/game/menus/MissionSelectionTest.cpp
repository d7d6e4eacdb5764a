/*
 * Checks which levels look open, what choosing and playing a level do, and how a rewarded video
 * unlocks one. The fixture fills the default keys and registers the scenes, and Open loads a fresh
 * Menu with the mission panel already active. Keys that should shape the buttons are therefore
 * written before Open. The current level and the recorded unlock are not tied to one panel and
 * outlast a scene load.
 */
#include <gtest/gtest.h>

#include "MenuTest.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdGuard.h"
#include "game/ads/OrvaneAdsMediation.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Garrage.h"
#include "game/menus/Main_Menu.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MissionSelection.h"
#include "game/state/General.h"

namespace menutest {
namespace {

using engine::GameObject;
using engine::Prefs;

// The panels of a "Menu" scene, opened on the mission selection.
void BuildMenu() {
    MenuTest::MakeCommonObjects();
    Main_Menu* menu = MenuTest::MakeMainMenu(nullptr);
    MissionSelection* missions = MenuTest::MakeMissions(nullptr);
    Garrage* garage = MenuTest::MakeGarage(&menu->gameObject(), &missions->gameObject());
    menu->SelectionPanel = &garage->gameObject();
    missions->SelectionPanel = &garage->gameObject();
    // Activated last, once both links to the garage are in place.
    missions->gameObject().SetActive(true);
}

class MissionSelectionTest : public MenuTest {
public:
    void SetUp() override {
        MenuTest::SetUp();
        // Needs the store, so it follows the base SetUp. It leaves the first level of each crop
        // open and locks the others.
        Main_Menu().FirstTime();
        engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder([](engine::Scene&) {}));
        // BuildMenu runs on each load, so a second Open gets new panels.
        engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder([](engine::Scene&) { BuildMenu(); }));
        engine::SceneManager::AddToBuild("GamePlay",
                                         engine::PlainBuilder([](engine::Scene& s) { s.CreateObject("Level"); }));
    }
    // Loads "Menu" and runs its first frame (start steps).
    MissionSelection& Open() {
        // The returned panel belongs to the scene loaded here and is gone after the next load, so
        // do not keep the reference across another Open.
        engine::SceneManager::LoadScene("Menu");
        Frames(2);
        return *MissionSelection::instance;
    }
    engine::GameObject& Button(int level) const { return Obj("Level" + std::to_string(level)); }
    bool Clickable(int level) const { return Button(level).GetComponent<engine::Button>()->enabled(); }
    // Child 5 is the lock and child 0 the highlight, in the order MakeMissions creates them.
    // activeSelf ignores the parents, so this also works while the crop panel is hidden.
    bool Locked(int level) const { return Button(level).transform().GetChild(5).activeSelf(); }
    bool Highlighted(int level) const { return Button(level).transform().GetChild(0).activeSelf(); }
    bool Offered(int level) const { return Obj("Rewarded" + std::to_string(level)).activeSelf(); }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
};

// By default levels 0, 5, 10, 15 and 20 are open. Deleting its key opens 7 as well, and the 2
// stored for 8 must look the same as a 1.
TEST_F(MissionSelectionTest, LockKeysDecideEachLevelButtonsLook) {
    Prefs::DeleteKey("lvl_lockstate7");  // never written reads as unlocked
    Prefs::SetInt("lvl_lockstate8", 2);  // any value but 0 is locked
    Open();
    for (int level = 0; level < 25; ++level) {
        SCOPED_TRACE(level);
        const bool open = level % 5 == 0 || level == 7;
        EXPECT_EQ(Clickable(level), open);
        EXPECT_EQ(Locked(level), !open);
        EXPECT_EQ(Offered(level), !open);
        EXPECT_EQ(Highlighted(level), level == 0);
    }
    EXPECT_EQ(EnableRespectivePanel::menuPanelNum, 3);
    EXPECT_EQ(TextOf("MissionSelectionPanel/TotalEarning"), "0");
}

// Choosing crop 2 selects its first level, 2 * 5 = 10, and only adds a highlight. LevelSelected
// clears the others, and PanelBack returns to the crop chooser without giving up the chosen level.
TEST_F(MissionSelectionTest, CropAndLevelChoicesSetTheCurrentLevel) {
    MissionSelection& ms = Open();
    ms.ModeSelected(2);
    EXPECT_FALSE(Clicked());  // crop buttons make no sound
    EXPECT_EQ(General::CurrentLevel, 10);
    EXPECT_TRUE(ms.panels[2]->activeSelf());
    EXPECT_FALSE(ms.modePanel->activeSelf());
    EXPECT_TRUE(Highlighted(10));
    EXPECT_TRUE(Highlighted(0));  // earlier highlights stay

    ms.LevelSelected(13);
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(General::CurrentLevel, 13);
    for (int level = 0; level < 25; ++level) EXPECT_EQ(Highlighted(level), level == 13) << level;

    ms.PanelBack();
    EXPECT_TRUE(ms.modePanel->activeSelf());
    EXPECT_FALSE(ms.panels[2]->activeSelf());
    EXPECT_EQ(General::CurrentLevel, 13);
}

// Level 7 is valid and belongs to crop 1 (7 / 5 = 1), but that panel is hidden, so Play must
// refuse it. 25 is one past the last level and -1 one before the first. A refusal makes no click,
// shows no loading screen and leaves the component enabled.
TEST_F(MissionSelectionTest, PlayNeedsAValidLevelWhoseCropPanelIsShown) {
    MissionSelection& ms = Open();
    ms.ModeSelected(1);
    for (int level : {7, 25, -1}) {
        SCOPED_TRACE(level);
        if (level == 7) ms.PanelBack();  // the crop chooser is shown, panel 1 hidden
        General::CurrentLevel = level;
        ms.Play();
        EXPECT_FALSE(Clicked());
        EXPECT_FALSE(ms.loadingUI->activeSelf());
        EXPECT_TRUE(ms.enabled());
    }
}

TEST_F(MissionSelectionTest, PlayLoadsGamePlayBehindTheLoadingScreen) {
    WithAds();
    MissionSelection& ms = Open();
    // Crop 3 starts at level 15, so the shown panel and the level chosen next agree and Play goes
    // ahead.
    ms.ModeSelected(3);
    ms.LevelSelected(15);
    adCalls.clear();
    ms.Play();
    EXPECT_TRUE(Clicked());
    EXPECT_TRUE(ms.loadingUI->activeSelf());
    EXPECT_FALSE(ms.enabled());
    EXPECT_EQ(adCalls, (std::vector<std::string>{"ShowInterstitialAd 0"}));
    // Waits at most 30 frames and stops once the scene has changed. The panel goes with the old
    // scene, so ms must not be used after this loop.
    for (int i = 0; i < 30 && Scene() != "GamePlay"; ++i) Frames(1);
    EXPECT_EQ(Scene(), "GamePlay");
    EXPECT_EQ(General::CurrentLevel, 15);
}

// Back does not stop at the crop chooser; it goes straight to the garage, which writes 2 as the
// panel number.
TEST_F(MissionSelectionTest, BackKeyLeavesForTheGarageEvenFromALevelPanel) {
    WithAds();
    MissionSelection& ms = Open();
    ms.ModeSelected(0);
    adCalls.clear();
    BackKey();
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(ms.gameObject().activeSelf());
    EXPECT_TRUE(Obj("GunSelectionPanel").activeSelf());
    EXPECT_EQ(EnableRespectivePanel::menuPanelNum, 2);
    EXPECT_EQ(adCalls, (std::vector<std::string>{"ShowInterstitialAd 0"}));

    // Coming back runs only the enable step: the start step (and its highlight of level 0) does not repeat.
    ms.LevelSelected(5);
    Frames(1);
    Obj("GunSelectionPanel").GetComponent<Garrage>()->Next();
    Frames(1);
    EXPECT_TRUE(ms.gameObject().activeSelf());
    // Choosing level 5 while the panel was hidden cleared this highlight; a repeated start step
    // would have lit it again.
    EXPECT_FALSE(Highlighted(0));
    EXPECT_EQ(adCalls.back(), "ShowBanner 0");
}

// Level 8 is 1 * 5 + 3, the fourth level of crop 1, hence "Sunflower level 4" in the message.
// Level 7 was offered first but replaced, so its key, lock and offer stay as they were.
TEST_F(MissionSelectionTest, ARewardedCompletionUnlocksTheRecordedLevelAndSaysSo) {
    WithAds();
    Frames(1);
    MissionSelection& ms = Open();
    adCalls.clear();
    ms.ShowUnlockRewarded(7);
    ms.ShowUnlockRewarded(8);  // a later offer replaces the recorded level
    MenuAds::ShowRewarded();   // what a rewarded button asks for after recording its level
    EXPECT_EQ(adCalls, (std::vector<std::string>{"ShowRewardedAd 0"}));
    // Raises the completion event directly, in place of a video played to its end.
    OrvaneAdsMediation::Instance->OnRewardedAdCompleted.Invoke();
    EXPECT_EQ(Prefs::GetInt("lvl_lockstate8"), 0);
    EXPECT_EQ(Prefs::GetInt("lvl_lockstate7"), 1);
    EXPECT_TRUE(Clickable(8));
    EXPECT_FALSE(Locked(8));
    EXPECT_FALSE(Offered(8));
    EXPECT_TRUE(Locked(7));
    EXPECT_TRUE(Offered(7));
    EXPECT_EQ(General::CurrentLevel, 0);  // unlocked, not selected
    EXPECT_TRUE(ms.rewardedDialogue->activeSelf());
    EXPECT_EQ(ms.rewardedDialogueText->text, "Video watched! Sunflower level 4 is now unlocked.");
    ms.CloseDialogue();
    EXPECT_FALSE(ms.rewardedDialogue->activeSelf());
    EXPECT_EQ(ms.rewardedDialogueText->text, "");
}

// The listener count is 1 after both loads, so the old panel has left the event and the new one
// has joined it. Level 12 was recorded through the old panel, yet the new one unlocks it.
TEST_F(MissionSelectionTest, AReloadedMenuUnlocksOnceAndNeverThroughTheOldPanel) {
    WithAds();
    Frames(1);
    Open();
    OrvaneAdsMediation& ads = *OrvaneAdsMediation::Instance;
    EXPECT_EQ(ads.OnRewardedAdCompleted.Count(), 1u);
    MissionSelection::instance->ShowUnlockRewarded(12);
    // A Ref reads as false once its object is gone, where a plain pointer would dangle.
    const engine::Ref<MissionSelection> old = MissionSelection::instance;

    Open();  // back from a level: the old panel is gone, the new one listens
    EXPECT_FALSE(old);
    EXPECT_EQ(ads.OnRewardedAdCompleted.Count(), 1u);
    int unlocks = 0;
    ads.OnRewardedAdCompleted.Add([&unlocks] { ++unlocks; });
    // Locks the level again, so the 0 read afterwards must come from the event.
    Prefs::SetInt("lvl_lockstate12", 1);
    ads.OnRewardedAdCompleted.Invoke();
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(Prefs::GetInt("lvl_lockstate12"), 0);
    EXPECT_TRUE(Clickable(12));
    for (int level = 0; level < 25; ++level) {
        if (level % 5 != 0 && level != 12) {
            EXPECT_TRUE(Locked(level)) << level;
        }
    }
}

// Offline, before the mediation has started, or with no video to be had, an Unlock button
// looks unavailable and a press says so for a moment instead of asking for nothing.
TEST_F(MissionSelectionTest, UnlockWithoutAVideoLooksUnavailableAndSaysSo) {
    WithAds();
    Frames(1);
    MissionSelection& ms = Open();
    OrvaneAdsMediation& ads = *OrvaneAdsMediation::Instance;
    // The default normal tint counts as available; the panel changes it when there is no video to
    // offer.
    auto looksAvailable = [this] {
        const auto* b = Obj("Rewarded7").GetComponent<engine::Button>();
        return b->colours.normal == engine::ColourTints{}.normal;
    };
    // Clears the list first so that it holds this press alone, and records the level before asking
    // for the video.
    auto press = [&] {
        adCalls.clear();
        ms.ShowUnlockRewarded(7);
        ms.WatchUnlockVideo();
        Frames(1);
    };
    // Nothing here stops the mediation once it has started, so the case without it must come
    // first.
    const struct {
        const char* when;
        bool online;
        bool started;
    } cases[] = {{"not started", true, false}, {"offline", false, true}, {"started, video ready", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // Copies the flag, so the probe holds no reference to this test's local table.
        AdGuard::SetReachabilityProbe([online = c.online] { return online; });
        if (c.started && !ads.IsInitialized()) {
            ads.Initialize();
            ads.LoadAds();
            Frames(90);  // the test networks answer
        }
        // Gives the panel a frame to notice the new answer and repaint its buttons.
        Frames(1);
        const bool available = c.online && c.started;
        EXPECT_EQ(looksAvailable(), available);
        press();
        if (available) {
            EXPECT_EQ(adCalls, std::vector<std::string>{"ShowRewardedAd 0"});
            EXPECT_FALSE(ms.rewardedDialogue->activeSelf());
            continue;
        }
        EXPECT_TRUE(adCalls.empty());
        ASSERT_TRUE(ms.rewardedDialogue->activeSelf());
        EXPECT_EQ(ms.rewardedDialogueText->text, "No video right now. Try again in a moment.");
        // At 60 frames a second this covers the notice's whole time, with two frames to spare.
        Frames(static_cast<int>(MissionSelection::kNoticeSeconds * 60) + 2);
        EXPECT_FALSE(ms.rewardedDialogue->activeSelf()) << "a short notice";
        EXPECT_EQ(Prefs::GetInt("lvl_lockstate7"), 1);
    }
}

}  // namespace
}  // namespace menutest
