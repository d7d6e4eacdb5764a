#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// A short notice at the bottom of the screen that goes away by itself after a few seconds of
// real time (so it also leaves while the game is paused). It lives across scene loads.
class CopiedNotice : public Component {
    TW_COMPONENT(CopiedNotice)
public:
    static constexpr const char* kObjectName = "CopiedNotice";
    static constexpr float kSeconds = 2.5f;

    // Shows the text, replacing a notice still on screen.
    static void Show(const std::string& text);

    void Start() override;

private:
    Routine Expire();
};

}  // namespace engine
