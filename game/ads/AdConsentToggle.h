#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

// The settings panel's switch between personalised and non-personalised ads. Networks take
// consent when they start, so the panel says the change applies at the next start.
class AdConsentToggle : public engine::Behaviour {
public:
    TW_COMPONENT(AdConsentToggle)
    TW_METHODS
    engine::Ref<engine::Text> label;  // the button's caption: what is chosen now
    engine::Ref<engine::Text> note;   // shown after a change

    void OnEnable() override;
    void Toggle();

private:
    void Show();
};
