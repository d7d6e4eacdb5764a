/*
 * Lets the player pick a crop and then a level, and starts it. ModeSelected and LevelSelected
 * leave the choice in General::CurrentLevel, which Play checks before loading the "GamePlay"
 * scene. Locks live in Prefs, and RefreshLocks brings the buttons in line with them at Start and
 * after a video unlock. For such an unlock, ShowUnlockRewarded has to put the level in num before
 * the video completes; WatchUnlockVideo requests the video, and OnRewardedCompleted opens the
 * level num then holds.
 */
#include "game/menus/MissionSelection.h"

#include <string>

#include "engine/core/Configured.h"
#include "engine/core/FieldCheck.h"
#include "engine/core/ResetRegistry.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/OrvaneAdsMediation.h"
#include "game/ads/RewardedOffer.h"
#include "game/level/LoadErrorPanel.h"
#include "game/level/SceneLoad.h"
#include "game/level/SceneSound.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Garrage.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MenuCanvas.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"
#include "game/state/LevelStars.h"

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

std::vector<engine::FieldProblem> MissionSelection::Missing() const {
    engine::FieldCheck check;
    check.Carries<Garrage>(SelectionPanel, "SelectionPanel")
        .Set(modePanel, "modePanel")
        .Set(loadingUI, "loadingUI")
        .Set(TotalEarning, "TotalEarning")
        .Set(rewardedDialogueText, "rewardedDialogueText")
        .Set(rewardedDialogue, "rewardedDialogue")
        .EntriesSet(panels, LevelNumbering::kCropCount, "panels")
        .EntriesCarry<engine::Button>(Buttons, LevelNumbering::kLevelCount, "Buttons")
        .EntriesSet(rewardedBtns, Buttons.size(), "rewardedBtns")
        .EntriesSet(starRows, 0, "starRows")
        .EntriesSet(doneBadges, 0, "doneBadges")
        .EntriesSet(nextBadges, 0, "nextBadges");
    // GetChild(kLockPicture) needs one child more than its index, hence the + 1: index 2 would
    // need three children. Null entries are skipped because EntriesCarry above already covers
    // them.
    for (size_t i = 0; i < Buttons.size(); ++i)
        if (const engine::GameObject* button = Buttons[i].Get())
            check.Children(*button, kLockPicture + 1, "Buttons[" + std::to_string(i) + "]");
    return check.Problems();
}

void MissionSelection::OnEnable() {
    MenuCanvas::SetMode(*this, engine::Canvas::RenderMode::Overlay);
    EnableRespectivePanel::menuPanelNum = 3;
    MenuAds::RefreshBanner();
}

void MissionSelection::Start() {
    instance = this;
    RefreshLocks();
    Buttons[0]->transform().GetChild(kHighlight).SetActive(true);
    // Only this panel unlocks on a completion; a reloaded "Menu" subscribes its own panel and the
    // old one has unsubscribed on its way out.
    if (OrvaneAdsMediation* ads = OrvaneAdsMediation::Instance.Get())
        rewardedToken_ = ads->OnRewardedAdCompleted.Add(this, &MissionSelection::OnRewardedCompleted);
}

// Without the removal the facade would go on calling a destroyed panel. Instance is fetched again
// because the facade may have gone first, and a token of 0 means there is nothing to remove.
void MissionSelection::OnDestroy() {
    if (rewardedToken_ == 0) return;
    if (OrvaneAdsMediation* ads = OrvaneAdsMediation::Instance.Get()) ads->OnRewardedAdCompleted.Remove(rewardedToken_);
    rewardedToken_ = 0;
}

void MissionSelection::Update() {
    if (engine::Input::BackKeyDown()) {
        SceneSound::Play(*this, "ClickSound");
        SetEnabled(false);
        LeaveForGarage();
    }
    TotalEarning->text = std::to_string(engine::Prefs::GetInt("TotalScore"));
    ShowVideoAvailability();
}

