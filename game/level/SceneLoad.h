#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

// The scenes of the build, by number and name.
namespace BuildScenes {
constexpr int kSplash = 0;
constexpr int kMenu = 1;
constexpr int kGamePlay = 2;
constexpr const char* kSplashName = "Splash";
constexpr const char* kMenuName = "Menu";
constexpr const char* kGamePlayName = "GamePlay";
}  // namespace BuildScenes

// The load routine behind a loading screen: waits a frame, loads the scene with its switch
// held back, adds the load's progress to the bar's fill every frame and allows the switch once
// only the switch remains (progress 0.9). It works in frames, so a load started while the game
// is paused still goes through. An unknown scene logs an error and the routine ends. A scene
// whose build fails never switches: `onFailed` gets the builder's error so the loading screen
// can say so instead of waiting forever.
engine::Routine LoadSceneBehindBar(std::string scene, engine::Ref<engine::Image> bar,
                                   std::function<void(const std::string&)> onFailed = {});
