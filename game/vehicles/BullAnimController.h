#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/field/WorkEffects.h"

namespace engine {
class Animator;
class AudioSource;
class TweenRotation;
class VehicleController;
}  // namespace engine

// The draught vehicle's looks and animation: shows the rig of the level's job, drives the
// figures' gait, the wheel tweens and the driving sound from the pedals and the speed, and
// switches the work effects for the crop areas.
class BullAnimController : public WorkEffects {
    TW_COMPONENT(BullAnimController)
    TW_METHODS

public:
    static engine::Ref<BullAnimController> instance;       // the scene's draught vehicle controller
    bool seedingFlag = false;                              // inside the crop area on a seeding level
    engine::Ref<engine::Animator> a1;                      // first figure of the plough and sprayer rig
    engine::Ref<engine::Animator> a2;                      // second figure of that rig
    engine::Ref<engine::Animator> a3;                      // the figure pulling the seed cart
    engine::Ref<engine::Animator> f;                       // third figure of the rig
    engine::Ref<engine::GameObject> brakes;                // the on-screen brake button
    engine::Ref<engine::GameObject> race;                  // the on-screen accelerator button
    engine::Ref<engine::GameObject> cart_wheel;            // the seed cart's wheel; its grandparent is the cart
    engine::Ref<engine::GameObject> spray_wheel1;          // a sprayer wheel
    engine::Ref<engine::GameObject> spray_wheel2;          // the other sprayer wheel
    engine::Ref<engine::GameObject> plougher;              // the rig's plough
    engine::Ref<engine::GameObject> sprayer;               // the rig's sprayer
    engine::Ref<engine::GameObject> dustParticles;         // ploughing dust
    engine::Ref<engine::GameObject> seedParticles;         // configured, unused: sowing is by hand
    engine::Ref<engine::GameObject> waterParticles;        // watering spray
    engine::Ref<engine::GameObject> machineDustParticles;  // harvesting dust
    engine::Ref<engine::GameObject> scrollingArrows;       // shown on transport levels
    engine::Ref<engine::GameObject> bullSound;             // carries the animals' audio source
    float speed = 0;                                       // the vehicle speed read in the last frame, km/h
    engine::Ref<engine::GameObject> tractor_body;          // tractor look: children 0, 1 renderers, child 2 hidden part
    engine::Ref<engine::GameObject> exhausts;              // the tractor's exhaust effect
    std::vector<engine::Ref<engine::GameObject>> tractor_wheels;  // at least 4, each with a renderer
    engine::Ref<engine::Component> brakeController;               // cached at start: the pedal button on brakes
    engine::Ref<engine::Component> raceController;                // cached at start: the pedal button on race
    engine::Ref<engine::TweenRotation> wheelRot;                  // cached at start from cart_wheel
    engine::Ref<engine::TweenRotation> sRot_1;                    // cached at start from spray_wheel1
    engine::Ref<engine::TweenRotation> sRot_2;                    // cached at start from spray_wheel2
    engine::Ref<engine::VehicleController> mainController;        // the vehicle controller on this object
    // The tractor look's figures (harvest and transport levels), from the vehicle table the garage shows.
    float tractorTopSpeed = 35;  // km/h
    int tractorGears = 3;

    // The rig's parts, their components and the tractor look's renderers.
    std::vector<engine::FieldProblem> Missing() const override;
    // Publishes itself, caches its parts and shows the look of the level's job.
    void Start() override;
    // Gait, wheel tweens and driving sound from the pedals and the speed.
    void Update() override;

    // The seed cart's figure stands and its wheel stops (the vehicle is held still).
    void StopAnims();
    // The seed cart's figure walks and its wheel turns again.
    void RestartAnims();

    // Work effects, switched by the crop areas on entering and leaving.
    void enableDustParticles();          // ploughing dust on
    void disableDustParticles();         // ploughing dust off
    void enableSeedParticles();          // sowing allowed: thrown seeds are made
    void disableSeedParticles();         // sowing stopped
    void enableWaterParticles();         // watering spray on
    void disableWaterParticles();        // watering spray off
    void enableMachineDustParticles();   // harvesting dust on
    void disableMachineDustParticles();  // harvesting dust off
    // The pair of the job (ploughing dust, sowing, watering spray, harvesting dust); none for transport.
    void StartWork(int job) override;
    void StopWork(int job) override;

private:
    void ShowLook(int job);
    void Walk();
    void Idle();
    void SetGait(bool walking);
    void TurnWheels(const glm::vec3& from, const glm::vec3& to, float duration);
    engine::AudioSource& DrivingSound() const;
};
