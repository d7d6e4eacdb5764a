#pragma once
// A headless engine with a physics world, plus helpers to build small scenes and record the
// notifications they send. Shared by the physics, vehicle and character tests.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace twtest {

// Writes every physics notification its object receives into a shared trace, as
// "Object:Enter(Other)", "Object:Exit(Other)", "Object:Stay(Other)", "Object:Leave(Other)".
class PhysicsRecorder : public engine::Behaviour {
public:
    std::vector<std::string>* trace = nullptr;
    std::function<void(engine::Collider&)> onEnter, onExit;
    std::function<void(engine::Collision&)> onStay;

    void OnTriggerEnter(engine::Collider& other) override {
        Write("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        Write("Exit", other);
        if (onExit) onExit(other);
    }
    void OnCollisionStay(engine::Collision& c) override {
        Write("Stay", *c.collider);
        if (onStay) onStay(c);
    }
    void OnCollisionExit(engine::Collision& c) override { Write("Leave", *c.collider); }

private:
    void Write(const char* what, engine::Collider& other) {
        if (trace) trace->push_back(gameObject().name + ":" + what + "(" + other.gameObject().name + ")");
    }
};

class PhysicsTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        world = std::make_unique<engine::PhysicsWorld>();
        engine_->AddSubsystem(world.get());
    }
    void TearDown() override {
        world.reset();
        EngineTest::TearDown();
    }
    // Runs n frames of exactly one fixed step each.
    void Steps(int n) { Frames(n, engine::Time::kFixedDeltaTime); }

    engine::GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        engine::GameObject* o = Make(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }
    // A ball with a rigid body; gravity off unless asked, so it moves only as told.
    engine::GameObject* Ball(const std::string& name, glm::vec3 position, bool kinematic = false,
                             bool gravity = false) {
        engine::GameObject* o = Make(name);
        o->transform().SetPosition(position);
        o->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->useGravity = gravity;
        rb->SetKinematic(kinematic);
        return o;
    }
    PhysicsRecorder* Record(engine::GameObject* o) {
        auto* r = o->AddComponent<PhysicsRecorder>();
        r->trace = &trace;
        return r;
    }
    // The trace lines that contain the text.
    std::vector<std::string> Lines(const std::string& part) const {
        std::vector<std::string> out;
        for (const auto& line : trace)
            if (line.find(part) != std::string::npos) out.push_back(line);
        return out;
    }

    std::unique_ptr<engine::PhysicsWorld> world;
    std::vector<std::string> trace;
};

}  // namespace twtest
