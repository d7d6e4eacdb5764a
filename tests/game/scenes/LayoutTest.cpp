#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Screen.h"
#include "engine/services/Reachability.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchStick.h"
#include "engine/ui/UIFrame.h"
#include "engine/ui/UIScreen.h"
#include "game/ads/BannerArea.h"
#include "game/controls/GamePlayTouch.h"
#include "game/level/UIScript.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Garrage.h"
#include "game/menus/MissionSelection.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SplashScene.h"
#include "game/state/General.h"
#include "sdk/common/Runtime.h"
#include "sdk/common/Screen.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Rect;

const std::filesystem::path kFarm = std::filesystem::path(TW_SOURCE_DIR) / "assets" / "data" / "farm.json";

// The screens every panel must work on: phone and tablet shapes from 4:3 to 21:9.
const glm::ivec2 kSizes[] = {{800, 480}, {1280, 720}, {1024, 768}, {2340, 1080}, {2560, 1440}};

// A notch on the left, rounded corners on the right and a home bar at the bottom.
glm::ivec4 PhoneInsets(glm::ivec2 s) {
    return {static_cast<int>(std::lround(s.x * 0.06)), 0, static_cast<int>(std::lround(s.x * 0.02)),
            static_cast<int>(std::lround(s.y * 0.04))};
}

