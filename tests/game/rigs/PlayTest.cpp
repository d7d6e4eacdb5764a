/*
 * Gives tests direct handles to the physics, tween and animator systems and builds simple
 * colliders for them. Movers start out of reach at kFarAway and come into play through Place.
 */
#include "PlayTest.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "game/state/General.h"

namespace playtest {

void PlayTest::SetUp() {
    // Must run first, as it provides the runtime that the three pointers below are taken from.
    EngineTest::SetUp();
    physics_ = runtime_->physics();
    tweens_ = runtime_->tweens();
    animators_ = runtime_->animators();
}

engine::GameObject* PlayTest::Volume(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger,
                                     engine::GameObject* parent) {
    engine::GameObject* o = Make(name, parent);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
}

engine::GameObject* PlayTest::Mover(const std::string& name, const std::string& tag, glm::vec3 size) {
    engine::GameObject* o = Make(name);
    o->tag = tag;
    o->transform().SetPosition(kFarAway);
    o->AddComponent<engine::BoxCollider>()->size = size;
    // Kinematic, so neither gravity nor contacts move it and it stays where a test puts it.
    o->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    return o;
}

std::string PlayTest::Errors() const {
    std::string out;
    for (const engine::LogEntry& line : log_->Lines())
        if (line.level == engine::LogLevel::Error) out += line.text + "\n";
    return out;
}

void PlayTest::Place(engine::GameObject* object, glm::vec3 at) {
    object->transform().SetPosition(at);
    // Physics is told of the jump before the step, so that the step works with the new position.
    physics_->SyncTeleported(*object);
    Steps(1);
}

}  // namespace playtest
