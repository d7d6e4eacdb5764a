/*
 * Steps the engine one frame per call, either directly or through a platform window, and supplies
 * the frame times for doing so. Open decides which: once it has created platform_, Frame and the
 * renderer queries go through the window, and while platform_ is null they use the runtime's
 * engine and renderer. A caller opens the driver, then alternates NextFrameTime and Frame until
 * Frame returns false; Close also runs from the destructor.
 */
#include "app/replay/FrameDriver.h"

#include <algorithm>
#include <thread>

#include "app/Runtime.h"
#include "engine/audio/AudioListener.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/services/Application.h"

namespace tillwick {

FrameDriver::Mode DriverMode(bool headless, bool offscreen) {
    return headless    ? FrameDriver::Mode::Headless
           : offscreen ? FrameDriver::Mode::Offscreen
                       : FrameDriver::Mode::Windowed;
}

FrameDriver::FrameDriver(Runtime& runtime, Mode mode, int fps) : runtime_(runtime), mode_(mode), fps_(fps) {}

FrameDriver::~FrameDriver() { Close(); }

std::optional<std::string> FrameDriver::Open(glm::ivec2 size, bool pauseOnFocusLoss) {
    if (mode_ == Mode::Headless) return std::nullopt;
    engine::PlatformOptions po;
    po.mode = mode_ == Mode::Offscreen ? engine::PlatformMode::Offscreen : engine::PlatformMode::Windowed;
    po.size = size;
    po.pauseOnFocusLoss = pauseOnFocusLoss;
    po.renderScale = renderScale_ >= 0 ? renderScale_ : mode_ == Mode::Windowed ? 0.0f : 1.0f;
    // Checked before the runtime's renderer is taken away, so a display problem returns with the
    // runtime unchanged.
    if (std::string problem = engine::Platform::DisplayProblem(po.mode); !problem.empty()) return problem;
    runtime_.SetRenderer(nullptr);  // the window brings the GL renderer
    platform_ = std::make_unique<engine::Platform>(runtime_.engine(), po);
    platform_->onFocusPause = [](bool paused) { engine::AudioListener::SetFocusPause(paused); };
    if (!platform_->Open()) {
        std::string error = platform_->error();
        // With platform_ null again, a later Close does nothing.
        platform_.reset();
        return error;
    }
    return std::nullopt;
}

void FrameDriver::Close() {
    if (!platform_) return;
    platform_->Close();
    platform_.reset();
}

double FrameDriver::NextFrameTime() {
    if (mode_ != Mode::Windowed) return 1.0 / fps_;
    const auto now = std::chrono::steady_clock::now();
    double seconds = 1.0 / fps_;
    // The first call has no earlier time and keeps 1/fps. After that a stall is cut to a quarter
    // second: a 2 s gap steps the game by 0.25.
    if (last_) seconds = std::clamp(std::chrono::duration<double>(now - *last_).count(), 0.0, 0.25);
    last_ = now;
    return seconds;
}

bool FrameDriver::Frame(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    // Taken before the first frame runs, so PaceTo's clock includes the time that frame took.
    if (!first_) first_ = start;
    if (platform_) {
        const bool open = platform_->RunFrame(seconds);
        lastTimes_ = platform_->LastFrameTimes();
        // A window shows frames at the pace a player sees them, leaving the rest of the time
        // to the display server, which would otherwise compete with every frame for the cores.
        if (open && mode_ == Mode::Windowed && holdToDisplayRate_) platform_->Pace();
        return open;
    }
    runtime_.engine().Step(seconds);
    lastTimes_ = {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0};
    return !engine::Application::QuitRequested();
}

float FrameDriver::RenderScale() const { return platform_ ? platform_->renderer().Scale().Value() : 1.0f; }

const engine::Renderer* FrameDriver::Renderer() const {
    return platform_ ? &platform_->renderer() : runtime_.renderer();
}

void FrameDriver::PaceTo(double seconds) {
    if (mode_ != Mode::Windowed || !first_) return;
    // The due time is counted from the first frame, not from the previous wait, so small
    // oversleeps don't add up. PaceTo(2.0) called 1.9 s after the first frame sleeps about 0.1 s;
    // called at 2.1 s it returns at once.
    const auto due = *first_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(seconds));
    if (due > std::chrono::steady_clock::now()) std::this_thread::sleep_until(due);
}

}  // namespace tillwick
