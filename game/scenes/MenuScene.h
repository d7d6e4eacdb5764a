#pragma once

namespace engine {
class Scene;
}

// The "Menu" scene (build number 1): one canvas with the main menu, the vehicle selection and
// the mission selection panels, the garage's 3D vehicles, the click sound and the music.
// The panel selector opens the panel named by EnableRespectivePanel::menuPanelNum.
void BuildMenuScene(engine::Scene& scene);
// Adds "Menu" to the build list; call it right after RegisterSplashScene.
void RegisterMenuScene();
