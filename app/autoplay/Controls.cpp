#include "app/autoplay/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace tillwick::autoplay {

using engine::Input;
using engine::PadAxis;

void Controls::Connect() { Input::SimulatePadConnected(true); }

void Controls::BeginFrame() {
    for (SDL_Keycode k : tapped_) Input::SimulateKey(k, false);
    tapped_.clear();
    if (mouseDown_) {
        Input::SimulateMouse(mouseAt_, 0, false);
        mouseDown_ = false;
    }
}

void Controls::Click(glm::vec2 point) {
    Input::SimulateMouseMove(point);
    Input::SimulateMouse(point, 0, true);
    mouseDown_ = true;
    mouseAt_ = point;
}

void Controls::Tap(SDL_Keycode key) {
    Input::SimulateKey(key, true);
    tapped_.push_back(key);
}

namespace {

// Sticks read nothing inside the dead zone and rescale the rest: a player who wants a small
// turn pushes just past it.
float PastDeadZone(float wanted) {
    const float dz = Input::kDefaultDeadZone;
    if (std::fabs(wanted) < 1e-3f) return 0;
    return std::copysign(dz + std::min(std::fabs(wanted), 1.0f) * (1.0f - dz), wanted);
}

}  // namespace

void Controls::Axis(int axis, float value) {
    // Only changes travel, as a real stick reports them.
    if (axes_[axis] == value) return;
    axes_[axis] = value;
    Input::SimulatePadAxis(static_cast<PadAxis>(axis), value);
}

void Controls::Drive(float steer, float throttle, float brake) {
    Axis(static_cast<int>(PadAxis::LeftX), PastDeadZone(steer));
    Axis(static_cast<int>(PadAxis::LeftY), 0);
    Axis(static_cast<int>(PadAxis::RightTrigger), std::clamp(throttle, 0.0f, 1.0f));
    Axis(static_cast<int>(PadAxis::LeftTrigger), std::clamp(brake, 0.0f, 1.0f));
}

void Controls::Walk(glm::vec2 stick) {
    Axis(static_cast<int>(PadAxis::LeftX), PastDeadZone(stick.x));
    Axis(static_cast<int>(PadAxis::LeftY), PastDeadZone(-stick.y));  // forwards reads negative
    Axis(static_cast<int>(PadAxis::RightTrigger), 0);
    Axis(static_cast<int>(PadAxis::LeftTrigger), 0);
}

void Controls::Idle() {
    for (int a = 0; a < 6; ++a) Axis(a, 0);
}

}  // namespace tillwick::autoplay
