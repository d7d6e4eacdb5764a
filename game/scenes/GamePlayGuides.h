#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

// The pictures of the "GamePlay" screen, made in code: each guide step shows the vehicle of its
// job and the controls it talks about, drawn for the device the player uses (the keys, the
// pad's buttons and sticks, or the on-screen controls), and the loading screen's bull and
// farmer blink between two little pixel drawings.

// Step picture `step` (0..3) of guide 1 (driving and ploughing with the ox team) or guide 2
// (sowing on foot from the seed cart; kSowingStep is its picture for the sowing hint), as a
// new child of the guide panel. A step that shows
// controls holds one drawing of them per device, children "Keyboard", "Pad" and "Touch" under
// an engine::DeviceVariants that shows the one in use.
constexpr int kSowingStep = 4;
engine::GameObject* GuidePicture(engine::GameObject* panel, int guide, int step);

// The objective panel's line of controls for a job (0..4): only those the job uses, each as
// "What: {action}" for the device in use. Another number gives the driving controls alone.
std::string JobControlsHint(int job);

// Look 1 or 2 of the loading screen's "bull" or "farmer"; an empty sprite for another name.
engine::Sprite LoadingSprite(std::string_view figure, int look);
