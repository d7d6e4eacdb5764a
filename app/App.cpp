/*
 * Turns the command line into one run of the game and its exit code. Requests that only print
 * something are answered first; then the data folder is chosen, the stores are opened and the
 * process-wide settings are made, all before the Runtime is built. A single run function then
 * drives that Runtime to its end. The nesting of scopes carries the shutdown order: the Runtime
 * goes first, then the stores close, then a scratch folder is removed. A bad command line gives 2,
 * a run that cannot start gives 1.
 */
#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/AdsReport.h"
#include "app/CommandLine.h"
#include "app/Runtime.h"
#include "app/StartupReport.h"
#include "app/StopSignals.h"
#include "app/autoplay/Autoplay.h"
#include "app/qa/QaRunner.h"
#include "app/replay/RecordedRun.h"
#include "app/replay/Replay.h"
#include "app/replay/ScratchFolder.h"
#include "app/sandbox/SandboxScene.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/ResourceLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Reachability.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIScreen.h"
#include "game/ads/AdsRuntime.h"
#include "game/scenes/GameScenes.h"
#include "game/state/General.h"

namespace tillwick {
namespace fs = std::filesystem;

namespace {

// Removes the game's own files from the data folder, and nothing else in it.
void ClearGameData(const fs::path& dir) {
    // One error code serves all eight removals and is not looked at: a file that is absent, as
    // settings.db-journal may be, or that cannot be removed does not stop the run.
    std::error_code ec;
    for (const char* base : {"settings.db", "analytics.db"})
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(dir / (std::string(base) + suffix), ec);
}

// Why a screenshot cannot be saved at the path, checked before the run rather than after it.
std::optional<std::string> ScreenshotProblem(const std::string& path) {
    // An empty path means no screenshot was asked for, so there is nothing to check.
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path file(path);
    if (fs::is_directory(file, ec)) return "it is a folder";
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) return "it is not a regular file";
    // A bare name such as shot.png has no parent path, and "." stands in for it so that the
    // current folder is tested.
    const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, ec)) return "the folder " + parent.string() + " does not exist";
    return std::nullopt;
}

// The runner's result becomes the exit code. A script that cannot be read is also counted as one
// failure on stdout, so whoever reads only the counts sees it; the reason goes to stderr.
int RunScript(Runtime& runtime, const Options& o) {
    const engine::LoadResult text = engine::ResourceLoader::ReadNamed(o.script, engine::FileKind::Script);
    if (!text) {
        std::cerr << "tillwick: cannot use the script " << text.error << "\n";
        std::cout << "0 passed, 1 failed\n";
        return 1;
    }
    engine::Log::SetEchoLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    QaRunner runner(runtime.engine(), std::cout, o.fps);
    return runner.Run(ParseQaScript(*text.bytes));
}

// The first scene: a level when asked for, the sandbox, or the splash.
void StartScene(const Options& o) {
    // The parser refuses --sandbox together with --level, so the order of these tests decides
    // nothing.
    if (o.sandbox) {
        engine::SceneManager::LoadScene("Sandbox");
    } else if (o.level >= 0) {
        // The scene is asked for by name alone, so the level number has to be in place before the
        // load. Level 0 is a real level, which is why the test above is against -1 and not 0.
        General::CurrentLevel = o.level;
        engine::SceneManager::LoadScene("GamePlay");
    } else {
        engine::SceneManager::LoadScene(0);
    }
}

