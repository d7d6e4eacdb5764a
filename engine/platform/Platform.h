#pragma once
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FrameEvents.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/IdleMemoryPlan.h"
#include "engine/platform/StoredRenderScale.h"

namespace engine {

class Engine;
class GlWindow;
class Renderer;
class Texture;

// Where one frame's time went, in seconds. work: from the frame's start until its pixels are
// drawn (events, the engine's step, the renderer waiting for its frame to finish), the same
// in every mode; present: handing the finished picture to the display (the swap), which a
// window pays and a smaller 3D pass does not change. Waits that hold frames to a rate are in
// neither.
struct FrameTimes {
    double work = 0;
    double present = 0;
};

// How the game shows itself.
enum class PlatformMode {
    Headless,   // no window, no GL, no audio device: the null renderer
    Offscreen,  // renders through EGL with no display (SDL's offscreen driver)
    Windowed,   // a desktop window
};

// What the platform opens.
struct PlatformOptions {
    PlatformMode mode = PlatformMode::Windowed;
    glm::ivec2 size{1280, 720};
    bool vsync = true;
    // Stops game time (and, through onFocusPause, audio) while the window has lost focus.
    bool pauseOnFocusLoss = true;
    std::string title = "Tillwick";
    // When set, the last rendered frame is saved here as PNG when the platform closes.
    std::filesystem::path screenshot;
    // Frames a second at most when the platform measures frame times itself (RunFrame());
    // 0: the display's rate, 60 when it is unknown.
    double frameRate = 0;
    // The 3D pass's share of the output's width and height (0.25..1; the UI stays at full size);
    // 0: automatic, between kLowestAutoScale and 1, holding each frame's work under autoBudget.
    // Exactly 1 makes a window with a depth buffer that the 3D pass is drawn into directly; any
    // other value one without, the 3D pass then always in a target of its own.
    float renderScale = 1;
    double autoBudget = 1.0 / 120;
    // Renders through OpenGL ES 3.0 only, as a browser would (tests of the shared shader subset).
    bool onlyGlEs = false;
};

// The window, GL context and event pump around the engine. One call runs one frame, so a
// browser can drive it: pump SDL events (each goes to Input::HandleEvent), step the engine
// with the frame time, present. Destroy it before the engine.
class Platform {
public:
    // As low as a fixed scale goes: below the output's size each step still saves pixels, and a
    // step that does not make frames cheaper is taken back (RenderScale).
    static constexpr float kLowestAutoScale = 0.25f;
    // Free memory the allocator keeps at the top of its heap between trims (see KeepFreedHeapTop).
    static constexpr size_t kFreedHeapTopBytes = 8 << 20;
    static constexpr const char* kNoDisplayMessage =
        "No display found. Run with --headless to play without a window, or --offscreen to render without a display.";

    Platform(Engine& engine, PlatformOptions options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Opens the window, context and renderer (and registers the renderer with the engine);
    // false with error() saying why.
    bool Open();
    const std::string& error() const { return error_; }
    // Saves the screenshot if one was asked for, then closes everything.
    void Close();
    bool IsOpen() const { return open_; }

    // One frame with the measured frame time, then a wait that holds frames to the frame rate
    // (a screen that does not change waits longer); false once the window is closed or quit was asked for.
    bool RunFrame();
    // One frame of exactly that many seconds (scripts, fixed-rate runs, tests).
    bool RunFrame(double seconds);
    // For a loop that something else paces (a page's animation frames): whether a frame should
    // run now. False while the screen is at rest (nothing new shown for a while) and its next
    // frame at the idle rate is not due, as long as no event is waiting and no delayed call
    // falls due; a loop that gets false skips the frame, which is what the desktop's wait does.
    bool FrameDue();
    // The wait that RunFrame() makes after each frame to hold frames to the frame rate, for
    // loops that choose each frame's time themselves but show it at the display's pace.
    void Pace();
    // Where the last frame's time went.
    const FrameTimes& LastFrameTimes() const { return lastTimes_; }
    // Shows what was drawn outside a frame (a benchmark's own pass).
    void Present();
    // What the pump does with one event (window changes, F11, quit), before passing it to Input.
    void HandleEvent(const SDL_Event& event);

    // The drawable size in pixels that UI and cameras read.
    glm::ivec2 ScreenSize() const { return screenSize_; }
    bool Paused() const { return paused_; }
    bool Fullscreen() const;
    void SetFullscreen(bool on);
    void SetVsync(bool on);
    void SetPauseOnFocusLoss(bool on);
    PlatformMode mode() const { return options_.mode; }
    Renderer& renderer() { return *renderer_; }

    // The last rendered frame (kept only while a screenshot is asked for, or after CaptureNextFrame).
    const std::shared_ptr<Texture>& LastFrame() const { return lastFrame_; }
    // Keeps the next rendered frame for LastFrame.
    void CaptureNextFrame() { captureNext_ = true; }
    // Writes the last rendered frame as PNG; false (and a logged error) when there is none or it cannot.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    // Called with true when the game pauses for lost focus and false when it resumes (audio hooks in here).
    std::function<void(bool paused)> onFocusPause;
    // Called right after each frame is presented, before any wait for pacing (start-up timing).
    std::function<void()> onFramePresented;

    // Why that mode cannot start here (windowed with no display), or empty.
    static std::string DisplayProblem(PlatformMode mode);

private:
    void Resized();
    void SetPaused(bool paused);
    bool Pump();
    // Whether the event's total moved since seen (which it then updates).
    static bool Changed(FrameEvent event, int64_t& seen);
    // Stores the automatic scale this run settled on when it differs from the stored one.
    void KeepSettledScale();
    // After a frame, given the file-backed resident bytes at its start.
    void PlanIdleMemory(int64_t codeBefore, bool switched, bool compiled);
    void ReleaseIdleMemory();
    static double Now();

    Engine& engine_;
    PlatformOptions options_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<Texture> lastFrame_;
    FramePacer pacer_;
    FrameTimes lastTimes_;
    std::string error_;
    glm::ivec2 screenSize_;
    uint32_t sdlFlags_ = 0;
    uint64_t lastCounter_ = 0;
    uint64_t frameStart_ = 0;  // when the last frame began, for Pace
    IdleMemoryPlan idleMemory_;
    int64_t switchesSeen_ = 0;
    int64_t programsSeen_ = 0;
    int64_t slicesSeen_ = 0;
    RenderScaleOwner scaleOwner_;
    std::optional<float> storedScale_;  // the automatic scale's record in the store, as loaded or last written
    bool open_ = false;
    bool paused_ = false;
    bool closeRequested_ = false;
    bool captureNext_ = false;
    bool skippedFrame_ = false;   // FrameDue() said no since the last frame
    bool previousDrawn_ = false;  // the last frame drew (was not skipped as unchanged)
};

}  // namespace engine
