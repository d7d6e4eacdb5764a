#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/runtime/RuntimeBuilder.h"

namespace twtest {

// A fresh headless runtime per test, stepped with exact frame times. A fixture says what its
// runtime needs by overriding Needs(); the runtime ends, scenes first, before TearDown returns.
// Every piece of process-wide state is put back (ResetRegistry) before the runtime starts and
// after it ends, so a fixture only sets what its tests need.
class EngineTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;
    // The runtime each test starts with: a bare headless engine unless a fixture asks for more.
    virtual engine::RuntimeBuilder Needs() const { return engine::RuntimeBuilder(); }
    // Ends the runtime and starts a fresh one from the same needs; process-wide state stays, as
    // the stored settings do across a relaunch.
    void Restart();
    // Runs n frames of dt real seconds.
    void Frames(int n, double dt = 1.0 / 60.0);
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr);

    std::unique_ptr<engine::EngineRuntime> runtime_;
    engine::Engine* engine_ = nullptr;  // the runtime's engine
    std::unique_ptr<engine::LogCapture> log_;
};

// Records its lifecycle steps into a shared trace as "name:Step"; hooks let a
// scenario act from inside a step.
class Probe : public engine::Behaviour {
public:
    TW_COMPONENT(Probe)
    TW_METHODS
    std::string label;
    std::vector<std::string>* trace = nullptr;
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onEnable, onDisable;

    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void LateUpdate() override { Record("LateUpdate", nullptr); }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", nullptr); }
    void Ping() { Record("Ping", nullptr); }
    void Add(int n) { Record("Add" + std::to_string(n), nullptr); }

private:
    void Record(const std::string& step, const std::function<void(Probe&)>& hook) {
        if (trace) trace->push_back(label + ":" + step);
        if (hook) hook(*this);
    }
};

}  // namespace twtest
