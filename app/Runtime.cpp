#include "app/Runtime.h"

#include "engine/input/Input.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"

namespace tillwick {
namespace {

// Writes stored settings and analytics behind, once per frame, on their own clocks.
class StoreTicker : public engine::Subsystem {
public:
    void EndOfFrame() override {
        engine::Prefs::Tick();
        engine::Analytics::Tick();
    }
};

}  // namespace

Runtime::Runtime(bool headless, uint64_t seed) : headless_(headless) {
    engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{headless, seed});
    engine_->AddSubsystem(&engine::Input::Get());
    owned_.push_back(std::make_unique<StoreTicker>());
    for (auto& s : owned_) engine_->AddSubsystem(s.get());
}

Runtime::~Runtime() {
    engine_.reset();
    owned_.clear();
}

}  // namespace tillwick
