#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class LoadErrorPanel;

// The mission selection panel of the "Menu" scene: a crop, then one of its levels, then Play
// loads "GamePlay". Locked levels offer a rewarded video that unlocks them.
class MissionSelection : public engine::Behaviour {
    TW_COMPONENT(MissionSelection)
    TW_METHODS

public:
    engine::Ref<engine::GameObject> SelectionPanel;       // the vehicle selection (carries Garrage); target of Back
    engine::Ref<engine::GameObject> modePanel;            // the crop chooser
    engine::Ref<engine::GameObject> loadingUI;            // the loading screen
    engine::Ref<engine::Image> loadingBar;                // filled by the load routine
    engine::Ref<LoadErrorPanel> loadError;                // on the loading screen: a load that failed
    engine::Ref<engine::Text> TotalEarning;               // shows "TotalScore"
    engine::Ref<engine::Text> rewardedDialogueText;       // text of the message dialogue
    engine::Ref<engine::GameObject> rewardedDialogue;     // the message dialogue
    std::vector<engine::Ref<engine::GameObject>> panels;  // level panels, index = crop group
    std::vector<engine::Ref<engine::GameObject>>
        Buttons;  // level buttons, index = level; child 0 highlight, child 5 lock
    std::vector<engine::Ref<engine::GameObject>> rewardedBtns;  // per level, its rewarded unlock offer
    // How far the player has come, per level (each list may be empty: then that part is not shown).
    std::vector<engine::Ref<engine::Text>> starRows;          // the level's best stars, "★★☆"
    std::vector<engine::Ref<engine::GameObject>> doneBadges;  // the tick of a finished level
    std::vector<engine::Ref<engine::GameObject>> nextBadges;  // the mark of the next level to play in its crop

    // The mission selection of the current "Menu" scene, set at start.
    static engine::Ref<MissionSelection> instance;
    // The level whose unlock waits for a rewarded video.
    static int num;

    // The panels, texts and dialogs, a level panel per crop, a button (highlight and lock among
    // its children) and a rewarded offer per level; the progress lists may be empty, and the
    // loading bar and error panel left out.
    std::vector<engine::FieldProblem> Missing() const override;
    // Overlay canvas, panel number 3, the banner again.
    void OnEnable() override;
    // Publishes itself, shows the locks, listens for rewarded completions.
    void Start() override;
    // Back key and coin display.
    void Update() override;
    // Stops listening for rewarded completions.
    void OnDestroy() override;

    // A crop button: opens its level panel and picks its first level.
    void ModeSelected(int num);
    // A level button: highlights and picks that level.
    void LevelSelected(int num);
    // Starts loading "GamePlay" for the picked level when its crop's panel is shown.
    void Play();
    // Back to the vehicle selection.
    void Back();
    // A level panel's back button: to the crop chooser.
    void PanelBack();
    // Records the level a rewarded video is about to unlock.
    void ShowUnlockRewarded(int n);
    // A rewarded button, after ShowUnlockRewarded: asks for the video when one can be had, and
    // otherwise says so in a short notice.
    void WatchUnlockVideo();
    // A rewarded video was watched to the end: unlocks the recorded level.
    void OnRewardedCompleted();
    // Kept for the network notification of the same moment; does nothing.
    void onRewardedVideoCompleted();
    // Closes and clears the message dialogue.
    void CloseDialogue();
    // Shows level num's button as unlocked when its lock key reads 0.
    void Unlocking(int num);

    // The load routine behind loadingBar.
    engine::Routine AsynchronousLoad(std::string scene);

    // The message shown after a rewarded unlock of a level.
    static std::string UnlockMessage(int level);
    // The notice shown when an unlock is asked for and no video can be had.
    static constexpr const char* kNoVideoNotice = "No video right now. Try again in a moment.";
    // How long the notice stays up, in seconds.
    static constexpr float kNoticeSeconds = 2.5f;

private:
    void RefreshLocks();
    void ShowProgress();  // stars, ticks and the next level of each crop, from the stored keys
    void LeaveForGarage();
    // Gives the rewarded buttons the look of whether a video can be had now.
    void ShowVideoAvailability();
    // Closes the dialogue when it still shows the no-video notice.
    void CloseNotice();
    static constexpr int kHighlight = 0;    // child of a level button
    static constexpr int kLockPicture = 5;  // child of a level button
    unsigned rewardedToken_ = 0;            // subscription to the facade's completion notification
};
