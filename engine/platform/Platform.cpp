#include "engine/platform/Platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/FrameEvents.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/ResidentMemory.h"
#include "engine/platform/StoredRenderScale.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "engine/store/Prefs.h"

namespace engine {
namespace {
constexpr double kFirstFrameSeconds = 1.0 / 60.0;

// Performance-counter ticks as seconds.
double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
}  // namespace

Platform::Platform(Engine& engine, PlatformOptions options)
    : engine_(engine),
      options_(std::move(options)),
      renderer_(std::make_unique<Renderer>()),
      screenSize_(options_.size) {}

Platform::~Platform() { Close(); }

std::string Platform::DisplayProblem(PlatformMode mode) {
#ifdef __EMSCRIPTEN__
    if (mode == PlatformMode::Windowed) return {};  // the page's canvas is the window
#endif
    if (mode == PlatformMode::Windowed && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return kNoDisplayMessage;
    return {};
}

bool Platform::Open() {
    if (open_) return true;
    error_ = DisplayProblem(options_.mode);
    if (!error_.empty()) {
        Log::Error(error_);
        return false;
    }
    if (options_.mode != PlatformMode::Headless) {
        // The offscreen driver renders through EGL and needs no X server; SDL reads this at start.
        if (options_.mode == PlatformMode::Offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Uint32 flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
        if (SDL_InitSubSystem(flags) != 0) {
            error_ = std::string("cannot start SDL's video: ") + SDL_GetError();
            Log::Error(error_);
            return false;
        }
        // Gamepads only matter with a window someone plays in; a missing subsystem is not fatal.
        if (options_.mode == PlatformMode::Windowed) {
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
                flags |= SDL_INIT_GAMECONTROLLER;
            else
                Log::Warning(std::string("gamepads are unavailable: ") + SDL_GetError());
        }
        sdlFlags_ = flags;
        try {
            // A scale that can fall below 1 draws the 3D pass into a target of its own at every
            // scale, so the window goes without depth; only a fixed full size draws straight into it.
            window_ = std::make_unique<GlWindow>(options_.title, options_.size, options_.mode == PlatformMode::Windowed,
                                                 options_.onlyGlEs, options_.renderScale == 1);
            renderer_ = Renderer::CreateGl();
        } catch (const std::exception& e) {
            error_ = e.what();
            Log::Error(error_);
            renderer_ = std::make_unique<Renderer>();
            window_.reset();
            SDL_QuitSubSystem(sdlFlags_);
            sdlFlags_ = 0;
            return false;
        }
        Log::Info("rendering with OpenGL " + renderer_->Describe() +
                  (renderer_->ShadowsAllowed() ? "" : "; software rasteriser: shadows off"));
        // Drawing a large view allocates and frees megabytes a frame (in the driver); given back
        // at each free, they came back as 480 page faults a frame in a 44,000-triangle view.
        // The idle-memory plan trims the heap at scene switches and every few seconds instead.
        KeepFreedHeapTop(kFreedHeapTopBytes);
        SetVsync(options_.vsync);
#ifdef __EMSCRIPTEN__
        // A canvas keeps showing its picture until it is drawn again: at rest nothing is drawn.
        renderer_->SetSkipsUnchangedFrames(true);
#endif
        if (options_.renderScale > 0) {
            renderer_->Scale().SetFixed(options_.renderScale);
        } else {
            // Where this device settled last time, so the first scene does not step down from full size.
            scaleOwner_ = {window_->DrawableSize(), renderer_->Describe()};
            storedScale_ = StoredRenderScale::Load(Prefs::Current(), scaleOwner_, kLowestAutoScale, 1);
            renderer_->Scale().SetAutomatic(kLowestAutoScale, 1, options_.autoBudget, storedScale_);
        }
        const double display = window_->RefreshRate();
        pacer_.SetRate(options_.frameRate > 0 ? options_.frameRate : display > 0 ? display : FramePacer::kDefaultRate);
    }
    Resized();
    engine_.AddSubsystem(renderer_.get());
    lastCounter_ = 0;
    open_ = true;
    return true;
}

void Platform::Close() {
    if (!open_) return;
    if (!options_.screenshot.empty()) SaveScreenshot(options_.screenshot);
    if (Engine::Instance() == &engine_) engine_.RemoveSubsystem(renderer_.get());
    renderer_ = std::make_unique<Renderer>();  // GL objects go while the context is still current
    window_.reset();
    if (sdlFlags_) SDL_QuitSubSystem(sdlFlags_);
    sdlFlags_ = 0;
    if (paused_) SetPaused(false);
    open_ = false;
}

bool Platform::RunFrame() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = lastCounter_ ? static_cast<double>(now - lastCounter_) /
                                              static_cast<double>(SDL_GetPerformanceFrequency())
                                        : kFirstFrameSeconds;
    lastCounter_ = now;
    const bool open = RunFrame(seconds);
#ifdef __EMSCRIPTEN__
    // A page's frames come one per animation frame of the browser, which paces them; a wait
    // here could only spin, as a page cannot sleep, and would delay the next frame. The pacer
    // only notes the frame, for FrameDue().
    if (open && window_) pacer_.FrameEnded(Seconds(SDL_GetPerformanceCounter()), renderer_->LastFrameChanged());
#else
    if (open && window_) Pace();
#endif
    return open;
}

bool Platform::FrameDue() {
    if (!window_) return true;
    const uint64_t counter = SDL_GetPerformanceCounter();
    const double now = Seconds(counter);
    if (pacer_.Due(now)) return true;
    // As the desktop's idle wait: input waiting, or a delayed call falling due, ends it at once.
    const double sinceStart = Seconds(counter - frameStart_);
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || engine_.SecondsToNextTimer() <= sinceStart) {
        pacer_.Wake(now);
        return true;
    }
    skippedFrame_ = true;
    return false;
}

void Platform::Pace() {
    // A cap at the display's rate costs nothing where the swap waits for the display, and keeps
    // a swap that does not (no vsync, a virtual display) from drawing as fast as it can.
    auto now = [] { return Seconds(SDL_GetPerformanceCounter()); };
    double wait = pacer_.FrameEnded(now(), renderer_->LastFrameChanged());
    if (idleMemory_.Spare(wait)) {  // time to spare before the next frame: no frame waits for it
        const double before = now();
        ReleaseIdleMemory();
        wait -= now() - before;
    }
    if (wait <= 0) return;
    if (pacer_.Idle(now())) {
        // Input ends an idle wait at once; its events are pumped by the next frame. So does a
        // delayed call falling due (a splash's timer waited up to a whole idle frame): the next
        // frame's time runs from this frame's start, and it starts no earlier than the call.
        const double sinceStart = Seconds(SDL_GetPerformanceCounter() - frameStart_);
        const double timer = std::max(engine_.SecondsToNextTimer() - sinceStart, 0.0);
        const bool forTimer = timer < wait;
        if (forTimer) wait = timer;
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000))) == 1 || forTimer)
            pacer_.Wake(now());
    } else {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

bool Platform::RunFrame(double seconds) {
    if (!open_) return false;
    auto since = [](uint64_t from) {
        return static_cast<double>(SDL_GetPerformanceCounter() - from) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    };
    const uint64_t start = SDL_GetPerformanceCounter();
    frameStart_ = start;
    const int64_t codeBefore = ReadResidentSet().fileBacked;
    if (!Pump()) return false;
    if (captureNext_ || !options_.screenshot.empty()) renderer_->DrawNextFrame();
    engine_.Step(paused_ ? 0.0 : seconds);
    if (window_) {
        // The frame's work ends when its pixels are drawn: a software rasteriser draws them
        // only now, and the swap would otherwise wait for them and pass that off as presenting.
        {
            PhaseTimer timer(FrameSpan::RasteriserWait);
            renderer_->WaitForFrame();
        }
        lastTimes_.work = since(start);
        if (captureNext_ || !options_.screenshot.empty()) {
            lastFrame_ = renderer_->ReadFrame();  // the back buffer is undefined once presented
            captureNext_ = false;
        }
        const uint64_t presentStart = SDL_GetPerformanceCounter();
        window_->Swap();
        lastTimes_.present = since(presentStart);
        if (onFramePresented) onFramePresented();
        const bool switched = Changed(FrameEvent::SceneSwitches, switchesSeen_);
        const bool compiled = Changed(FrameEvent::ProgramsCompiled, programsSeen_);
        // Building part of a scene or a shader variant is a one-off, and a frame with no 3D pass
        // (a splash) costs the same at any scale: such frames say nothing about the scale (a
        // switch's frames are left out by the scale itself).
        const bool built = Changed(FrameEvent::SceneBuildSlices, slicesSeen_);
        const bool unjudged = built || compiled || !renderer_->LastDrawList().hasCamera;
#ifdef __EMSCRIPTEN__
        // A page's draw calls only queue commands; the browser draws them after the frame, so
        // the time from one frame to the next is what an automatic render scale holds down,
        // when it is one drawn frame's: no frames skipped at rest, no drawing skipped as unchanged.
        if (!skippedFrame_ && previousDrawn_ && !unjudged) renderer_->Scale().NoteFrame(seconds);
        skippedFrame_ = false;
        previousDrawn_ = renderer_->LastFrameDrawn();
#else
        // The work alone is what a smaller 3D pass makes cheaper; the present costs the same at any scale.
        if (!unjudged) renderer_->Scale().NoteFrame(lastTimes_.work);
#endif
        KeepSettledScale();
        PlanIdleMemory(codeBefore, switched, compiled);
    } else {
        lastTimes_ = {since(start), 0};
    }
    return !closeRequested_ && !Application::QuitRequested();
}

double Platform::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

bool Platform::Changed(FrameEvent event, int64_t& seen) {
    const int64_t total = FrameEvents::Total(event);
    const bool changed = total != seen;
    seen = total;
    return changed;
}

void Platform::KeepSettledScale() {
    const std::optional<float> settled = renderer_->Scale().LowestSettled();
    // Written only when what this run settled on differs from the record: a few times a run at most.
    if (!settled || storedScale_ == settled) return;
    StoredRenderScale::Save(Prefs::Current(), scaleOwner_, *settled);
    storedScale_ = settled;
}

void Platform::PlanIdleMemory(int64_t codeBefore, bool switched, bool compiled) {
    const ResidentSet resident = ReadResidentSet();
    if (idleMemory_.AfterFrame(Now(), switched, resident.fileBacked - codeBefore, resident.total, compiled) ==
        IdleMemoryPlan::Action::ReleaseNow)
        ReleaseIdleMemory();
}

void Platform::ReleaseIdleMemory() {
    // The driver's shader compiler runs only while it builds a shader variant, mostly in a scene's
    // first frames, yet every page of its code it touched stays resident: 46 MB on a software
    // rasteriser, more than the scene itself. Handed back (see IdleMemoryPlan), it is mapped again
    // from the page cache, with no disk read, the next time a variant is built. The allocator's
    // free pages go back too: ten levels in a row left 4.5 MB of them.
    PhaseTimer timer(FrameSpan::MemoryRelease);
    FrameEvents::Note(FrameEvent::MemoryReleases);
    ReleaseIdleLibraryCode(IsShaderCompiler);
    if (idleMemory_.HeapToo()) ReturnFreeHeapPages();
    idleMemory_.Released(Now(), ReadResidentSet().total);
}

void Platform::Present() {
    if (window_) window_->Swap();
}

bool Platform::Pump() {
    if (window_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
    }
    return !closeRequested_;
}

void Platform::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_WINDOWEVENT:
            if (window_ && e.window.windowID != window_->Id()) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    if (!window_) screenSize_ = {e.window.data1, e.window.data2};
                    Resized();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (options_.pauseOnFocusLoss) SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
                case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!Fullscreen());
            break;
        default: break;
    }
    Input::HandleEvent(e);
}

