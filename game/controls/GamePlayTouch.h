#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class GamePlayKeys;

// Looks after the on-screen controls of the "GamePlay" screen while it runs: puts them on the
// side the player's settings ask for, and lets go of every one of them while a dialog, the
// pause or the objective is up, so no finger keeps driving behind a dialog.
class GamePlayTouch : public engine::Behaviour {
    TW_COMPONENT(GamePlayTouch)
public:
    // Stored integer: 1 puts the steering and the walking stick under the right thumb and the
    // pedals and action buttons under the left; 0 (never written) the other way round.
    static constexpr const char* kLeftHandedKey = "LeftHanded";

    std::vector<engine::Ref<engine::RectTransform>> mirrored;  // controls that change sides
    std::vector<engine::Ref<engine::Selectable>> controls;     // let go while a dialog is up
    engine::Ref<GamePlayKeys> keys;                            // which panels count as dialogs
    engine::Ref<engine::Text> handednessText;                  // the settings choice's caption

    void Start() override;
    void Update() override;
    // Bound to the settings choice: the other hand.
    void SwapHands();
    // Whether the controls are laid out for the left hand now.
    bool LeftHanded() const { return left_; }

private:
    void Apply();
    bool left_ = false;
    bool blocked_ = false;
};
