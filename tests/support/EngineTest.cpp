/*
 * Builds and ends the engine runtime around each test; engine_ only borrows from runtime_ and is
 * cleared before it ends.
 */
#include "support/EngineTest.h"

#include "engine/core/ResetRegistry.h"

namespace twtest {

const engine::MethodTable Probe::methods{TW_METHOD(Probe, Ping), TW_METHOD(Probe, Add)};

void EngineTest::SetUp() {
    log_ = std::make_unique<engine::LogCapture>();
    engine::ResetRegistry::ResetAll();
    runtime_ = Needs().Build();
    engine_ = &runtime_->engine();
}

void EngineTest::Restart() {
    engine_ = nullptr;
    // Assigning from Build() alone would start the new runtime while the old one still lived.
    runtime_.reset();
    runtime_ = Needs().Build();
    engine_ = &runtime_->engine();
}

void EngineTest::TearDown() {
    engine_ = nullptr;
    runtime_.reset();
    engine::ResetRegistry::ResetAll();
    // Made first and released last, so it outlives the runtime.
    log_.reset();
}

void EngineTest::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine_->Step(dt);
}

engine::GameObject* EngineTest::Make(const std::string& name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, parent);
}

}  // namespace twtest