// The standard banner where the screens ask for theirs: bottom edge.
Rect BottomBanner(glm::ivec2 s) {
    sdk::BannerSurface b;
    b.width = 320;
    b.height = 50;
    b.placement = {sdk::BannerPlacement::Edge::Bottom, sdk::BannerPlacement::Align::Center, 0};
    return BannerArea::Of(b, s.x, s.y);
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect i = a.Intersect(b);
    return i.Width() > 0.5f && i.Height() > 0.5f;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

std::string Str(const Rect& r) {
    std::ostringstream o;
    o << "(" << r.min.x << "," << r.min.y << ")-(" << r.max.x << "," << r.max.y << ")";
    return o.str();
}

// Where the ink of a fitted text lands inside its box.
Rect InkOf(const engine::Text& text, const Rect& box, glm::vec2 size) {
    const int i = static_cast<int>(text.alignment);
    const glm::vec2 anchor{(i % 3) * 0.5f, (i / 3) * 0.5f};
    const glm::vec2 at = box.min + (box.Size() - size) * anchor;
    return {at, at + size};
}

// What a player can press and read on the screen as it is now, checked against the rules:
// every control and text inside the usable area (safe area, clear of banners), no two
// controls over each other, none smaller than a fingertip, every text fitting its box, and
// no two texts drawn over each other. A stick's zone (the wide area where a thumb lands to
// walk) is no button: it must lie in the usable area, and the controls drawn over it take
// their presses first, but a zone drawn over a control would take that control's presses.
struct Report {
    std::vector<std::string> problems;
    int controls = 0;  // controls and texts a player can reach: a walk that sees none checks nothing
    int texts = 0;
};

Report Check(glm::ivec2 screen) {
    const engine::UIFrame frame = engine::UIFrame::Build(glm::vec2(screen));
    const Rect usable = engine::UIScreen::UsableArea();
    // What is on screen so far, with what is wrong with it; a backdrop drawn later hides it all.
    struct Seen {
        const GameObject* object;
        Rect rect;
        std::vector<std::string> problems;
    };
    std::vector<Seen> controls, texts, zones;
    for (const engine::UINode& n : frame.nodes) {
        const GameObject& o = *n.object;
        const Rect r = n.placement.screen.Intersect(n.clip);
        // A backdrop over the whole screen keeps presses (and eyes) off everything drawn before it.
        if (const auto* g = o.GetComponent<engine::Graphic>();
            g && g->enabled() && g->raycastTarget && Inside(Rect{{0, 0}, glm::vec2(screen)}, n.placement.screen)) {
            controls.clear();
            texts.clear();
            zones.clear();
        }
        const Rect& own = n.placement.screen;
        const auto* s = o.GetComponent<engine::Selectable>();
        const bool live = s && s->enabled() && s->interactable() && !r.Empty();
        if (live && o.GetComponent<engine::TouchStick>()) {
            Seen seen{&o, own, {}};
            if (!Inside(own, usable)) seen.problems.push_back(Str(own) + " leaves the usable area " + Str(usable));
            for (const Seen& c : controls)
                if (Overlap(own, c.rect)) seen.problems.push_back(Str(own) + " is a zone over " + c.object->Path());
            zones.push_back(std::move(seen));
        } else if (live) {
            Seen seen{&o, own, {}};
            if (!Inside(own, usable)) seen.problems.push_back(Str(own) + " leaves the usable area " + Str(usable));
            // A fingertip: the game's 88 units, at the scale the canvas lays them out at.
            const float minSide = 88.0f * frame.canvases[n.canvas].canvas->ScaleFactor(glm::vec2(screen));
            if (std::min(own.Width(), own.Height()) < minSide - 0.5f)
                seen.problems.push_back(Str(own) + " is smaller than " + std::to_string(minSide) + " px");
            for (const Seen& c : controls)
                if (Overlap(own, c.rect)) seen.problems.push_back(Str(own) + " overlaps " + c.object->Path());
            controls.push_back(std::move(seen));
        }
        if (const auto* t = o.GetComponent<engine::Text>(); t && t->enabled() && !t->text.empty() && !r.Empty()) {
            const engine::TextFit fit = t->Fit(n.placement);
            const Rect ink = InkOf(*t, own, fit.size);
            Seen seen{&o, ink, {}};
            const std::string quoted = "\"" + t->text + "\" ";
            if (!fit.fits) seen.problems.push_back(quoted + "does not fit its box " + Str(own));
            if (!Inside(ink, usable)) seen.problems.push_back(quoted + Str(ink) + " leaves the usable area");
            for (const Seen& other : texts)
                if (Overlap(ink, other.rect)) seen.problems.push_back(quoted + "is drawn over " + other.object->Path());
            texts.push_back(std::move(seen));
        }
    }
    Report report;
    for (const auto* list : {&controls, &texts, &zones})
        for (const Seen& seen : *list)
            for (const std::string& p : seen.problems) report.problems.push_back(seen.object->Path() + " " + p);
    report.controls = static_cast<int>(controls.size() + zones.size());
    report.texts = static_cast<int>(texts.size());
    return report;
}

std::vector<std::string> Problems(glm::ivec2 screen) { return Check(screen).problems; }

// The real scenes on a headless engine, offline, with an empty store.
class LayoutTest : public twtest::EngineTest {
public:
    engine::RuntimeBuilder Needs() const override {
        return engine::RuntimeBuilder().WithInput().WithPhysics().WithTweens().WithAnimators();
    }
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetAssetRoot(std::filesystem::path(TW_SOURCE_DIR) / "assets");
        engine::Reachability::SetForcedOffline(true);
        engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder(BuildSplashScene));
        engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder(BuildMenuScene));
        engine::SceneManager::AddToBuild("GamePlay", GamePlayBuilder(kFarm));
    }

    void Load(const std::string& scene) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
        Frames(2, 0.02);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
    }
    GameObject& Obj(const std::string& name) const {
        GameObject* o = engine::SceneManager::GetActiveScene().Find(name, true);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    // Checks the screen as it stands on every size, with and without a banner and a safe inset.
    void Walk(const std::string& what) {
        for (const glm::ivec2 size : sizes_)
            for (const bool banner : {false, true})
                for (const bool inset : {false, true}) {
                    engine::UIScreen::SetSize(glm::vec2(size));
                    engine::Screen::SetSafeInsets(inset ? PhoneInsets(size) : glm::ivec4(0));
                    engine::UIScreen::ClearReserved();
                    if (banner) engine::UIScreen::SetReserved("banners", {BottomBanner(size)});
                    const Report report = Check(size);
                    const std::string where = what + " at " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                              (banner ? ", banner" : "") + (inset ? ", safe inset" : "");
                    for (const std::string& p : report.problems) ADD_FAILURE() << where << ": " << p;
                    EXPECT_GT(report.controls + report.texts, 0) << where << ": nothing on the screen to check";
                    checked_++;
                }
        engine::UIScreen::SetSize({1280, 720});
        engine::UIScreen::ClearReserved();
        engine::Screen::SetSafeInsets(glm::ivec4(0));
    }
    // Shows an object for one walk, then hides it again.
    void WalkWith(const std::string& name) {
        GameObject& o = Obj(name);
        o.SetActive(true);
        Walk(engine::SceneManager::GetActiveScene().name() + " with " + name);
        o.SetActive(false);
    }

    // The splash's privacy prompt and its loading look.
    void WalkSplash() {
        Load("Splash");
        Frames(60, 0.02);  // the prompt's show animation has run
        Walk("Splash with the privacy prompt");
        Obj("privacyPanel").SetActive(false);
        Obj("loadingAnim").SetActive(true);
        Walk("Splash loading");
    }
    void WalkMenus();
    void WalkGamePlay();

    std::vector<glm::ivec2> sizes_{std::begin(kSizes), std::end(kSizes)};
    int checked_ = 0;
};

