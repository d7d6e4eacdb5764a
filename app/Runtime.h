#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/runtime/EngineRuntime.h"

namespace tillwick {

// The game's engine: every platform service the engine offers, plus the app's own step that
// writes the stores behind and acts on stop signals once a frame is done.
class Runtime {
public:
    // A headless runtime renders nothing and plays into a recording mixer; otherwise the
    // renderer is given later, once a GL context exists.
    Runtime(bool headless, uint64_t seed);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    engine::Engine& engine() { return runtime_->engine(); }
    bool headless() const { return runtime_->headless(); }
    // Installs the renderer that draws each frame (the window's GL one, or the null one).
    void SetRenderer(std::unique_ptr<engine::Renderer> renderer);
    engine::Renderer* renderer() { return runtime_->renderer(); }

private:
    std::unique_ptr<engine::EngineRuntime> runtime_;
};

}  // namespace tillwick