void MissionSelection::ShowVideoAvailability() {
    // A button that can be pressed but looks unavailable: the press explains why.
    const bool available = RewardedOffer::Available(MenuAds::kSceneId);
    // Default tints serve as the reference, so a button greyed out earlier gets its usual look
    // back once a video is available.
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

// Availability is asked again at the press rather than taken from the tint, which dates from the
// last Update.
void MissionSelection::WatchUnlockVideo() {
    if (RewardedOffer::Available(MenuAds::kSceneId)) {
        MenuAds::ShowRewarded();
        return;
    }
    rewardedDialogue->SetActive(true);
    rewardedDialogueText->text = kNoVideoNotice;
    // Restarts the countdown. Otherwise a second press one second after the first would have its
    // notice closed one second early by the first timer.
    CancelInvoke("CloseNotice");
    Invoke("CloseNotice", kNoticeSeconds);
}

void MissionSelection::CloseNotice() {
    // The dialogue also carries the unlock message. Comparing the text keeps a late timer from
    // closing that message if a video completed in the meantime.
    if (rewardedDialogueText->text == kNoVideoNotice) CloseDialogue();
}

// Preselects the crop's first level: crop 0 gives level 0, crop 1 gives kLevelsPerCrop. The panel
// is looked up before modePanel is hidden, so a bad index is caught while the crop choice is still
// showing.
void MissionSelection::ModeSelected(int crop) {
    engine::Configured::Object(*this, panels, crop, "panels").SetActive(true);
    modePanel->SetActive(false);
    General::CurrentLevel = crop * LevelNumbering::kLevelsPerCrop;
    Buttons.at(static_cast<size_t>(General::CurrentLevel))->transform().GetChild(kHighlight).SetActive(true);
}

void MissionSelection::LevelSelected(int level) {
    SceneSound::Play(*this, "ClickSound");
    // Called only for its range check; the entry itself is not used. It comes before the
    // highlights and CurrentLevel change.
    engine::Configured::Entry(*this, Buttons, level, "Buttons");
    for (size_t i = 0; i < Buttons.size(); ++i)
        Buttons[i]->transform().GetChild(kHighlight).SetActive(static_cast<int>(i) == level);
    General::CurrentLevel = level;
}

void MissionSelection::Play() {
    const int level = General::CurrentLevel;
    if (!LevelNumbering::IsValidLevel(level)) return;
    const int crop = LevelNumbering::CropGroup(level);
    // CurrentLevel outlives PanelBack, which hides every crop panel. This test keeps Play from
    // starting that leftover level until its crop is opened again.
    if (!panels[static_cast<size_t>(crop)]->activeSelf()) return;
    SceneSound::Play(*this, "ClickSound");
    StartCoroutine(AsynchronousLoad("GamePlay"));
    loadingUI->SetActive(true);
    // Stops Update, so the Back key cannot leave for the garage while the level is loading.
    SetEnabled(false);
    MenuAds::ShowInterstitial();
}

void MissionSelection::Back() {
    SceneSound::Play(*this, "ClickSound");
    LeaveForGarage();
    SetEnabled(false);
}

// Shared by the Back key and the Back button. Both callers also disable this behaviour, so
// reopening the panel takes enabling it as well as activating its object.
void MissionSelection::LeaveForGarage() {
    SelectionPanel->SetActive(true);
    gameObject().SetActive(false);
    SelectionPanel->GetComponent<Garrage>()->SetEnabled(true);
    MenuAds::ShowInterstitial();
    MenuCanvas::SetMode(*this, engine::Canvas::RenderMode::Camera);
}

void MissionSelection::PanelBack() {
    modePanel->SetActive(true);
    for (const auto& panel : panels) panel->SetActive(false);
}

void MissionSelection::ShowUnlockRewarded(int n) { num = n; }

// The lock is written first because RefreshLocks reads it back from the store to enable the button
// and hide the lock picture and the video button.
void MissionSelection::OnRewardedCompleted() {
    engine::Prefs::SetInt("lvl_lockstate" + std::to_string(num), 0);
    RefreshLocks();
    // Tell the player what the video paid for.
    rewardedDialogueText->text = UnlockMessage(num);
    rewardedDialogue->SetActive(true);
}

void MissionSelection::onRewardedVideoCompleted() {}

void MissionSelection::CloseDialogue() {
    rewardedDialogue->SetActive(false);
    // The cleared text also makes a CloseNotice still pending do nothing.
    rewardedDialogueText->text.clear();
}

// Works in one direction only: a level still locked is left as it is, and nothing here locks a
// button again.
void MissionSelection::Unlocking(int level) {
    if (engine::Prefs::GetInt("lvl_lockstate" + std::to_string(level)) != 0) return;
    // By name a level outside the list can be asked for.
    engine::GameObject& button = engine::Configured::Object(*this, Buttons, level, "Buttons");
    button.GetComponent<engine::Button>()->SetEnabled(true);
    button.transform().GetChild(kLockPicture).SetActive(false);
}

engine::Routine MissionSelection::AsynchronousLoad(std::string scene) {
    // The callback holds its own copy of the loadError reference instead of this panel, and looks
    // the target up only when an error arrives. Without an error panel the message is not shown.
    return LoadSceneBehindBar(std::move(scene), loadingBar, [panel = loadError](const std::string& error) {
        if (LoadErrorPanel* p = panel.Get()) p->Show(error);
    });
}

std::string MissionSelection::UnlockMessage(int level) {
    std::string crop = LevelNumbering::CropName(LevelNumbering::CropGroup(level));
    // Shifts a lowercase ASCII letter to its capital: 'c' is 99, and 99 - 97 + 65 gives 67, 'C'.
    // Crop names therefore have to begin with a letter from a to z.
    if (!crop.empty()) crop[0] = static_cast<char>(crop[0] - 'a' + 'A');
    return "Video watched! " + crop + " level " + std::to_string(LevelNumbering::JobOf(level) + 1) +
           " is now unlocked.";
}

void MissionSelection::RefreshLocks() {
    for (size_t i = 0; i < Buttons.size(); ++i) {
        const int level = static_cast<int>(i);
        Unlocking(level);
        // Hides the video offer of an open level. The index is shared with Buttons, which is why
        // Missing asks for as many rewardedBtns as there are buttons.
        if (engine::Prefs::GetInt("lvl_lockstate" + std::to_string(level)) == 0) rewardedBtns[i]->SetActive(false);
    }
    ShowProgress();
}

// One pass is enough, because next is settled at a level before that level's badge is written. If
// a crop's first three levels are open with 3, 0 and 0 stars, next becomes the second level and
// stays there, so the third gets no badge.
void MissionSelection::ShowProgress() {
    int next = -1;  // of the crop being walked
    for (size_t i = 0; i < Buttons.size(); ++i) {
        const int level = static_cast<int>(i);
        // Job 0 begins a new crop, so the search starts over. A crop with no open unwon level
        // keeps -1, which matches no level and shows no badge.
        if (LevelNumbering::JobOf(level) == 0) next = -1;
        const int stars = LevelStars::FromStored(engine::Prefs::GetInt(LevelStars::Key(level)));
        const bool open = engine::Prefs::GetInt("lvl_lockstate" + std::to_string(level)) == 0;
        // The next level to play: the crop's first open level not yet won.
        if (next < 0 && open && stars == 0) next = level;
        // These three lists may be shorter than Buttons or empty, as Missing asks for no entries,
        // so each is checked against its own size.
        if (i < starRows.size()) starRows[i]->text = stars > 0 ? LevelStars::Row(stars) : "";
        if (i < doneBadges.size()) doneBadges[i]->SetActive(stars > 0);
        if (i < nextBadges.size()) nextBadges[i]->SetActive(next == level);
    }
}

namespace {
// A fresh run starts with no level chosen.
[[maybe_unused]] const bool kMissionSelectionReset = engine::ResetRegistry::Register("MissionSelection",
                                                                                     [] { MissionSelection::num = 0; });
}  // namespace