TEST_F(LayoutTest, SplashPromptAndLoading) {
    WalkSplash();
    EXPECT_EQ(checked_, 2 * 20);
}

TEST_F(LayoutTest, EveryMenuPanelAndDialog) { WalkMenus(); }

TEST_F(LayoutTest, EveryGamePlayHudAndDialog) { WalkGamePlay(); }

// The largest UI scale on the smallest screen: every screen still fits, because the scale grows
// the layout only as far as the usable area holds it, and on a screen with room it does grow.
TEST_F(LayoutTest, TheLargestUIScaleFitsTheSmallestScreen) {
    engine::UIScreen::SetScale(4);  // the most the setting takes
    ASSERT_EQ(engine::UIScreen::Scale(), 4.0f);
    sizes_ = {{800, 480}};
    WalkSplash();
    WalkMenus();
    WalkGamePlay();
    EXPECT_GT(checked_, 0);

    const engine::Canvas& canvas = *Obj("Canvas").GetComponent<engine::Canvas>();
    struct Case {
        glm::ivec2 screen;
        bool banner;
        float least, most;  // the scale applied
    };
    const Case cases[] = {
        {{800, 480}, false, 1.05f, 1.1f},     // a little room to spare
        {{800, 480}, true, 1.0f, 1.0f},       // the banner takes it
        {{2560, 1440}, false, 1.03f, 1.1f},   // 16:9: a little less height to spare
        {{2400, 1800}, false, 1.05f, 1.25f},  // 4:3 leaves more height
    };
    for (const Case& c : cases) {
        engine::UIScreen::SetSize(glm::vec2(c.screen));
        engine::UIScreen::ClearReserved();
        if (c.banner) engine::UIScreen::SetReserved("banners", {BottomBanner(c.screen)});
        const float applied = canvas.EffectiveUIScale(glm::vec2(c.screen));
        EXPECT_GE(applied, c.least) << c.screen.x << "x" << c.screen.y << (c.banner ? " with a banner" : "");
        EXPECT_LE(applied, c.most) << c.screen.x << "x" << c.screen.y << (c.banner ? " with a banner" : "");
    }
    engine::UIScreen::ClearReserved();
    engine::UIScreen::SetScale(0.8f);  // below 1 the setting applies as it is
    EXPECT_FLOAT_EQ(canvas.EffectiveUIScale({800, 480}), 0.8f);
}

void LayoutTest::WalkMenus() {
    engine::Prefs::SetInt("TotalScore", 1234567);  // the widest coin count a player will see
    // Stars and ticks on won levels, the mark of the next one: every badge a level list shows.
    for (int level = 0; level < 25; ++level)
        if (level % 5 < 2) engine::Prefs::SetInt("Stars" + std::to_string(level), 3 - level % 5);
    EnableRespectivePanel::menuPanelNum = 1;
    Load("Menu");
    Walk("main menu");
    WalkWith("settingsPanel");
    WalkWith("quitPanel");

    EnableRespectivePanel::menuPanelNum = 2;
    Load("Menu");
    Walk("garage, vehicle 0 (Next)");
    Obj("GunSelectionPanel").GetComponent<Garrage>()->RightArrow();
    Frames(2, 0.02);
    Walk("garage, vehicle 1 (Buy)");
    WalkWith("cashDialog");

    EnableRespectivePanel::menuPanelNum = 3;
    Load("Menu");
    Walk("crop chooser");
    auto* missions = Obj("MissionSelectionPanel").GetComponent<MissionSelection>();
    for (int crop = 0; crop < 5; ++crop) {
        missions->ModeSelected(crop);
        Frames(1, 0.02);
        Walk("levels of crop " + std::to_string(crop));
        missions->PanelBack();
        Frames(1, 0.02);
    }
    Obj("rewardedDialogueText").GetComponent<engine::Text>()->text = "No video right now. Try again in a moment.";
    WalkWith("rewardedDialogue");
    WalkWith("loadingUI");
}

