#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Lives in the splash: applies the player's ad-consent choice and only then activates the
// mediation's starter. On a first start the privacy prompt records the choice (Accept);
// on later starts, when the prompt is skipped, the stored choice is applied at once.
class ConsentStarter : public engine::Behaviour {
public:
    TW_COMPONENT(ConsentStarter)
    TW_METHODS
    // The inactive object holding the OrvaneAds starter.
    engine::Ref<engine::GameObject> starter;

    void Start() override;
    // The prompt's two ways of accepting.
    void AcceptPersonalised();
    void AcceptNonPersonalised();

private:
    void Apply();
    bool applied_ = false;
};
