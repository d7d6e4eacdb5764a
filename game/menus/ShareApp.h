#pragma once
#include <string>

#include "engine/core/Component.h"

// Shares the game: hands the system a plain-text send request with the game's title and its
// store page address.
class ShareApp : public engine::Behaviour {
    TW_COMPONENT(ShareApp)
    TW_METHODS

public:
    std::string subject = "Tillwick";  // subject of the shared message
    std::string body;                  // text of the shared message: the store page address, from the links resource

    // The share button.
    void shareText();
};
