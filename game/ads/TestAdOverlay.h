#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Draws what the simulated networks show, on a canvas above the game: a full-screen test ad
// labelled with its network, with its countdown and a close button; the banners at their
// size and position; and, toggled with F3, the mediation's diagnostics.
class TestAdOverlay : public engine::Behaviour {
    TW_COMPONENT(TestAdOverlay)

public:
    // Sort order of the overlay canvas: above every screen of the game.
    static constexpr int kSortOrder = 30000;

    TestAdOverlay() = default;
    TestAdOverlay(const TestAdOverlay&) = delete;

    // Creates the overlay as a child of the given object (the facade's, kept across loads).
    static TestAdOverlay* CreateUnder(engine::GameObject& parent);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    // Whether the diagnostics panel is shown.
    bool DiagnosticsShown() const;

private:
    void SyncFullScreen();
    void SyncBanners();
    engine::GameObject* MakeBanner(size_t index);

    engine::Ref<engine::GameObject> bannerLayer_;
    engine::Ref<engine::GameObject> cover_;
    engine::Ref<engine::Text> label_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> close_;
    engine::Ref<engine::Text> closeLabel_;
    engine::Ref<engine::GameObject> diagnostics_;
    engine::Ref<engine::Text> diagnosticsText_;
    std::vector<engine::Ref<engine::GameObject>> banners_;
    std::vector<int> bannerIds_;  // the banner each object shows
};
