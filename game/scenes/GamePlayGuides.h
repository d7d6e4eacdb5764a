#pragma once
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

// The pictures of the "GamePlay" screen, made in code: each guide step shows the keys,
// pedals or signs it talks about, and the loading screen's bull and farmer blink between
// two little pixel drawings.

// Step picture `step` (0..3) of guide 1 (driving and ploughing) or guide 2 (sowing on foot),
// as a new child of the guide panel.
engine::GameObject* GuidePicture(engine::GameObject* panel, int guide, int step);

// Look 1 or 2 of the loading screen's "bull" or "farmer"; an empty sprite for another name.
engine::Sprite LoadingSprite(std::string_view figure, int look);
