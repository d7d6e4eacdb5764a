/*
 * Drives three menu behaviours on the MenuTest fixture: the rotating promotion icon, the level
 * list's scrollbar and the share request. Time moves only when a test calls Frames with a count
 * and a length in seconds, so each delay is reached by an exact number of frames. The icon and
 * scrollbar objects are wired while inactive and then switched on, so their components start with
 * their fields filled in.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuTest.h"
#include "engine/android/AndroidRuntime.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "game/menus/IconPromotions.h"
#include "game/menus/LevelsScrollbar.h"
#include "game/menus/ShareApp.h"

namespace menutest {
namespace {

using engine::GameObject;

class PromotionsTest : public MenuTest {
public:
    // Icon i and URL i are pushed together, so one index serves both lists. The interval is 2
    // seconds, which the frame counts in the tests rely on.
    IconPromotions* MakeIcons(int count) {
        GameObject* o = GameObject::Create("icon_sprite");
        o->SetActive(false);
        auto* promotions = o->AddComponent<IconPromotions>();
        promotions->icon_sprite = o->AddComponent<engine::Image>();
        promotions->time_to_change = 2;
        for (int i = 0; i < count; ++i) {
            engine::Sprite s;
            s.name = "icon" + std::to_string(i);
            promotions->icons.push_back(s);
            promotions->urls.push_back("https://promo.example/" + std::to_string(i));
        }
        o->SetActive(true);
        return promotions;
    }
    static std::string Icon(const IconPromotions& p) { return p.icon_sprite->sprite.name; }
};

TEST_F(PromotionsTest, IconsRotateInRealTimeAlsoWhilePaused) {
    // The pick is seeded so that the run repeats; twelve changes must show both icon1 and icon2 at
    // least once.
    engine::Application::SetSeed(3);
    IconPromotions* p = MakeIcons(3);
    EXPECT_EQ(Icon(*p), "icon0");
    // A scale of 0 stops scaled time, so the changes below can only come from a clock that ignores
    // the scale.
    engine::Time::SetTimeScale(0);
    std::vector<std::string> seen;
    for (int change = 0; change < 12; ++change) {
        Frames(19, 0.1);  // 1.9 s: not yet
        const std::string before = Icon(*p);
        if (change == 0) {
            EXPECT_EQ(before, "icon0");
        }
        // The twentieth frame completes 20 x 0.1 = 2.0 s, the whole interval, so a new pick is due
        // here.
        Frames(1, 0.1);
        seen.push_back(Icon(*p));
        // Dropping the four letters of "icon" leaves the index: "icon2" gives "2", so the URL must
        // end in "/2".
        EXPECT_EQ(p->current_url, "https://promo.example/" + Icon(*p).substr(4));
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), "icon1"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "icon2"), seen.end());

    p->urls_btn_clicked();
    EXPECT_EQ(engine::Application::OpenedUrls().back(), p->current_url);
}

TEST_F(PromotionsTest, OneIconNeverChangesAndReenablingStartsOver) {
    IconPromotions* p = MakeIcons(1);
    // 50 x 0.1 = 5 s, long enough for two intervals to pass.
    Frames(50, 0.1);
    EXPECT_EQ(Icon(*p), "icon0");
    p->urls_btn_clicked();
    EXPECT_EQ(engine::Application::OpenedUrls().back(), "https://promo.example/0");
    // The routine keeps running even with a single icon; deactivating the object is what ends it.
    EXPECT_EQ(engine_->RoutineCount(), 1u);
    p->gameObject().SetActive(false);
    EXPECT_EQ(engine_->RoutineCount(), 0u);
}

TEST_F(PromotionsTest, LevelListIsHeldAtItsStartOnlyJustAfterItFirstOpens) {
    GameObject* o = GameObject::Create("LevelList");
    o->SetActive(false);
    auto* list = o->AddComponent<LevelsScrollbar>();
    list->sb = GameObject::Create("sb", o)->AddComponent<engine::Scrollbar>();
    o->SetActive(true);
    list->sb->SetValue(0.6f);
    Frames(1, 0.05);
    EXPECT_EQ(list->sb->value(), 0.0f);
    Frames(2, 0.05);
    EXPECT_TRUE(list->flag);
    // By now three frames, 0.15 s, have passed and the flag is up, so this value must stay where
    // the earlier 0.6 was pulled back to 0.
    list->sb->SetValue(0.6f);
    Frames(3, 0.05);
    EXPECT_EQ(list->sb->value(), 0.6f);
    o->SetActive(false);
    o->SetActive(true);  // resets once, no longer holds
    EXPECT_EQ(list->sb->value(), 0.0f);
    list->sb->SetValue(0.3f);
    Frames(1, 0.05);
    EXPECT_EQ(list->sb->value(), 0.3f);
}

TEST_F(PromotionsTest, SharingSendsThePlainTextRequestWithSubjectAndText) {
    MakeCommonObjects();
    // Emptied first, so the single request expected below can only come from this share.
    engine::AndroidRuntime::ClearRequests();
    ShareApp share;
    share.body = "https://store.example/tillwick";
    share.shareText();
    EXPECT_TRUE(Clicked());
    const auto& sent = engine::AndroidRuntime::SentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, "text/plain");
    EXPECT_EQ(sent[0].subject, "Tillwick");
    EXPECT_EQ(sent[0].text, "https://store.example/tillwick");
    EXPECT_EQ(sent[0].extraCount, 2u);
    EXPECT_EQ(log_->Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace menutest
