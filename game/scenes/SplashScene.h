#pragma once

namespace engine {
class Scene;
}

// The "Splash" scene (build number 0): the title, the privacy prompt with its show and hide
// animations, and the loading animation, driven by Splash.
void BuildSplashScene(engine::Scene& scene);
// Adds "Splash" to the build list; call it first, before the "Menu" and "GamePlay" scenes.
void RegisterSplashScene();
