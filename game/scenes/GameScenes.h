#pragma once

// Fills the build list in order (0 "Splash", 1 "Menu", 2 "GamePlay") and publishes the
// game's statics for QA scripts.
void RegisterGameScenes();
