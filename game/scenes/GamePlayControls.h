#pragma once

struct GamePlayParts;
namespace engine {
class GameObject;
}

// The controls of the "GamePlay" screen, on the canvas: driving (two steering buttons under
// one thumb, the pedals under the other, with the job's action buttons beside them while they
// apply), the on-foot controls (a stick that appears where the thumb lands, the board button),
// and the hints that name them for the device in use. Every control is at least kit::kMinTouch
// canvas units on its short side, inside the usable area given as `canvas`.
void BuildGamePlayControls(GamePlayParts& parts, engine::GameObject* canvas);
// The settings dialog's choice of hand for the controls, inside its card.
void BuildHandednessChoice(GamePlayParts& parts, engine::GameObject* card, float y);
// Hooks the controls to the keys' list of dialogs, and gives every text on the canvas that
// names an action ({drive} ...) its hint; call once the whole canvas is built.
void FinishGamePlayControls(GamePlayParts& parts);
