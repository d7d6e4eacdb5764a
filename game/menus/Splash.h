#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SplashErrorPanel;

// The splash scene's controller: asks once for acceptance of the privacy policy, then loads "Menu".
class Splash : public engine::Behaviour {
    TW_COMPONENT(Splash)
    TW_METHODS

public:
    float time = 2.0f;                             // seconds before "Menu" is loaded
    engine::Ref<engine::GameObject> privacyPanel;  // the prompt; its animator has "enablePanel" and "disablePanel"
    engine::Ref<engine::GameObject> loadingAnim;   // shown while the splash waits for "Menu"
    engine::Ref<SplashErrorPanel> startError;      // shown instead when "Menu" cannot be built

    // The prompt with its animator and the loading animation; the error panel may be left out.
    std::vector<engine::FieldProblem> Missing() const override;
    // Skips the prompt once it was accepted, else schedules it.
    void Awake() override;
    void OnDestroy() override;

    // The prompt's accept button: records the acceptance, hides the prompt, schedules the menu.
    void Close();
    // Loads "Menu" (plain load; the splash scene is replaced).
    void LoadMenu();
    // Starts the prompt's show animation.
    void EnablePrivacy();
    // Shows the loading animation.
    void EnableAnim();

    // A scene load failed: when it is the menu's, the game cannot go on, and the player is told.
    void OnSceneLoadFailed(const std::string& scene, const std::string& error);

    static constexpr float kPrivacyDelay = 0.1f;
    static constexpr float kAnimDelay = 0.3f;
};
