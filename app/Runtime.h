#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace engine {
class Renderer;
class AudioSystem;
}  // namespace engine

namespace tillwick {

// The engine with every platform service plugged in, in frame order: input, UI events,
// physics, tweens and animators, audio and rendering, then the stores' write-behind.
class Runtime {
public:
    // A headless runtime renders nothing and plays into a recording mixer; otherwise the
    // renderer is given later, once a GL context exists.
    Runtime(bool headless, uint64_t seed);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    engine::Engine& engine() { return *engine_; }
    bool headless() const { return headless_; }
    // Installs the renderer that draws each frame (the window's GL one, or the null one).
    void SetRenderer(std::unique_ptr<engine::Renderer> renderer);
    engine::Renderer* renderer() { return renderer_.get(); }

private:
    bool headless_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::unique_ptr<engine::Subsystem>> owned_;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace tillwick
