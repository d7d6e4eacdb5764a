#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The panel a loading screen shows when the scene it waits for cannot be built (broken
// content): what is wrong, and a way back to the menu by its button or the back key.
class LoadErrorPanel : public engine::Behaviour {
    TW_COMPONENT(LoadErrorPanel)
    TW_METHODS

public:
    engine::Ref<engine::Text> message;      // says what went wrong
    engine::Ref<engine::Image> loadingBar;  // the loading screen's bar, reused by the way back

    // Shows the panel with the builder's error.
    void Show(const std::string& error);
    // Back to the main menu, as a level's Home button goes.
    void BackToMenu();
    void Update() override;  // the back key does what the button does

    static std::string MessageFor(const std::string& error);

private:
    bool leaving_ = false;
};
