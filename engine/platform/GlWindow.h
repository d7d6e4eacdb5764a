#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// An SDL window with a current OpenGL 3.3 core context (ES 3.0 when that is all there is).
class GlWindow {
public:
    // Opens it; throws EngineError saying what failed. SDL's video subsystem must be started.
    // onlyEs asks for ES 3.0 alone (what browsers offer), to try a browser build's shaders here.
    // depthBuffer gives the window's own buffer a depth buffer: what a 3D pass drawn straight
    // into it needs, and what keeps a software rasteriser off its fast path for screen-aligned
    // quads (the stretch of a scaled 3D pass, the UI's plain quads).
    GlWindow(const std::string& title, glm::ivec2 size, bool resizable, bool onlyEs = false, bool depthBuffer = true);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Pixels the GL draws into.
    glm::ivec2 DrawableSize() const;
    uint32_t Id() const;
    void Swap();
    // The refresh rate of the display the window is on; 0 when unknown.
    double RefreshRate() const;
    // false when the driver refuses the swap interval.
    bool SetVsync(bool on);
    bool Fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};

}  // namespace engine
