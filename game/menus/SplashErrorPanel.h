#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The splash's panel for a game that cannot start: the content the menu is built from is
// broken. It names the file and the fault and offers the only way on, quitting; nothing stored
// is touched, so fixing the file and starting again finds the player's progress as it was.
class SplashErrorPanel : public engine::Behaviour {
    TW_COMPONENT(SplashErrorPanel)
    TW_METHODS

public:
    engine::Ref<engine::Text> message;  // says what went wrong

    // Shows the panel with the builder's error.
    void Show(const std::string& error);
    // Ends the game, as the device's own quit does.
    void Quit();
    void Update() override;  // the back key does what the button does

    static std::string MessageFor(const std::string& error);
};
