/*
 * Fills the engine's action table, tying each action name to its keys, gamepad inputs and
 * on-screen control. Some keys serve several actions, so the code that reads an action decides
 * when it applies. A binding may carry a direction, which lets several keys feed one
 * two-dimensional action.
 */
#include "game/controls/GameControls.h"

#include "engine/input/Actions.h"

namespace controls {

void DefineGameControls() {
    using engine::ActionBinding;
    using engine::Actions;
    using engine::PadAxis;
    using engine::PadButton;
    // x is right and y is forwards, shared by the steering, walking and orbit bindings.
    const glm::vec2 left{-1, 0}, right{1, 0}, ahead{0, 1}, behind{0, -1};
    // W and Up also walk, and S and Down, which brake, also walk backwards.
    Actions::Define(
        kDrive, {ActionBinding::Key(SDLK_w), ActionBinding::Key(SDLK_UP), ActionBinding::Axis(PadAxis::RightTrigger),
                 ActionBinding::Pad(PadButton::RightShoulder), ActionBinding::OnScreen("GO")});
    Actions::Define(
        kBrake, {ActionBinding::Key(SDLK_s), ActionBinding::Key(SDLK_DOWN), ActionBinding::Axis(PadAxis::LeftTrigger),
                 ActionBinding::Pad(PadButton::LeftShoulder), ActionBinding::OnScreen("BRAKE")});
    Actions::Define(kSteer,
                    {ActionBinding::Key(SDLK_a, left), ActionBinding::Key(SDLK_d, right),
                     ActionBinding::Key(SDLK_LEFT, left), ActionBinding::Key(SDLK_RIGHT, right),
                     ActionBinding::Axis(PadAxis::LeftX), ActionBinding::OnScreen("\xE2\x97\x80 \xE2\x96\xB6")});
    Actions::Define(kHandbrake, {ActionBinding::Key(SDLK_SPACE)});
    // A stick pushed fully forwards reads -1 on LeftY; times behind, {0, -1}, that gives {0, 1},
    // the same as W.
    Actions::Define(kWalk, {ActionBinding::Key(SDLK_w, ahead), ActionBinding::Key(SDLK_a, left),
                            ActionBinding::Key(SDLK_s, behind), ActionBinding::Key(SDLK_d, right),
                            ActionBinding::Key(SDLK_UP, ahead), ActionBinding::Key(SDLK_LEFT, left),
                            ActionBinding::Key(SDLK_DOWN, behind), ActionBinding::Key(SDLK_RIGHT, right),
                            // the stick reads negative when pushed forwards
                            ActionBinding::Axis(PadAxis::LeftX, right), ActionBinding::Axis(PadAxis::LeftY, behind),
                            ActionBinding::OnScreen("the stick under your left thumb")});
    // Q and E turn the camera here but also lower or raise and attach below, so a change to either
    // key touches both uses.
    Actions::Define(kOrbit, {ActionBinding::Key(SDLK_q, left), ActionBinding::Key(SDLK_e, right),
                             ActionBinding::Axis(PadAxis::RightX)});
    // The same stick axis as orbit, under a separate name, so the driving view and the walking
    // view can be read apart.
    Actions::Define(kLook, {ActionBinding::Axis(PadAxis::RightX)});  // and a drag across the view
    Actions::Define(kAttach, {ActionBinding::Key(SDLK_e), ActionBinding::Pad(PadButton::Y),
                              ActionBinding::OnScreen("the Attach or Board button")});
    Actions::Define(kLowerRaise, {ActionBinding::Key(SDLK_q), ActionBinding::Pad(PadButton::X),
                                  ActionBinding::OnScreen("the Lower or Raise button")});
    // Escape is bound to back as well. GamePlayKeys handles both in one branch: with a dialog open
    // it presses that dialog's back button, otherwise the pause button.
    Actions::Define(
        kPause, {ActionBinding::Key(SDLK_ESCAPE), ActionBinding::Pad(PadButton::Start), ActionBinding::OnScreen("II")});
    Actions::Define(kConfirm, {ActionBinding::Key(SDLK_RETURN), ActionBinding::Key(SDLK_KP_ENTER),
                               ActionBinding::Pad(PadButton::A), ActionBinding::OnScreen("OK")});
    // The platform's back key and the pad's B and Back are not pause bindings, so with no dialog
    // open GamePlayKeys does nothing for them.
    Actions::Define(kBack, {ActionBinding::Key(SDLK_ESCAPE), ActionBinding::Key(SDLK_AC_BACK),
                            ActionBinding::Pad(PadButton::B), ActionBinding::Pad(PadButton::Back)});
}

}  // namespace controls
