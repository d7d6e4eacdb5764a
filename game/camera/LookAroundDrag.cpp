/*
 * Turns pointer events into camera swings, following one pointer from its press to its release.
 * Update claims a press, feeds each move to the camera as an angle, and ends the drag on release
 * or when the pointer is no longer held. While a drag lasts the camera's look is held, and Release
 * undoes that.
 */
#include "game/camera/LookAroundDrag.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UIFrame.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/UIScreen.h"
#include "engine/vehicle/VehicleCamera.h"

void LookAroundDrag::Update() {
    auto* camera = gameObject().GetComponent<engine::VehicleCamera>();
    if (!camera) return;
    // At least 1, so the division below cannot be by zero.
    const float width = std::max(engine::UIScreen::Size().x, 1.0f);
    for (const engine::PointerEvent& e : engine::Input::PointerEvents()) {
        using Kind = engine::PointerEvent::Kind;
        if (!dragging_ && e.kind == Kind::Down) {
            // Only where no control would take the press.
            if (engine::UIRaycast::SelectableAt(engine::UIFrame::Build(engine::UIScreen::Size()), e.position)) continue;
            dragging_ = true;
            pointer_ = e.pointer;
            last_ = e.position;
            camera->HoldLook(true);
        } else if (dragging_ && e.pointer == pointer_ && e.kind == Kind::Move) {
            // Measured from the previous event, so steps add up: 192 pixels on a 1920 wide screen
            // turn 240 / 10 = 24 degrees.
            camera->Look((e.position.x - last_.x) / width * degreesPerScreen);
            last_ = e.position;
        } else if (dragging_ && e.pointer == pointer_ && e.kind == Kind::Up) {
            Release();
        }
    }
    if (dragging_ && !engine::Input::PointerHeld(pointer_)) Release();  // lost without a release (focus)
}

void LookAroundDrag::OnDisable() { Release(); }

void LookAroundDrag::Release() {
    if (!dragging_) return;
    dragging_ = false;
    if (auto* camera = gameObject().GetComponent<engine::VehicleCamera>()) camera->HoldLook(false);
}
