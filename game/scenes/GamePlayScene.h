#pragma once
#include <filesystem>

#include "engine/core/SceneManager.h"

namespace engine {
class Scene;
}

// The "GamePlay" scene (build number 2): the whole farm with the objects of all 25 levels,
// the vehicles, the on-foot seeding cast, the HUD, the loading screen and the named sounds,
// wired to the level controller UIScript, which turns it into the level General::CurrentLevel
// when it wakes. The content is read from a file and checked before anything is built: bad
// content stops the build with one error naming the file, the level and the field.

// Builds the scene from the content file in slices (about one per crop's levels), reporting
// progress between them. Run it through a scene load, which puts new objects into the scene.
engine::SceneBuild BuildGamePlayScene(engine::Scene& scene, std::filesystem::path contentFile);
// A builder for the build list that reads the given content file.
engine::SceneBuilder GamePlayBuilder(std::filesystem::path contentFile);
// The shipped content: <assets>/data/farm.json.
std::filesystem::path GamePlayContentFile();
// Adds "GamePlay" to the build list; call it after RegisterSplashScene and RegisterMenuScene.
void RegisterGamePlayScene();
