#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// While the screen is taller than wide (a phone held upright), game time stands still and a
// notice asks the player to turn the phone; turned back, play goes on where it stopped. The
// game's own pause (its time scale) is left alone, so a pause dialog stays as it was.
class TurnPhoneNotice : public engine::Behaviour {
    TW_COMPONENT(TurnPhoneNotice)

public:
    static constexpr int kSortOrder = 20000;  // above every screen of the game, below the ads
    static constexpr const char* kMessage = "Turn your phone";

    engine::Ref<engine::GameObject> notice;  // shown while upright

    void Update() override;
    void OnDisable() override;

private:
    void Show(bool upright);
    bool holding_ = false;
};
