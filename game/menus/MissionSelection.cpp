#include "game/menus/MissionSelection.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/OrvaneAdsMediation.h"
#include "game/ads/RewardedOffer.h"
#include "game/level/LoadErrorPanel.h"
#include "game/level/SceneLoad.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Garrage.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MenuWiring.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"
#include "game/state/LevelStars.h"

using MenuWiring::At;
using MenuWiring::Field;
using MenuWiring::PlayClickSound;

engine::Ref<MissionSelection> MissionSelection::instance;
int MissionSelection::num = 0;

const engine::MethodTable MissionSelection::methods{
    TW_METHOD(MissionSelection, ModeSelected),
    TW_METHOD(MissionSelection, LevelSelected),
    TW_METHOD(MissionSelection, Play),
    TW_METHOD(MissionSelection, Back),
    TW_METHOD(MissionSelection, PanelBack),
    TW_METHOD(MissionSelection, ShowUnlockRewarded),
    TW_METHOD(MissionSelection, OnRewardedCompleted),
    TW_METHOD(MissionSelection, onRewardedVideoCompleted),
    TW_METHOD(MissionSelection, CloseDialogue),
    TW_METHOD(MissionSelection, Unlocking),
    TW_METHOD(MissionSelection, WatchUnlockVideo),
    TW_METHOD(MissionSelection, CloseNotice),
};

namespace {

engine::GameObject& Child(engine::GameObject& parent, int index) {
    engine::Transform& t = parent.transform();
    if (index >= t.ChildCount())
        throw engine::EngineError("level button '" + parent.Path() + "' has " + std::to_string(t.ChildCount()) +
                                  " children; child " + std::to_string(index) + " is needed");
    return t.GetChild(index);
}

constexpr int kHighlight = 0;
constexpr int kLockPicture = 5;

}  // namespace

void MissionSelection::OnEnable() {
    MenuWiring::SetCanvasMode(engine::Canvas::RenderMode::Overlay);
    EnableRespectivePanel::menuPanelNum = 3;
    MenuAds::RefreshBanner();
}

void MissionSelection::Start() {
    instance = this;
    RefreshLocks();
    Child(Field(At(Buttons, 0, "MissionSelection.Buttons"), "Buttons"), kHighlight).SetActive(true);
    // Only this panel unlocks on a completion; a reloaded "Menu" subscribes its own panel and the
    // old one has unsubscribed on its way out.
    if (OrvaneAdsMediation* ads = OrvaneAdsMediation::Instance.Get())
        rewardedToken_ = ads->OnRewardedAdCompleted.Add(this, &MissionSelection::OnRewardedCompleted);
}

void MissionSelection::OnDestroy() {
    if (rewardedToken_ == 0) return;
    if (OrvaneAdsMediation* ads = OrvaneAdsMediation::Instance.Get()) ads->OnRewardedAdCompleted.Remove(rewardedToken_);
    rewardedToken_ = 0;
}

void MissionSelection::Update() {
    if (engine::Input::BackKeyDown()) {
        PlayClickSound();
        SetEnabled(false);
        LeaveForGarage();
    }
    TotalEarning->text = std::to_string(engine::Prefs::GetInt("TotalScore"));
    ShowVideoAvailability();
}

void MissionSelection::ShowVideoAvailability() {
    // A button that can be pressed but looks unavailable: the press explains why.
    const bool available = RewardedOffer::Available(MenuAds::kSceneId);
    const engine::ColourTints tints;
    for (const auto& ref : rewardedBtns) {
        engine::GameObject* o = ref.Get();
        if (!o) continue;
        if (auto* button = o->GetComponent<engine::Button>()) {
            button->colours.normal = available ? tints.normal : tints.disabled;
            button->colours.highlighted = available ? tints.highlighted : tints.disabled;
        }
    }
}

void MissionSelection::WatchUnlockVideo() {
    if (RewardedOffer::Available(MenuAds::kSceneId)) {
        MenuAds::ShowRewarded();
        return;
    }
    Field(rewardedDialogue, "rewardedDialogue").SetActive(true);
    rewardedDialogueText->text = kNoVideoNotice;
    CancelInvoke("CloseNotice");
    Invoke("CloseNotice", kNoticeSeconds);
}

void MissionSelection::CloseNotice() {
    if (rewardedDialogueText && rewardedDialogueText->text == kNoVideoNotice) CloseDialogue();
}

void MissionSelection::ModeSelected(int crop) {
    Field(At(panels, crop, "MissionSelection.panels"), "panels").SetActive(true);
    Field(modePanel, "modePanel").SetActive(false);
    General::CurrentLevel = crop * LevelNumbering::kLevelsPerCrop;
    Child(Field(At(Buttons, General::CurrentLevel, "MissionSelection.Buttons"), "Buttons"), kHighlight).SetActive(true);
}