void Platform::Resized() {
    if (window_) screenSize_ = window_->DrawableSize();
    screenSize_ = glm::max(screenSize_, glm::ivec2(1));
    if (renderer_->Scale().Automatic() && scaleOwner_.size != screenSize_) {
        // What settled so far was measured on the old size; what settles from now belongs to this one.
        scaleOwner_.size = screenSize_;
        renderer_->Scale().ForgetSettled();
        storedScale_.reset();
    }
    Screen::SetSize(screenSize_);
    Application::SetScreenSize(screenSize_.x, screenSize_.y);
    Input::SetScreenSize(glm::vec2(screenSize_));  // the UI reads Screen
}

void Platform::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    if (onFocusPause) onFocusPause(paused);
}

bool Platform::Fullscreen() const { return window_ && window_->Fullscreen(); }

void Platform::SetFullscreen(bool on) {
    if (!window_ || options_.mode != PlatformMode::Windowed) return;
    window_->SetFullscreen(on);
    Resized();
}

void Platform::SetVsync(bool on) {
    options_.vsync = on;
    if (window_ && !window_->SetVsync(on) && on) Log::Warning(std::string("vsync is unavailable: ") + SDL_GetError());
}

void Platform::SetPauseOnFocusLoss(bool on) {
    options_.pauseOnFocusLoss = on;
    if (!on) SetPaused(false);
}

bool Platform::SaveScreenshot(const std::filesystem::path& file) const {
    if (!lastFrame_) {
        Log::Error("no rendered frame to save as '" + file.string() + "'" +
                   (window_ ? "" : " (headless runs draw nothing)"));
        return false;
    }
    return lastFrame_->SavePng(file);
}

}  // namespace engine
