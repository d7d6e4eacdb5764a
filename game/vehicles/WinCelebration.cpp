/*
 * Polls the level clock until the level is won, then sets off the burst and camera move at once
 * and the fanfare after a delay. Nothing resets the two flags, so Update does each part once.
 */
#include "game/vehicles/WinCelebration.h"

#include <glm/glm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCheck.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/level/LevelClock.h"

std::vector<engine::FieldProblem> WinCelebration::Missing() const {
    return engine::FieldCheck().Carries<engine::ParticleSystem>(burst, "burst").Set(camera, "camera").Problems();
}

void WinCelebration::Update() {
    if (!done_ && LevelClock::WonInThisScene()) Celebrate();
    // With the default delay of 1, a win at game time 40 plays the fanfare on the first frame at
    // 41 or later.
    if (!done_ || fanfarePlayed_ || engine::Time::GameTime() < celebratedAt_ + fanfareDelay) return;
    // Set even when no fanfare is assigned, so the wait ends either way.
    fanfarePlayed_ = true;
    if (engine::AudioSource* sound = fanfare.Get()) sound->Play();
}

void WinCelebration::Celebrate() {
    done_ = true;
    celebratedAt_ = engine::Time::GameTime();
    engine::VehicleCamera& cam = *camera;
    // Above the vehicle, so the burst rises clear of its body; at the camera when it follows none.
    const engine::GameObject* vehicle = cam.Target();
    const glm::vec3 at = vehicle ? vehicle->transform().Position() : cam.transform().Position();
    burst->transform().SetPosition(at + glm::vec3(0, 2.5f, 0));
    burst->SetActive(true);
    burst->GetComponent<engine::ParticleSystem>()->Emit(burstCount);
    cam.pullBack = pullBack;
}
