/*
 * Fills the engine's action table with keyboard and gamepad bindings for driving, walking and
 * turning the view. A test calls it before it runs behaviours that look these names up.
 */
#pragma once
#include "engine/input/Actions.h"

namespace twtest {

// The engine's behaviours read actions by name; engine tests bind the usual ones (the game
// binds its own table the same way).
inline void DefineDrivingActions() {
    using engine::ActionBinding;
    using engine::Actions;
    using engine::PadAxis;
    // x grows to the right and y grows ahead, so opposite keys carry opposite signs.
    const glm::vec2 left{-1, 0}, right{1, 0}, ahead{0, 1}, behind{0, -1};
    Actions::Define(
        "drive", {ActionBinding::Key(SDLK_w), ActionBinding::Key(SDLK_UP), ActionBinding::Axis(PadAxis::RightTrigger)});
    Actions::Define("brake", {ActionBinding::Key(SDLK_s), ActionBinding::Key(SDLK_DOWN),
                              ActionBinding::Axis(PadAxis::LeftTrigger)});
    Actions::Define("steer", {ActionBinding::Key(SDLK_a, left), ActionBinding::Key(SDLK_d, right),
                              ActionBinding::Key(SDLK_LEFT, left), ActionBinding::Key(SDLK_RIGHT, right),
                              ActionBinding::Axis(PadAxis::LeftX)});
    Actions::Define("handbrake", {ActionBinding::Key(SDLK_SPACE)});
    // Shares its keys with the driving actions, so W feeds both "drive" and "walk"; the behaviour
    // that reads the action decides which counts. SDL reports a stick pushed up as negative Y, so
    // LeftY is bound to behind: -1 x -1 = 1, which is ahead.
    Actions::Define("walk", {ActionBinding::Key(SDLK_w, ahead), ActionBinding::Key(SDLK_a, left),
                             ActionBinding::Key(SDLK_s, behind), ActionBinding::Key(SDLK_d, right),
                             ActionBinding::Key(SDLK_UP, ahead), ActionBinding::Key(SDLK_LEFT, left),
                             ActionBinding::Key(SDLK_DOWN, behind), ActionBinding::Key(SDLK_RIGHT, right),
                             ActionBinding::Axis(PadAxis::LeftX, right), ActionBinding::Axis(PadAxis::LeftY, behind)});
    Actions::Define("orbit", {ActionBinding::Key(SDLK_q, left), ActionBinding::Key(SDLK_e, right),
                              ActionBinding::Axis(PadAxis::RightX)});
}

}  // namespace twtest
