/*
 * Ends a runtime in a fixed order and swaps its renderer while the engine lives on.
 */
#include "engine/runtime/EngineRuntime.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

EngineRuntime::~EngineRuntime() {
    engine_.reset();  // scenes, then every subsystem is detached
    renderer_.reset();
    while (!owned_.empty()) owned_.pop_back();
}

void EngineRuntime::SetRenderer(std::unique_ptr<Renderer> renderer) {
    // The frame was given a bare pointer, so the old renderer must leave it before the assignment
    // below destroys it.
    if (renderer_) engine_->RemoveSubsystem(renderer_.get());
    renderer_ = std::move(renderer);
    if (renderer_) engine_->AddSubsystem(renderer_.get());
}

}  // namespace engine
