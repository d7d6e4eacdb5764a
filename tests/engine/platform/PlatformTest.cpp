/*
 * Drives a platform without a window by hand: tests pass made-up SDL events to HandleEvent, step
 * frames with RunFrame, and read the effects back through static calls on Time, Screen,
 * Application and Input. That state outlives a single test, so the fixture resets input, quit
 * request and screen size when it tears down. The last test swaps the fixture's platform for a
 * windowed one and edits environment variables to make opening it fail.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/services/Application.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The event starts zeroed, so a focus event needs only its kind; for a size change a and b carry
// the new width and height.
SDL_Event WindowEvent(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so the string must outlive the object, as a literal does.
    // A null value unsets the variable, while an empty one leaves it set to nothing.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change below, since setenv or unsetenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable was not set before, which differs from set but empty,
    // so it is removed again.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A headless platform around the test's engine.
class PlatformTest : public twtest::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        engine_->AddSubsystem(&Input::Get());
        PlatformOptions options;
        options.mode = PlatformMode::Headless;
        platform = std::make_unique<Platform>(*engine_, options);
        // Records the calls in order, so a repeated notification shows up as well as a wrong
        // value.
        platform->onFocusPause = [this](bool paused) { pauses.push_back(paused); };
        ASSERT_TRUE(platform->Open()) << platform->error();
    }
    void TearDown() override {
        // The platform was built on *engine_, so it goes before the base class tears down.
        platform.reset();
        Input::Reset();
        Application::ClearQuitRequest();
        Screen::SetSize(Screen::kDefaultSize);
        Application::SetScreenSize(1280, 720);
        EngineTest::TearDown();
    }
    std::unique_ptr<Platform> platform;
    std::vector<bool> pauses;
};

}  // namespace

TEST_F(PlatformTest, LostFocusFreezesGameTimeAndCallsThePauseHook) {
    ASSERT_TRUE(platform->RunFrame(0.1));
    const double before = Time::GameTime();
    platform->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // The repeat must not call the hook again: pauses ends as {true, false}, not {true, true,
    // false}.
    platform->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(platform->Paused());
    const uint64_t frames = Time::FrameCount();
    ASSERT_TRUE(platform->RunFrame(0.1));
    ASSERT_TRUE(platform->RunFrame(0.1));
    EXPECT_EQ(Time::GameTime(), before) << "frames still run, time does not move";
    EXPECT_EQ(Time::FrameCount(), frames + 2);

    platform->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_TRUE(platform->RunFrame(0.1));
    // Only the frame after focus returns counts; the 0.2 seconds passed in while paused are not
    // made up.
    EXPECT_NEAR(Time::GameTime(), before + 0.1, 1e-9);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << "once per change";

    // With the setting off, losing focus changes nothing.
    platform->SetPauseOnFocusLoss(false);
    platform->HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(platform->Paused());
    EXPECT_EQ(pauses.size(), 2u);
}

TEST_F(PlatformTest, WindowSizeChangesReachScreenApplicationAndCameras) {
    platform->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
    EXPECT_EQ(platform->ScreenSize(), glm::ivec2(800, 600));
    EXPECT_EQ(Screen::Size(), glm::ivec2(800, 600));
    EXPECT_FLOAT_EQ(Screen::Aspect(), 800.0f / 600.0f);
    EXPECT_EQ(Application::ScreenWidth(), 800);
    EXPECT_EQ(Application::ScreenHeight(), 600);
    // A minimised window reports nothing useful; the size stays positive.
    platform->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0));
    EXPECT_EQ(Screen::Size(), glm::ivec2(1, 1));
}

TEST_F(PlatformTest, EventsReachInputAndQuitEndsTheLoop) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    key.key.state = SDL_PRESSED;
    platform->HandleEvent(key);
    ASSERT_TRUE(platform->RunFrame(0.02));
    EXPECT_TRUE(Input::GetKey(SDLK_SPACE));

    Application::Quit();
    EXPECT_FALSE(platform->RunFrame(0.02)) << "the game asked to quit";
    Application::ClearQuitRequest();
    // Clearing the request is enough to go on, unlike the closed window below.
    EXPECT_TRUE(platform->RunFrame(0.02));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    platform->HandleEvent(quit);
    const uint64_t frames = Time::FrameCount();
    EXPECT_FALSE(platform->RunFrame(0.02)) << "the window was closed";
    EXPECT_EQ(Time::FrameCount(), frames) << "no frame runs after the window closed";
}

TEST_F(PlatformTest, HeadlessUsesTheNullRendererAndHasNoScreenshot) {
    EXPECT_FALSE(platform->renderer().HasGl());
    EXPECT_EQ(platform->renderer().ReadFrame(), nullptr);
    platform->CaptureNextFrame();
    ASSERT_TRUE(platform->RunFrame(0.02));
    // Even after a requested capture and a completed frame there is no picture to hand out.
    EXPECT_EQ(platform->LastFrame(), nullptr);
    EXPECT_FALSE(platform->SaveScreenshot("/tmp/never-written.png"));
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "headless runs draw nothing"));
    platform->SetFullscreen(true);
    EXPECT_FALSE(platform->Fullscreen());
}

TEST_F(PlatformTest, AWindowWithNoDisplaySaysHowToRunInstead) {
    // One variable is missing and the other set but empty; together they still count as no
    // display.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", "");
    EXPECT_EQ(Platform::DisplayProblem(PlatformMode::Windowed), Platform::kNoDisplayMessage);
    EXPECT_EQ(Platform::DisplayProblem(PlatformMode::Offscreen), "");
    EXPECT_EQ(Platform::DisplayProblem(PlatformMode::Headless), "");
    platform.reset();
    Platform windowed(*engine_, PlatformOptions{});
    EXPECT_FALSE(windowed.Open());
    EXPECT_EQ(windowed.error(),
              "No display found. Run with --headless to play without a window, or --offscreen to render without a "
              "display.");
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "No display found"));
    EXPECT_FALSE(windowed.RunFrame(0.02));
    {
        // Shadows the outer value inside this block only; naming a Wayland display is enough even
        // with DISPLAY unset.
        ScopedEnv wl("WAYLAND_DISPLAY", "wayland-0");
        EXPECT_EQ(Platform::DisplayProblem(PlatformMode::Windowed), "");
    }
}