int RunWindowed(Runtime& runtime, const Options& o) {
    engine::PlatformOptions po;
    po.size = {o.width, o.height};
    po.mode = o.offscreen ? engine::PlatformMode::Offscreen : engine::PlatformMode::Windowed;
    po.screenshot = o.screenshot;
    // fps holds 60 even when nobody asked for it, so only an explicit --fps may set the window's
    // rate.
    if (o.fpsGiven) po.frameRate = o.fps;
    // A negative scale means the option was not given: 1 offscreen, 0 (automatic) in a window. A
    // given value passes through in both modes, so 0.5 stays 0.5 and auto stays 0.
    po.renderScale = o.renderScale >= 0 ? o.renderScale : o.offscreen ? 1.0f : 0.0f;
    if (std::string problem = engine::Platform::DisplayProblem(po.mode); !problem.empty()) {
        std::cerr << "tillwick: " << problem << "\n";
        return 1;
    }
    runtime.SetRenderer(nullptr);  // the window brings the GL renderer
    int code = 0;
    {
        engine::Platform platform(runtime.engine(), po);
        platform.onFocusPause = [](bool paused) { engine::AudioListener::SetFocusPause(paused); };
        if (!platform.Open()) {
            std::cerr << "tillwick: " << platform.error() << "\n";
            return 1;
        }
        StartScene(o);
        // Offscreen runs step at the fixed rate so a screenshot shows the same moment every time;
        // a timed start runs on the clock, as a player's would.
        const double fixed = 1.0 / o.fps;
        // Filled only for --startup-report; the tests of this optional further down also serve as
        // the switch for that mode.
        std::optional<StartupReport> startup;
        if (o.startupReport) {
            startup.emplace();
            platform.onFramePresented = [&startup] {
                startup->FrameShown(engine::SceneManager::GetActiveScene().name());
            };
        }
        // -1 runs until RunFrame returns false or the menu is up, 0 runs no frame at all, and 3
        // runs frames 0, 1 and 2.
        for (long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
            if (!(o.offscreen && !startup ? platform.RunFrame(fixed) : platform.RunFrame())) break;
            // The measurement ends the run as soon as the menu is up, even with --frames left
            // over.
            if (startup && startup->MenuUp()) break;
        }
        // Closing comes before the report and the check for the picture, so a file written as late
        // as the close still counts.
        platform.Close();
        if (startup) {
            startup->Print(std::cout);
            if (!startup->MenuUp()) {
                std::cerr << "tillwick: the menu did not come up\n";
                code = 1;
            }
        }
        std::error_code ec;
        if (!o.screenshot.empty() && !fs::is_regular_file(o.screenshot, ec)) {
            std::cerr << "tillwick: the screenshot " << o.screenshot << " was not saved\n";
            code = 1;
        }
    }
    return code;
}

