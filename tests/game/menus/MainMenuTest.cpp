/*
 * Drives the main menu, the panel selector and the splash screen in a headless engine and checks
 * what is shown, heard and stored. A menu test wires inactive panels with MakePanels, activates
 * one of them or the selector, runs frames, then reads objects, Prefs and the static state of
 * Application and AudioListener. The splash tests build their own small scene and step the clock
 * to land just before and just after each delay.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "tests/support/TempDir.h"

#include <cmath>

#include "MenuTest.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Garrage.h"
#include "game/menus/Main_Menu.h"
#include "game/menus/MissionSelection.h"
#include "game/menus/Sensitivity.h"
#include "game/menus/Splash.h"

namespace menutest {
namespace {

using engine::GameObject;
using engine::Prefs;

// The three panels and the selector, as the "Menu" scene holds them.
struct MenuPanels {
    Main_Menu* menu;
    Garrage* garage;
    MissionSelection* missions;
    EnableRespectivePanel* selector;
};

// The garage needs the other two objects, so it is made last and the menu and missions get their
// SelectionPanel afterwards. Everything is returned inactive, so no panel opens until the test
// activates something.
MenuPanels MakePanels() {
    MenuTest::MakeCommonObjects();
    Main_Menu* menu = MenuTest::MakeMainMenu(nullptr);
    MissionSelection* missions = MenuTest::MakeMissions(nullptr);
    Garrage* garage = MenuTest::MakeGarage(&menu->gameObject(), &missions->gameObject());
    menu->SelectionPanel = &garage->gameObject();
    missions->SelectionPanel = &garage->gameObject();
    GameObject* selectorObject = GameObject::Create("PanelSelector");
    // Switched off before the component is added, so the selector cannot choose a panel while its
    // three fields are still unset.
    selectorObject->SetActive(false);
    auto* selector = selectorObject->AddComponent<EnableRespectivePanel>();
    selector->MenuPanel = &menu->gameObject();
    selector->GunSelectionPanel = &garage->gameObject();
    selector->MissionSelectionPanel = &missions->gameObject();
    return {menu, garage, missions, selector};
}

class MainMenuTest : public MenuTest {};

// 2 opens the garage, 3 the missions, and the other numbers tried, 7 and -1 included, the main
// menu. For 3, shown is 2, so menuPanelNum must read 2 + 1 = 3 again; for 7 it is rewritten to 1.
TEST_F(MainMenuTest, PanelNumberOpensItsPanelAndTheMenusAreNeverLeftFrozenOrSilent) {
    struct Case {
        int panelNum;
        int shown;  // 0 main menu, 1 garage, 2 missions
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{7, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.panelNum);
        Restart();
        engine::Time::SetTimeScale(0);  // left from a paused level
        engine::AudioListener::SetPause(true);
        EnableRespectivePanel::menuPanelNum = c.panelNum;
        MenuPanels p = MakePanels();
        p.selector->gameObject().SetActive(true);
        EXPECT_EQ(p.menu->gameObject().activeSelf(), c.shown == 0);
        EXPECT_EQ(p.garage->gameObject().activeSelf(), c.shown == 1);
        EXPECT_EQ(p.missions->gameObject().activeSelf(), c.shown == 2);
        EXPECT_EQ(EnableRespectivePanel::menuPanelNum, c.shown + 1);  // the shown panel writes its number
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(engine::AudioListener::IsPaused());
    }
}

// A missing key reads as 0, which is how a skipped fill shows: with 1 stored, lvl_lockstate4 and
// tractorPrice_02 stay 0, while 0 and 2 both lead to 1 and 13000.
TEST_F(MainMenuTest, FirstStartFillsMissingDefaultsUnlessFirstTimeReadsExactlyOne) {
    for (int stored : {0, 1, 2}) {
        SCOPED_TRACE(stored);
        // Each round needs an empty store, or keys filled in for 0 would still be there when 1 is
        // tried.
        Prefs::UseMemory();
        Prefs::SetInt("FirstTime", stored);
        Prefs::SetInt("lvl_lockstate3", 0);
        Restart();
        MenuPanels p = MakePanels();
        p.menu->gameObject().SetActive(true);
        Frames(1);
        EXPECT_EQ(Prefs::GetInt("FirstTime"), 1);
        EXPECT_EQ(Prefs::GetInt("lvl_lockstate3"), 0);  // a stored unlock is never taken back
        EXPECT_EQ(Prefs::GetInt("lvl_lockstate4"), stored == 1 ? 0 : 1);
        EXPECT_EQ(Prefs::GetInt("tractorPrice_02"), stored == 1 ? 0 : 13000);
    }
}

TEST_F(MainMenuTest, DamagedStoreIsToldOnceAndItsReadableProgressKept) {
    engine::test::TempDir dir;
    {
        // The inner scope destroys the Store before its file is read and overwritten.
        engine::Store store(dir.Path());
        store.SetInt("FirstTime", 1);
        store.SetInt("TotalScore", 12345);
        store.SetInt("lvl_lockstate1", 0);
    }
    // A garbled header: SQLite alone calls the whole file "not a database".
    std::string bytes = engine::test::ReadFile(dir / "settings.db");
    // Six bytes replace six, so everything after them stays where it was.
    bytes.replace(0, 6, "XXXXXX");
    engine::test::WriteFile(dir / "settings.db", bytes);
    engine::LogCapture quiet;
    ASSERT_TRUE(Prefs::Open(dir.Path()));
    // The store is opened once but the menu is built twice: the notice belongs to the first
    // showing, while the three recovered values must survive both.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first opening" : "second opening");
        Restart();
        MenuPanels p = MakePanels();
        p.menu->gameObject().SetActive(true);
        Frames(1);
        EXPECT_EQ(Prefs::GetInt("TotalScore"), 12345);
        EXPECT_EQ(Prefs::GetInt("lvl_lockstate1"), 0);
        EXPECT_EQ(Obj("MenuPanel/storeNotice").activeSelf(), first);
        if (first) {
            const std::string text = TextOf("MenuPanel/storeNotice/storeNoticeText");
            EXPECT_NE(text.find("damaged"), std::string::npos) << text;
            EXPECT_NE(text.find("3 saved values"), std::string::npos) << text;
            EXPECT_NE(text.find((dir / "settings.db.corrupt-").string()), std::string::npos) << text;
            p.menu->CloseStoreNotice();
            EXPECT_FALSE(Obj("MenuPanel/storeNotice").activeSelf());
        }
    }
    // Takes Prefs off the file store before dir goes out of scope.
    Prefs::UseMemory();
}

// One frame carries the levels from Prefs to the bar and the audio objects, and the clamped volume
// back to Prefs. After DecSound the volume is 1.0 - 0.2 = 0.8, which the next frame applies and
// stores.
TEST_F(MainMenuTest, EachFrameAppliesAndStoresTheLevelsAndShowsTheCoins) {
    MenuPanels p = MakePanels();
    Prefs::SetInt("FirstTime", 1);
    Prefs::SetFloat("Volume", 1.7f);  // outside 0..1: shown and written back clamped
    Prefs::SetFloat("Music", 0.4f);
    Prefs::SetInt("TotalScore", 1234);
    p.menu->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(ImageOf("soundB").fillAmount(), 1.0f);
    EXPECT_EQ(Prefs::GetFloat("Volume"), 1.0f);
    EXPECT_FLOAT_EQ(Obj("AudioSource").GetComponent<engine::AudioSource>()->volume, 0.4f);
    // The full path is needed, because all three panels have a child called TotalEarning.
    EXPECT_EQ(TextOf("MenuPanel/TotalEarning"), "1234");

    p.menu->DecSound();
    EXPECT_TRUE(Clicked());
    Frames(1);
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.8f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume"), 0.8f);
}

// The steps work on the image's fill amount, so neither a panel nor a frame is needed.
TEST_F(MainMenuTest, SoundStepsClampAndKeepTheSinglePrecisionRemainder) {
    Sensitivity levels;
    MakeCommonObjects();
    auto* sound = GameObject::Create("soundB")->AddComponent<engine::Image>();
    levels.soundB = sound;

    sound->SetFillAmount(0);
    for (int i = 0; i < 5; ++i) levels.IncSound();
    EXPECT_EQ(sound->fillAmount(), 1.0f);
    levels.IncSound();
    EXPECT_EQ(sound->fillAmount(), 1.0f);

    float expected = 1.0f;
    for (int i = 0; i < 5; ++i) {
        levels.DecSound();
        // Repeats the step in float so that the same rounding builds up; the exact comparison
        // below depends on it.
        expected = std::fmax(0.0f, expected - 0.2f);
    }
    EXPECT_GT(sound->fillAmount(), 0.0f);  // about 3e-8 is left, so a sixth press is still taken
    EXPECT_LT(sound->fillAmount(), 1e-6f);
    EXPECT_EQ(sound->fillAmount(), expected);
    // About 3e-8 minus 0.2 is negative and is clamped to 0; the press after that starts from 0 and
    // stays there.
    levels.DecSound();
    EXPECT_EQ(sound->fillAmount(), 0.0f);
    levels.DecSound();
    EXPECT_EQ(sound->fillAmount(), 0.0f);
}

// One press both closes the settings and opens the quit dialogue. A second press leaves the
// dialogue open; Quit_No closes it.
TEST_F(MainMenuTest, BackKeyClosesSettingsAndOpensTheQuitDialogue) {
    MenuPanels p = MakePanels();
    p.menu->gameObject().SetActive(true);
    Frames(1);
    p.menu->Settings();
    BackKey();
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(Obj("settingsPanel").activeSelf());
    EXPECT_TRUE(Obj("quitPanel").activeSelf());
    BackKey();
    EXPECT_TRUE(Obj("quitPanel").activeSelf());
    p.menu->Quit_No();
    EXPECT_FALSE(Obj("quitPanel").activeSelf());
    p.menu->Quit_Yes();
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The request is kept by Application, not by the fixture, so it is cleared for the tests that
    // follow.
    engine::Application::ClearQuitRequest();
}

TEST_F(MainMenuTest, PlayOpensTheGarageInCameraModeWithAnInterstitial) {
    WithAds();
    MenuPanels p = MakePanels();
    p.menu->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Obj("Canvas").GetComponent<engine::Canvas>()->renderMode, engine::Canvas::RenderMode::Overlay);
    // Drops the requests made while the menu opened, so the comparison below sees Play's request
    // alone.
    adCalls.clear();
    p.menu->Play();
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(p.menu->gameObject().activeSelf());
    EXPECT_FALSE(p.menu->enabled());
    EXPECT_TRUE(p.garage->gameObject().activeSelf());
    EXPECT_EQ(EnableRespectivePanel::menuPanelNum, 2);
    EXPECT_EQ(Obj("Canvas").GetComponent<engine::Canvas>()->renderMode, engine::Canvas::RenderMode::Camera);
    EXPECT_EQ(adCalls, (std::vector<std::string>{"ShowInterstitialAd 0"}));
}

// The handlers work on a panel that was never activated. The addresses themselves are not spelled
// out here, so they can change without touching this test as long as they stay https and distinct.
TEST_F(MainMenuTest, LinksOpenTheConfiguredAddresses) {
    MenuPanels p = MakePanels();
    p.menu->More();
    p.menu->Privacy();
    p.menu->RateUs();
    const auto& urls = engine::Application::OpenedUrls();
    ASSERT_EQ(urls.size(), 3u);
    for (const auto& url : urls) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_NE(urls[0], urls[1]);
    EXPECT_NE(urls[1], urls[2]);
}

// ---- Splash ----------------------------------------------------------------------------

class SplashTest : public MenuTest {
public:
    // The holder stays inactive until both fields are set, so the splash finds its prompt and
    // loading animation when it wakes. Menu is registered too, because the splash ends by loading
    // it.
    Splash* MakeSplash() {
        engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder([](engine::Scene&) {}));
        engine::SceneManager::AddToBuild("Menu",
                                         engine::PlainBuilder([](engine::Scene& s) { s.CreateObject("MenuRoot"); }));
        MakeCommonObjects();
        GameObject* prompt = GameObject::Create("privacyPanel");
        auto controller = std::make_shared<engine::AnimatorController>("Prompt");
        controller->AddParameter("enablePanel").AddParameter("disablePanel").AddState("Idle", nullptr);
        prompt->AddComponent<engine::Animator>()->SetController(controller);
        GameObject* anim = GameObject::Create("loadingAnim");
        anim->SetActive(false);
        GameObject* holder = GameObject::Create("Splash");
        holder->SetActive(false);
        auto* splash = holder->AddComponent<Splash>();
        splash->privacyPanel = prompt;
        splash->loadingAnim = anim;
        holder->SetActive(true);
        return splash;
    }
    bool Prompt(const char* parameter) {
        return Obj("privacyPanel").GetComponent<engine::Animator>()->GetBool(parameter);
    }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
};

// The frame lengths bracket three delays. The prompt appears between 0.095 s and 0.105 s; counted
// from Close, the loading animation appears between 0.28 s and 0.32 s and Menu between 1.92 s and
// 2.12 s. The 6 s spent waiting before Close must not count as an answer.
TEST_F(SplashTest, FirstStartRecordsAcceptanceOnlyWhenThePlayerCloses) {
    Splash* splash = MakeSplash();
    Frames(5, 0.019);  // 0.095 s
    EXPECT_FALSE(Prompt("enablePanel"));
    Frames(1, 0.01);
    EXPECT_TRUE(Prompt("enablePanel"));
    Frames(60, 0.1);
    EXPECT_EQ(Prefs::GetInt("PrivacyPolicy"), 0);  // an unanswered prompt shows again next start
    EXPECT_NE(Scene(), "Menu");

    splash->Close();
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(Prefs::GetInt("PrivacyPolicy"), 1);
    EXPECT_TRUE(Prompt("disablePanel"));
    Frames(2, 0.14);
    EXPECT_FALSE(Obj("loadingAnim").activeSelf());
    Frames(1, 0.04);  // 0.32 s
    EXPECT_TRUE(Obj("loadingAnim").activeSelf());
    Frames(8, 0.2);  // 1.92 s
    EXPECT_NE(Scene(), "Menu");
    Frames(2, 0.1);
    EXPECT_EQ(Scene(), "Menu");
}

TEST_F(SplashTest, LaterStartsSkipThePrompt) {
    Prefs::SetInt("PrivacyPolicy", 1);
    MakeSplash();
    // Read before any frame has run, so the choice must be made while the splash is being
    // activated.
    EXPECT_FALSE(Obj("privacyPanel").activeSelf());
    EXPECT_TRUE(Obj("loadingAnim").activeSelf());
    Frames(19, 0.1);
    EXPECT_NE(Scene(), "Menu");
    EXPECT_FALSE(Prompt("enablePanel"));
    Frames(2, 0.1);
    EXPECT_EQ(Scene(), "Menu");
}

}  // namespace
}  // namespace menutest