void MissionSelection::LevelSelected(int level) {
    PlayClickSound();
    At(Buttons, level, "MissionSelection.Buttons");
    for (size_t i = 0; i < Buttons.size(); ++i)
        Child(Field(Buttons[i], "Buttons"), kHighlight).SetActive(static_cast<int>(i) == level);
    General::CurrentLevel = level;
}

void MissionSelection::Play() {
    const int level = General::CurrentLevel;
    if (!LevelNumbering::IsValidLevel(level)) return;
    const int crop = LevelNumbering::CropGroup(level);
    if (static_cast<size_t>(crop) >= panels.size() || !Field(panels[crop], "panels").activeSelf()) return;
    PlayClickSound();
    StartCoroutine(AsynchronousLoad("GamePlay"));
    Field(loadingUI, "loadingUI").SetActive(true);
    SetEnabled(false);
    MenuAds::ShowInterstitial();
}

void MissionSelection::Back() {
    PlayClickSound();
    LeaveForGarage();
    SetEnabled(false);
}

void MissionSelection::LeaveForGarage() {
    engine::GameObject& garage = Field(SelectionPanel, "SelectionPanel");
    garage.SetActive(true);
    gameObject().SetActive(false);
    MenuWiring::Need<Garrage>(garage, "Garrage behaviour").SetEnabled(true);
    MenuAds::ShowInterstitial();
    MenuWiring::SetCanvasMode(engine::Canvas::RenderMode::Camera);
}

void MissionSelection::PanelBack() {
    Field(modePanel, "modePanel").SetActive(true);
    for (const auto& panel : panels) Field(panel, "panels").SetActive(false);
}

void MissionSelection::ShowUnlockRewarded(int n) { num = n; }

void MissionSelection::OnRewardedCompleted() {
    engine::Prefs::SetInt("lvl_lockstate" + std::to_string(num), 0);
    RefreshLocks();
    // Tell the player what the video paid for.
    if (rewardedDialogueText) rewardedDialogueText->text = UnlockMessage(num);
    if (rewardedDialogue) rewardedDialogue->SetActive(true);
}

void MissionSelection::onRewardedVideoCompleted() {}

void MissionSelection::CloseDialogue() {
    Field(rewardedDialogue, "rewardedDialogue").SetActive(false);
    rewardedDialogueText->text.clear();
}

void MissionSelection::Unlocking(int level) {
    if (MenuWiring::LockState(level) != 0) return;
    engine::GameObject& button = Field(At(Buttons, level, "MissionSelection.Buttons"), "Buttons");
    MenuWiring::Need<engine::Button>(button, "button").SetEnabled(true);
    Child(button, kLockPicture).SetActive(false);
}

engine::Routine MissionSelection::AsynchronousLoad(std::string scene) {
    return LoadSceneBehindBar(std::move(scene), loadingBar, [panel = loadError](const std::string& error) {
        if (LoadErrorPanel* p = panel.Get()) p->Show(error);
    });
}

std::string MissionSelection::UnlockMessage(int level) {
    std::string crop = LevelNumbering::CropName(LevelNumbering::CropGroup(level));
    if (!crop.empty()) crop[0] = static_cast<char>(crop[0] - 'a' + 'A');
    return "Video watched! " + crop + " level " + std::to_string(LevelNumbering::JobOf(level) + 1) +
           " is now unlocked.";
}

void MissionSelection::RefreshLocks() {
    for (size_t i = 0; i < Buttons.size(); ++i) {
        const int level = static_cast<int>(i);
        Unlocking(level);
        if (MenuWiring::LockState(level) == 0)
            Field(At(rewardedBtns, level, "MissionSelection.rewardedBtns"), "rewardedBtns").SetActive(false);
    }
    ShowProgress();
}

void MissionSelection::ShowProgress() {
    int next = -1;  // of the crop being walked
    for (size_t i = 0; i < Buttons.size(); ++i) {
        const int level = static_cast<int>(i);
        if (LevelNumbering::JobOf(level) == 0) next = -1;
        const int stars = LevelStars::FromStored(engine::Prefs::GetInt(LevelStars::Key(level)));
        const bool open = MenuWiring::LockState(level) == 0;
        // The next level to play: the crop's first open level not yet won.
        if (next < 0 && open && stars == 0) next = level;
        if (i < starRows.size()) {
            engine::Text* row = starRows[i].Get();
            if (!row) throw engine::EngineError("MissionSelection.starRows entry " + std::to_string(i) + " is not set");
            row->text = stars > 0 ? LevelStars::Row(stars) : "";
        }
        if (i < doneBadges.size()) Field(doneBadges[i], "doneBadges").SetActive(stars > 0);
        if (i < nextBadges.size()) Field(nextBadges[i], "nextBadges").SetActive(next == level);
    }
}