// Nothing here waits for the clock: each step advances the game by the same 1/fps, so 120 frames
// at 60 fps are two seconds of game time however fast they run. A quit request is seen before the
// next step, not during one.
int RunHeadless(Runtime& runtime, const Options& o) {
    StartScene(o);
    const double dt = 1.0 / o.fps;
    long frame = 0;
    while ((o.frames < 0 || frame < o.frames) && !engine::Application::QuitRequested()) {
        runtime.engine().Step(dt);
        ++frame;
    }
    return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
    // The first element of argv is the program's name, not an option.
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (parsed.error) {
        std::cerr << "tillwick: " << *parsed.error << "\n" << Usage();
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::cout << Usage();
        return 0;
    }
    if (o.version) {
        std::cout << "tillwick " << TW_VERSION << "\n";
        return 0;
    }

    // Tools (scripts, autoplay, replays, the ads report) never touch the player's own progress
    // unless --data-dir names a folder: they play on a scratch folder or in memory.
    const bool tool = !o.script.empty() || o.autoplay || !o.replay.empty() || o.adsReport;
    // Only the tools are kept off the player's folder. A plain --record, --headless or --sandbox
    // run without --data-dir uses it.
    const bool playerFolder = o.dataDir.empty() && !tool;
    // Answered before the folder is created or cleared, so --fresh-data has no effect on this
    // report.
    if (o.analytics) {
        const fs::path dir = o.dataDir.empty() ? engine::Paths::DefaultDataDir() : fs::path(o.dataDir);
        engine::Paths::SetDataDir(dir);
        return engine::PrintAnalyticsFunnel(dir, std::cout);
    }
    // Declared ahead of closeStores so that it is destroyed after it: the databases are closed
    // before their folder goes.
    std::optional<ScratchFolder> scratch;
    // Stays empty for an autoplay, a replay or an ads report without --data-dir; further down,
    // empty means stores in memory.
    fs::path dataDir;
    if (playerFolder) {
        dataDir = engine::Paths::DefaultDataDir();
    } else if (!o.dataDir.empty()) {
        dataDir = o.dataDir;
    } else if (!o.script.empty()) {
        scratch.emplace("script");
        if (scratch->path().empty()) {
            std::cerr << "tillwick: " << scratch->error() << "\n";
            return 1;
        }
        dataDir = scratch->path();
    }
    if (!dataDir.empty()) {
        engine::Paths::SetDataDir(dataDir);
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (ec) {
            std::cerr << "tillwick: cannot create the data folder " << dataDir.string() << ": " << ec.message() << "\n";
            return 1;
        }
        // Has to happen before Prefs and Analytics open these same files.
        if (o.freshData) ClearGameData(dataDir);
    }

    // Set before the ads report and before the check below, since both load the test ads.
    if (!o.testAds.empty()) AdsRuntime::SetTestAdsFile(o.testAds);
    if (o.adsReport) return RunAdsReport(std::cout);  // in memory, whatever the folder
    if (auto problem = ScreenshotProblem(o.screenshot)) {
        std::cerr << "tillwick: cannot save a screenshot to " << o.screenshot << ": " << *problem << "\n";
        return 1;
    }
    if (!o.testAds.empty()) {
        // A test-ads file asked for by name must be usable: the session would not behave as asked.
        std::string error;
        if (!AdsRuntime::LoadTestAds(error)) {
            std::cerr << "tillwick: --test-ads: " << error << "\n";
            return 1;
        }
    }
    // StartScene asks for scenes by name, so they are registered before anything can run, a replay
    // included.
    RegisterGameScenes();
    RegisterSandboxScene();
    StopSignals::Install();
    if (!o.replay.empty()) return RunReplay(o);  // plays on a scratch store, never the player's

    // An autoplay without a folder opens its own scratch stores; every other run opens them here.
    struct CloseStores {  // before the scratch folder goes
        // Being a destructor, this also covers the early return of the privacy check.
        ~CloseStores() {
            engine::Prefs::Close();
            engine::Analytics::Close();
        }
    } closeStores;
    if (!dataDir.empty()) {
        engine::Prefs::Open(dataDir);
        engine::Analytics::Open(dataDir);
    } else {
        engine::Prefs::UseMemory();
        engine::Analytics::UseMemory();
    }
    // Reads a stored value, so it cannot join the earlier checks: the store has to be open.
    if (o.startupReport && engine::Prefs::GetInt("PrivacyPolicy") == 0) {
        std::cerr << "tillwick: --startup-report times a start past an accepted privacy prompt, and it has not "
                     "been accepted in this data folder: start the game once and accept it\n";
        return 1;
    }
    engine::Reachability::SetForcedOffline(o.offline);
    engine::Application::SetSeed(o.seed);
    // A script runs without a window whether or not --headless was given.
    const bool headless = o.headless || !o.script.empty();
    engine::Application::SetHeadless(headless);

    // Headless runs lay out on this screen; a window reports its own drawable size.
    engine::UIScreen::SetSize(glm::vec2(o.width, o.height));
    engine::Application::SetScreenSize(o.width, o.height);
    // The order is left, top, right, bottom, the same as in --safe-inset.
    engine::Screen::SetSafeInsets({o.safeInset[0], o.safeInset[1], o.safeInset[2], o.safeInset[3]});

    // The inner block ends the Runtime while the stores are still open.
    int code = 0;
    {
        Runtime runtime(headless, o.seed);
        engine::Input::SetMouseAsTouch(o.mouseTouch);
        // --autoplay may come with --record; it is tested first, so RunAutoplay gets such a run
        // along with the record path in its options.
        if (!o.script.empty())
            code = RunScript(runtime, o);
        else if (o.autoplay)
            code = RunAutoplay(runtime, o);
        else if (!o.record.empty())
            code = RunRecorded(runtime, o);
        else if (headless)
            code = RunHeadless(runtime, o);
        else
            code = RunWindowed(runtime, o);
    }
    return code;
}

}  // namespace tillwick
