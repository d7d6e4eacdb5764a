/*
 * Checks the screen's shape every frame, but holds or frees game time only on a change; disabling
 * frees a hold still in force.
 */
#include "game/device/TurnPhoneNotice.h"

#include "engine/core/Time.h"
#include "engine/ui/UIScreen.h"

void TurnPhoneNotice::Update() { Show(engine::UIScreen::Portrait()); }

void TurnPhoneNotice::OnDisable() { Show(false); }

void TurnPhoneNotice::Show(bool upright) {
    if (engine::GameObject* n = notice.Get(); n && n->activeSelf() != upright) n->SetActive(upright);
    if (upright == holding_) return;
    holding_ = upright;
    engine::Time::SetHeld(upright);
}
