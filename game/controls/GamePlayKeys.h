#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The shortcuts of the "GamePlay" screen, read as actions of the game's table of controls.
// Each presses an on-screen button, so a key does exactly what a click would: confirm the
// first confirm button that can be pressed, attach (attach or board), lower or raise the
// implement, back out of a dialog, else pause. Keys act only on what is on top: while a dialog
// is open they press only that dialog's own buttons (so no key pauses or resumes under a result
// dialog, and attach and lower/raise do nothing under the pause dialog). While no dialog is open
// it also keeps the menu focus off the HUD, so the arrow keys and Space drive instead of
// pressing buttons.
class GamePlayKeys : public engine::Behaviour {
    TW_COMPONENT(GamePlayKeys)

public:
    std::vector<engine::Ref<engine::GameObject>> confirm;    // OK, Next and the like, in order of preference
    std::vector<engine::Ref<engine::GameObject>> action;     // attach, board
    std::vector<engine::Ref<engine::GameObject>> implement;  // lower, raise
    engine::Ref<engine::GameObject> pauseButton;             // pressed by Escape during play
    std::vector<engine::Ref<engine::GameObject>> back;       // pressed by Escape first: close settings, resume
    std::vector<engine::Ref<engine::GameObject>> dialogs;  // panels that take the keyboard while open, in drawing order

    void Update() override;

    // Presses the first button of the list that can be pressed now; false when none can.
    static bool PressFirst(const std::vector<engine::Ref<engine::GameObject>>& buttons);
    // Seconds an action button still answers its key after it went out of sight: the attach
    // button shows only while the bodies touch, and they part for a moment as the vehicle stops.
    static constexpr double kActionGrace = 0.4;
    // Whether any of the panels is open.
    bool DialogOpen() const;
    // The open panel drawn over the others, or null.
    engine::GameObject* TopDialog() const;

private:
    void PressAction();
    std::vector<double> actionSeen_;  // real time each action button was last active
};
