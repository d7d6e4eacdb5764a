/*
 * Turns the bot's wishes (clicks, key taps, driving, walking) into simulated Input events, shaped
 * by mode_ as keyboard and mouse, gamepad or fingers. What is held is remembered between calls
 * (axis values, held keys, the control each finger is on), so a repeated wish sends an event only
 * where something changes. Drive and Walk each clear what the other left pressed, and Idle lets go
 * of both. BeginFrame ends the clicks and taps made before it, so it has to run ahead of the
 * frame's new ones.
 */
#include "app/autoplay/Controls.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/WorldView.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchStick.h"

namespace tillwick::autoplay {

using engine::Input;
using engine::PadAxis;

namespace {

constexpr const char* kStick = "walkStick";

// Sticks read nothing inside the dead zone and rescale the rest: a player who wants a small
// turn pushes just past it.
float PastDeadZone(float wanted, float deadZone = Input::kDefaultDeadZone) {
    // A wish near zero must give exactly 0; the formula below would turn it into a push at the
    // edge of the dead zone.
    if (std::fabs(wanted) < 1e-3f) return 0;
    // With a dead zone of 0.2, a wish of -0.5 gives 0.2 + 0.5 * 0.8 = 0.6, sent as -0.6.
    return std::copysign(deadZone + std::min(std::fabs(wanted), 1.0f) * (1.0f - deadZone), wanted);
}

}  // namespace

std::optional<InputMode> InputModeNamed(const std::string& name) {
    if (name == "keyboard") return InputMode::Keyboard;
    if (name == "pad") return InputMode::Pad;
    if (name == "touch") return InputMode::Touch;
    return std::nullopt;
}

bool Controls::Pulse::Next(float want) {
    want = std::clamp(want, 0.0f, 1.0f);
    // The unpaid share carries over between frames, so the pressed frames average out to want. At
    // 0.25, starting from 0, owed reaches 0.5 on the second frame, drops to -0.5 and needs four
    // more frames to press again. A want of 1 presses on every frame and 0 on none.
    owed += want;
    if (owed < 0.5f) return false;
    owed -= 1.0f;
    return true;
}

void Controls::Connect() {
    if (mode_ == InputMode::Pad) Input::SimulatePadConnected(true);
}

void Controls::BeginFrame() {
    // A press lasts from its call to the next BeginFrame, which leaves the game a frame in which
    // to see it down.
    for (SDL_Keycode k : tapped_) Input::SimulateKey(k, false);
    tapped_.clear();
    if (mouseDown_) {
        Input::SimulateMouse(mouseAt_, 0, false);
        mouseDown_ = false;
    }
    Lift(tap_);
}

void Controls::Click(glm::vec2 point) {
    if (mode_ == InputMode::Touch) {
        // A second click before the next BeginFrame ends the first touch, so the same finger id
        // never goes down twice in a row.
        Lift(tap_);
        Input::SimulateTouch(tap_.id, point, true);
        tap_.on = "tap";
        tap_.at = point;
        return;
    }
    Input::SimulateMouseMove(point);
    Input::SimulateMouse(point, 0, true);
    mouseDown_ = true;
    mouseAt_ = point;
}

void Controls::Tap(SDL_Keycode key) {
    Input::SimulateKey(key, true);
    tapped_.push_back(key);
}

void Controls::Axis(int axis, float value) {
    // Only changes travel, as a real stick reports them.
    if (axes_[axis] == value) return;
    axes_[axis] = value;
    Input::SimulatePadAxis(static_cast<PadAxis>(axis), value);
}

void Controls::HoldKey(SDL_Keycode key, bool down) {
    const auto it = std::find(held_.begin(), held_.end(), key);
    // Nothing to send when the key is already in the wanted state. Past this check a release
    // implies that the key was found, so the erase below has a valid iterator.
    if (down == (it != held_.end())) return;
    Input::SimulateKey(key, down);
    if (down)
        held_.push_back(key);
    else
        held_.erase(it);
}

void Controls::Drive(float steer, float throttle, float brake) {
    switch (mode_) {
        case InputMode::Pad:
            Axis(static_cast<int>(PadAxis::LeftX), PastDeadZone(steer));
            // Walking may have left the stick pushed forwards or back.
            Axis(static_cast<int>(PadAxis::LeftY), 0);
            Axis(static_cast<int>(PadAxis::RightTrigger), std::clamp(throttle, 0.0f, 1.0f));
            Axis(static_cast<int>(PadAxis::LeftTrigger), std::clamp(brake, 0.0f, 1.0f));
            break;
        case InputMode::Keyboard: DriveKeys(steer, throttle, brake); break;
        case InputMode::Touch: DriveFingers(steer, throttle, brake); break;
    }
}

void Controls::Walk(glm::vec2 stick) {
    switch (mode_) {
        case InputMode::Pad:
            Axis(static_cast<int>(PadAxis::LeftX), PastDeadZone(stick.x));
            Axis(static_cast<int>(PadAxis::LeftY), PastDeadZone(-stick.y));  // forwards reads negative
            Axis(static_cast<int>(PadAxis::RightTrigger), 0);
            Axis(static_cast<int>(PadAxis::LeftTrigger), 0);
            break;
        case InputMode::Keyboard: WalkKeys(stick); break;
        case InputMode::Touch: WalkFinger(stick); break;
    }
}

void Controls::Idle() {
    for (int a = 0; a < 6; ++a)
        if (mode_ == InputMode::Pad) Axis(a, 0);
    // Loops over a copy, because HoldKey erases from held_.
    for (SDL_Keycode k : std::vector<SDL_Keycode>(held_)) HoldKey(k, false);
    for (Finger* f : {&steer_, &throttle_, &brake_, &stick_}) Lift(*f);
}

// Keys are all or nothing: held for the share of frames the bot wants.
void Controls::DriveKeys(float steer, float throttle, float brake) {
    const bool turn = steerPulse_.Next(std::fabs(steer));
    // Both keys are set on each call, so a change of side releases the opposite one.
    HoldKey(SDLK_a, turn && steer < 0);
    HoldKey(SDLK_d, turn && steer > 0);
    HoldKey(SDLK_w, throttlePulse_.Next(throttle));
    HoldKey(SDLK_s, brakePulse_.Next(brake));
}

void Controls::WalkKeys(glm::vec2 stick) {
    const bool side = walkX_.Next(std::fabs(stick.x)), ahead = walkY_.Next(std::fabs(stick.y));
    HoldKey(SDLK_a, side && stick.x < 0);
    HoldKey(SDLK_d, side && stick.x > 0);
    HoldKey(SDLK_w, ahead && stick.y > 0);
    HoldKey(SDLK_s, ahead && stick.y < 0);
}

// A steering button held for the share of frames the turn asks for, rolling the thumb from one
// button to the other; the pedals the same way.
void Controls::DriveFingers(float steer, float throttle, float brake) {
    Lift(stick_);
    const bool turn = steerPulse_.Next(std::fabs(steer));
    // An empty name lifts the finger, which is how the frames between pulses let go of the button.
    Place(steer_, turn ? (steer < 0 ? "steerLeft" : "steerRight") : "");
    Place(throttle_, throttlePulse_.Next(throttle) ? "race" : "");
    Place(brake_, brakePulse_.Next(brake) ? "brakes" : "");
}

// The stick: a thumb lands in its zone and is pushed off that point as far as the walk asks.
void Controls::WalkFinger(glm::vec2 stick) {
    for (Finger* f : {&steer_, &throttle_, &brake_}) Lift(*f);
    engine::GameObject* zone = view_ ? view_->Shown(kStick) : nullptr;
    const auto* widget = zone ? zone->GetComponent<engine::TouchStick>() : nullptr;
    const auto* rect = zone ? zone->GetComponent<engine::RectTransform>() : nullptr;
    if (glm::length(stick) < 1e-3f || !widget || !rect) {
        Lift(stick_);
        return;
    }
    if (stick_.on.empty()) {
        const auto base = Point(kStick);
        if (!base) return;
        Input::SimulateTouch(stick_.id, *base, true);
        stick_.on = kStick;
        stick_.at = stickBase_ = *base;
        return;  // the stick shows up under the thumb first, then follows it
    }
    const float local = rect->LocalRect().Size().x;
    // The radius is scaled from the widget's units to screen pixels: a rect 200 units wide shown
    // 300 pixels wide gives 1.5, so a full push on a radius of 80 reaches 120 pixels.
    const float pixelsPerUnit = local > 0 ? rect->ScreenRect().Size().x / local : 1.0f;
    const float push = std::min(glm::length(stick), 1.0f);
    const float reach = PastDeadZone(push, widget->deadZone) * widget->radius * pixelsPerUnit;
    const glm::vec2 dir = glm::normalize(glm::vec2(stick.x, -stick.y));  // the screen's y points down
    const glm::vec2 to = stickBase_ + dir * reach;
    // Moves under half a pixel are not sent. stick_.at keeps the last point sent, so slow drift
    // adds up until it is worth a move.
    if (glm::length(to - stick_.at) < 0.5f) return;
    Input::SimulateTouchMove(stick_.id, to);
    stick_.at = to;
}

void Controls::Place(Finger& finger, const std::string& control) {
    if (finger.on == control) return;
    const auto at = control.empty() ? std::nullopt : Point(control);
    // A control with no point on the screen is treated like no control: the finger comes up.
    if (!at) {
        Lift(finger);
        return;
    }
    if (finger.on.empty())
        Input::SimulateTouch(finger.id, *at, true);
    else
        Input::SimulateTouchMove(finger.id, *at);  // slides over, as a thumb rolls between buttons
    finger.on = control;
    finger.at = *at;
}

void Controls::Lift(Finger& finger) {
    // An empty name means the finger is already up, so callers may lift without checking.
    if (finger.on.empty()) return;
    Input::SimulateTouch(finger.id, finger.at, false);
    finger.on.clear();
}

std::optional<glm::vec2> Controls::Point(const std::string& control) const {
    return view_ ? view_->ControlPoint(control) : std::nullopt;
}

}  // namespace tillwick::autoplay
