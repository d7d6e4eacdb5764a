#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class VehicleCamera;
}  // namespace engine

// Marks a won level before its success dialog: a burst of particles at the vehicle the camera
// follows, the camera easing back to show it, and a fanfare once the success jingle is through. Watches the level
// clock, so every way of winning (the field, the storage point) is marked the same way, once.
class WinCelebration : public engine::Behaviour {
    TW_COMPONENT(WinCelebration)

public:
    engine::Ref<engine::GameObject> burst;      // carries the burst's ParticleSystem; hidden until the win
    engine::Ref<engine::VehicleCamera> camera;  // the driving camera, eased back on the win
    int burstCount = 120;                       // particles emitted at once
    float pullBack = 1.7f;                      // the camera's distance and height, times this
    engine::Ref<engine::AudioSource> fanfare;   // played once, fanfareDelay after the burst
    float fanfareDelay = 1.0f;                  // seconds of game time: the success jingle first

    // The burst's particles and the camera; the fanfare may be left out.
    std::vector<engine::FieldProblem> Missing() const override;
    void Update() override;  // celebrates once, on the frame the level counts as won

    // Bursts at the followed vehicle and eases the camera back.
    void Celebrate();
    bool Celebrated() const { return done_; }
    bool FanfarePlayed() const { return fanfarePlayed_; }

private:
    bool done_ = false;
    bool fanfarePlayed_ = false;
    double celebratedAt_ = 0;  // game time of the burst
};
