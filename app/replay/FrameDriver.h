#pragma once
#include <chrono>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"

namespace tillwick {

class Runtime;

// Runs the game one frame at a time, headless or through a window (offscreen or on a
// display), for the autoplay, record and replay loops, which choose each frame's time.
class FrameDriver {
public:
    enum class Mode { Headless, Offscreen, Windowed };
    FrameDriver(Runtime& runtime, Mode mode, int fps);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // Opens the window when there is one; the problem when it cannot.
    std::optional<std::string> Open(glm::ivec2 size = {1280, 720}, bool pauseOnFocusLoss = true);
    void Close();
    Mode mode() const { return mode_; }
    // The 3D pass's scale for Open (0: automatic; below 0: automatic in a window, else full size).
    void SetRenderScale(float scale) { renderScale_ = scale; }

    // The time for the next frame: 1/fps headless and offscreen, the real time since the last
    // frame in a window (so the game plays at normal speed).
    double NextFrameTime();
    // Runs one frame of that many seconds; false once the window closed or the game quit. In a
    // window it then waits as the game does, holding frames to the display's rate, unless
    // HoldToDisplayRate(false) said the caller paces the frames itself.
    bool Frame(double seconds);
    void HoldToDisplayRate(bool on) { holdToDisplayRate_ = on; }
    // In a window, waits until this much real time has passed since the first frame.
    void PaceTo(double seconds);
    // Where the last frame's time went (headless: all of it is work).
    const engine::FrameTimes& LastFrameTimes() const { return lastTimes_; }
    // The 3D pass's scale of the last frame (1 headless).
    float RenderScale() const;
    // What the last frame drew: the window's renderer, or the runtime's (none headless).
    const engine::Renderer* Renderer() const;

private:
    Runtime& runtime_;
    float renderScale_ = -1;
    Mode mode_;
    int fps_;
    bool holdToDisplayRate_ = true;
    engine::FrameTimes lastTimes_;
    std::unique_ptr<engine::Platform> platform_;
    std::optional<std::chrono::steady_clock::time_point> last_, first_;
};

// The frame driver's mode for the command line's --headless / --offscreen.
FrameDriver::Mode DriverMode(bool headless, bool offscreen);

}  // namespace tillwick
