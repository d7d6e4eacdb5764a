#include "app/Runtime.h"

#include "app/StopSignals.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

namespace tillwick {
namespace {

// Writes stored settings and analytics behind, once per frame, on their own clocks.
class StoreTicker : public engine::Subsystem {
public:
    engine::FramePhase Phase() const override { return engine::FramePhase::Store; }
    void EndOfFrame() override {
        engine::Prefs::Tick();
        engine::Analytics::Tick();
        StopSignals::ActIfReceived();
        StopSignals::EndIfSceneBroken();
    }
};

}  // namespace

Runtime::Runtime(bool headless, uint64_t seed) : headless_(headless) {
    engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{headless, seed});
    engine::Input::Reset();
    engine_->AddSubsystem(&engine::Input::Get());
    engine::EventSystem::Install(*engine_);
    owned_.push_back(std::make_unique<engine::PhysicsWorld>());
    owned_.push_back(std::make_unique<engine::TweenSystem>());
    owned_.push_back(std::make_unique<engine::AnimatorSystem>());
    owned_.push_back(std::make_unique<engine::AudioSystem>(engine::AudioSystem::MakeMixer(headless)));
    for (auto& s : owned_) engine_->AddSubsystem(s.get());
    static StoreTicker ticker;
    engine_->AddSubsystem(&ticker);
    SetRenderer(std::make_unique<engine::Renderer>());
}

void Runtime::SetRenderer(std::unique_ptr<engine::Renderer> renderer) {
    if (renderer_) engine_->RemoveSubsystem(renderer_.get());
    renderer_ = std::move(renderer);
    if (renderer_) engine_->AddSubsystem(renderer_.get());
}

Runtime::~Runtime() {
    // Scenes go first, while the services their components talk to still exist.
    engine::EventSystem::Uninstall(*engine_);
    engine_.reset();
    renderer_.reset();
    owned_.clear();
}

}  // namespace tillwick