void LayoutTest::WalkGamePlay() {
    for (const int level : {0, 1, 3, 4}) {  // driving, on foot, an implement to attach, bundles to count
        General::CurrentLevel = level;
        Load("GamePlay");
        const std::string at = "level " + std::to_string(level);
        UIScript& ui = *UIScript::instance;
        Walk(at + " objective");
        ui.BtnOk();
        Frames(2, 0.02);
        Walk(at + " in play");
        const char* const dialogs[] = {"Guide1Panel", "Guide2Panel", "dia_pause", "dia_settings",
                                       "dia_success", "dia_failed",  "dia_note",  "rateUsPopup"};
        for (const char* dialog : dialogs) Obj(dialog).SetActive(false);  // one at a time, as the level opens them
        ui.starsText->text = "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x86";      // what a win writes there
        ui.bestStarsText->text = "Best \xE2\x98\x85\xE2\x98\x85\xE2\x98\x85";
        for (const char* dialog : dialogs) WalkWith(dialog);
        // The same for a left-handed player: the controls change sides, the rest stays.
        auto* touch = Obj("HudSafe").GetComponent<GamePlayTouch>();
        ASSERT_NE(touch, nullptr);
        touch->SwapHands();
        Frames(1, 0.02);
        ASSERT_TRUE(touch->LeftHanded());
        Walk(at + " in play, left-handed");
        for (const char* guide : {"Guide1Panel", "Guide2Panel"}) WalkWith(guide);
        touch->SwapHands();
    }
    // What shows only in parts of a level, each on its own as the level shows it.
    for (const char* part : {"btnAttach", "btnDetach", "BtnsPanel", "doorBtn", "ProgressPanel", "SeedingPanel"})
        WalkWith(part);
    Obj("cf2").transform().SetLocalScale(glm::vec3(1));
    Obj("drive_canvas").SetActive(false);
    Walk("on foot");
}

// A phone held upright stops the level and asks to be turned; turned back, the level goes on
// with its own pause untouched, on every scene.
TEST_F(LayoutTest, UprightScreenHoldsTheGameBehindANotice) {
    General::CurrentLevel = 0;
    for (const char* scene : {"Splash", "Menu", "GamePlay"}) {
        SCOPED_TRACE(scene);
        engine::UIScreen::SetSize({2340, 1080});
        Load(scene);
        GameObject& notice = Obj("TurnPhoneNotice");
        EXPECT_FALSE(notice.activeSelf());
        engine::UIScreen::SetSize({1080, 2340});
        Frames(1, 0.02);
        EXPECT_TRUE(notice.activeSelf());
        EXPECT_TRUE(engine::Time::Held());
        const double stopped = engine::Time::GameTime();
        Frames(10, 0.02);
        EXPECT_EQ(engine::Time::GameTime(), stopped);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the game's own pause is left alone";
        for (const std::string& p : Problems({1080, 2340})) ADD_FAILURE() << "upright: " << p;
        engine::UIScreen::SetSize({2340, 1080});
        Frames(1, 0.02);
        EXPECT_FALSE(notice.activeSelf());
        EXPECT_FALSE(engine::Time::Held());
        Frames(5, 0.02);
        EXPECT_GT(engine::Time::GameTime(), stopped);
        // Leaving the scene while upright never leaves the next one held.
        engine::UIScreen::SetSize({1080, 2340});
        Frames(1, 0.02);
    }
    engine::UIScreen::SetSize({1280, 720});
    Load("Menu");
    EXPECT_FALSE(engine::Time::Held());
}

