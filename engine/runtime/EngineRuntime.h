#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AnimatorSystem;
class AudioSystem;
class PhysicsWorld;
class Renderer;
class TweenSystem;

// An engine with the subsystems it was built with (see RuntimeBuilder), owning those that are
// not process-wide. It ends in one order: the scenes first, while the services their
// components talk to still exist, then the subsystems, in reverse frame order.
class EngineRuntime {
public:
    ~EngineRuntime();
    EngineRuntime(const EngineRuntime&) = delete;
    EngineRuntime& operator=(const EngineRuntime&) = delete;

    Engine& engine() { return *engine_; }
    bool headless() const { return engine_->Headless(); }
    // The services it was built with, or null.
    PhysicsWorld* physics() const { return physics_; }
    TweenSystem* tweens() const { return tweens_; }
    AnimatorSystem* animators() const { return animators_; }
    AudioSystem* audio() const { return audio_; }
    Renderer* renderer() const { return renderer_.get(); }

    // Puts another renderer in the frame in place of the current one (the window brings its GL
    // renderer once a context exists); null leaves none.
    void SetRenderer(std::unique_ptr<Renderer> renderer);

private:
    friend class RuntimeBuilder;
    EngineRuntime() = default;
    // Keeps it for the runtime's life and adds it to the frame.
    template <class T>
    T& Own(std::unique_ptr<T> subsystem) {
        T& s = *subsystem;
        owned_.push_back(std::move(subsystem));
        engine_->AddSubsystem(&s);
        return s;
    }

    std::unique_ptr<Engine> engine_;
    std::vector<std::unique_ptr<Subsystem>> owned_;
    std::unique_ptr<Renderer> renderer_;
    PhysicsWorld* physics_ = nullptr;
    TweenSystem* tweens_ = nullptr;
    AnimatorSystem* animators_ = nullptr;
    AudioSystem* audio_ = nullptr;
};

}  // namespace engine
