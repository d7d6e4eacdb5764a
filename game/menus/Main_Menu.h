#pragma once
#include "engine/core/Component.h"

// The main menu panel of the "Menu" scene.
class Main_Menu : public engine::Behaviour {
public:
    TW_COMPONENT(Main_Menu)
    TW_METHODS
    // Writes the first-run defaults of the stored keys, in their fixed order.
    void FirstTime();
};
