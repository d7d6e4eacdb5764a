#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/AnimatorSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "support/EngineTest.h"

namespace engine {
class BoxCollider;
}

namespace playtest {

// A headless engine with the physics world, the tween and animator clocks, an empty settings store
// and level 0. Frames are a whole physics step long, so each Step runs exactly one.
class PlayTest : public twtest::EngineTest {
public:
    static constexpr double kStep = 0.02;

    engine::RuntimeBuilder Needs() const override {
        return engine::RuntimeBuilder().WithPhysics().WithTweens().WithAnimators();
    }
    void SetUp() override;
    // Runs n frames of one physics step each.
    void Steps(int n = 1) { Frames(n, kStep); }

    // A static volume: a trigger, or a solid box when `trigger` is false.
    engine::GameObject* Volume(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(1),
                               bool trigger = true, engine::GameObject* parent = nullptr);
    // A kinematic body with a solid box, placed far from everything; move it with Place.
    engine::GameObject* Mover(const std::string& name, const std::string& tag = "Untagged",
                              glm::vec3 size = glm::vec3(0.5f));
    // The error lines logged so far, one per line (empty when none).
    std::string Errors() const;
    // Teleports an object and runs one physics step, so entries and exits are reported.
    void Place(engine::GameObject* object, glm::vec3 at);

    engine::PhysicsWorld* physics_ = nullptr;
    engine::TweenSystem* tweens_ = nullptr;
    engine::AnimatorSystem* animators_ = nullptr;
};

// Somewhere no fixture volume reaches.
inline constexpr glm::vec3 kFarAway{1000, 0, 1000};

}  // namespace playtest
