/*
 * Builds the engine runtime with everything its builder offers, and adds one step of the app's
 * own, StoreTicker, which runs in the Store phase at the end of a frame.
 */
#include "app/Runtime.h"

#include "app/StopSignals.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/RuntimeBuilder.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"

namespace tillwick {
namespace {

// Writes stored settings and analytics behind, once per frame, on their own clocks.
class StoreTicker : public engine::Subsystem {
public:
    engine::FramePhase Phase() const override { return engine::FramePhase::Store; }
    void EndOfFrame() override {
        engine::Prefs::Tick();
        engine::Analytics::Tick();
        // Either check can leave through _Exit, so a step added below them may not run. The signal
        // is looked at first and decides the exit code when both apply.
        StopSignals::ActIfReceived();
        StopSignals::EndIfSceneBroken();
    }
};

}  // namespace

Runtime::Runtime(bool headless, uint64_t seed)
    : runtime_(engine::RuntimeBuilder().Headless(headless).Seed(seed).WithEverything().With<StoreTicker>().Build()) {}

Runtime::~Runtime() = default;

void Runtime::SetRenderer(std::unique_ptr<engine::Renderer> renderer) { runtime_->SetRenderer(std::move(renderer)); }

}  // namespace tillwick