// The rules themselves: a control off the usable area, two controls over each other, a small
// control, a text too long for its box and two texts over each other are each caught.
TEST_F(LayoutTest, TheRulesCatchEachFault) {
    Load("Splash");
    GameObject* canvas = engine::GameObject::Create("Probe");
    canvas->AddComponent<engine::Canvas>()->sortOrder = 100;
    const auto make = [&](const char* name, glm::vec2 at, glm::vec2 size) {
        GameObject* o = engine::GameObject::Create(name, canvas);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0);
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return o;
    };
    const auto count = [&](const std::string& needle) {
        int n = 0;
        for (const std::string& p : Problems({1280, 720}))
            if (p.find("Probe/") != std::string::npos && p.find(needle) != std::string::npos) ++n;
        return n;
    };
    // The probe sits over the splash: hide what the splash shows, so that only the probe counts.
    Obj("privacyPanel").SetActive(false);
    make("A", {100, 100}, {100, 100})->AddComponent<engine::Button>();
    EXPECT_EQ(count("Probe/A"), 0);
    make("B", {150, 150}, {100, 100})->AddComponent<engine::Button>();
    EXPECT_EQ(count("overlaps Probe/A"), 1);
    make("C", {400, 100}, {60, 100})->AddComponent<engine::Button>();
    EXPECT_EQ(count("smaller than"), 1);
    engine::UIScreen::SetReserved("banners", {BottomBanner({1280, 720})});
    make("D", {600, 640}, {100, 80})->AddComponent<engine::Button>();
    EXPECT_EQ(count("Probe/D (600,640)-(700,720) leaves the usable area"), 1);
    engine::UIScreen::ClearReserved();
    auto* text = make("T", {800, 100}, {100, 40})->AddComponent<engine::Text>();
    text->text = "Sunflower";
    text->fontSize = 40;
    EXPECT_EQ(count("does not fit"), 1);
    text->text = "Sun";
    EXPECT_EQ(count("does not fit"), 0);
    auto* over = make("U", {800, 100}, {100, 40})->AddComponent<engine::Text>();
    over->text = "Sun";
    over->fontSize = 40;
    EXPECT_EQ(count("is drawn over Probe/T"), 1);

    // A stick's zone: buttons over it are fine, and so is its size; lying over a button, or
    // off the usable area, is not.
    make("Zone", {1000, 100}, {60, 300})->AddComponent<engine::TouchStick>();
    make("OnZone", {1000, 150}, {100, 100})->AddComponent<engine::Button>();
    EXPECT_EQ(count("Probe/Zone"), 0);
    EXPECT_EQ(count("Probe/OnZone"), 0);
    make("ZoneOverA", {120, 500}, {300, 200})->AddComponent<engine::TouchStick>();
    make("Under", {200, 560}, {100, 100})->AddComponent<engine::Button>();
    EXPECT_EQ(count("Probe/ZoneOverA"), 0);
    make("ZoneOverButton", {180, 540}, {300, 140})->AddComponent<engine::TouchStick>();
    EXPECT_EQ(count("Probe/ZoneOverButton (180,540)-(480,680) is a zone over Probe/Under"), 1);
    engine::UIScreen::SetReserved("banners", {BottomBanner({1280, 720})});
    EXPECT_EQ(count("Probe/ZoneOverA (120,500)-(420,700) leaves the usable area"), 1);
    engine::UIScreen::ClearReserved();
}

}  // namespace

namespace {

// A banner the networks put up takes its strip out of the usable area; taken down, it gives it back.
TEST(BannerArea, ReservesTheStripOfEveryBannerUp) {
    engine::UIScreen::SetSize({2340, 1080});
    sdk::Screen& screen = sdk::Runtime::Get().screen();
    sdk::BannerSurface bottom;
    bottom.width = 320;
    bottom.height = 50;
    bottom.placement = {sdk::BannerPlacement::Edge::Bottom, sdk::BannerPlacement::Align::Left, 0};
    const int id = screen.AddBanner(bottom);
    BannerArea::Reserve();
    EXPECT_EQ(engine::UIScreen::UsableArea(), (Rect{{0, 0}, {2340, 1030}}));
    sdk::BannerSurface wide;
    wide.width = 728;
    wide.height = 90;
    wide.placement = {sdk::BannerPlacement::Edge::Top, sdk::BannerPlacement::Align::Offset, 100};
    const Rect top = BannerArea::Of(wide, 2340, 1080);
    EXPECT_EQ(top, (Rect{{100, 0}, {828, 90}}));
    screen.RemoveBanner(id);
    BannerArea::Reserve();
    EXPECT_EQ(engine::UIScreen::UsableArea(), (Rect{{0, 0}, {2340, 1080}}));
    engine::UIScreen::SetSize({1280, 720});
}

}  // namespace
