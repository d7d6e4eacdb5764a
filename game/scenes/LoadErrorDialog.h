#pragma once
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class LoadErrorPanel;

// Over a loading screen, hidden: shown when the scene it waits for cannot be built, so the
// player is told what is wrong and can go back to the menu instead of watching an empty bar.
// The objects are "loadError", "loadErrorText" and "btn_loadErrorMenu", on every loading screen.
LoadErrorPanel* BuildLoadErrorDialog(engine::GameObject* loadingScreen, engine::Ref<engine::Image> loadingBar);
