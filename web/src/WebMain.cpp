// The browser version's entry: the page passes the arguments it allows from its address, has
// mounted the persistent data folder and holds the single-tab lock before this runs.
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/Runtime.h"
#include "app/autoplay/Bot.h"
#include "app/autoplay/Controls.h"
#include "app/autoplay/WorldView.h"
#include "engine/android/AndroidRuntime.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/BrowserLoop.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/store/Prefs.h"
#include "engine/store/StorageSync.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/scenes/GameScenes.h"
#include "game/state/General.h"

namespace fs = std::filesystem;

namespace {

// The folder the page mounted on the browser's persistent storage.
constexpr const char* kDataDir = "/tillwick";
// Where a QA script plays: a scratch folder in memory, never the player's progress.
constexpr const char* kScriptDataDir = "/tmp/qa-data";

// Folds what the stores' files look like now (sizes and times) into one value that changes
// whenever they write.
engine::StorageSync::Signature FolderSignature() {
    engine::StorageSync::Signature sig = 1469598103934665603ull;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kDataDir, ec)) {
        const auto size = entry.file_size(ec);
        const auto time = entry.last_write_time(ec).time_since_epoch().count();
        for (const auto v : {static_cast<uint64_t>(size), static_cast<uint64_t>(time),
                             static_cast<uint64_t>(std::hash<std::string>{}(entry.path().filename().string()))})
            sig = (sig ^ v) * 1099511628211ull;
    }
    return sig;
}

struct Game {
    tillwick::Options options;
    std::unique_ptr<tillwick::Runtime> runtime;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<tillwick::autoplay::WorldView> view;
    std::unique_ptr<tillwick::autoplay::Controls> controls;
    std::unique_ptr<tillwick::autoplay::Bot> bot;
    engine::StorageSync storage;
    std::string shownNotice;
    float gameDt = 0;
    bool firstFrame = true;
    bool rested = false;  // animation frames were skipped since the last frame
    bool announcedResult = false;
};

Game* g_game = nullptr;

void ShowNotice(const std::string& text) {
    // The page shows it over the canvas; an empty text takes it away.
    EM_ASM(
        {
            if (Module.twNotice) Module.twNotice(UTF8ToString($0));
        },
        text.c_str());
}

void StartStorageCopy() {
    Game& g = *g_game;
    g.storage.Started(FolderSignature());
    EM_ASM({
        FS.syncfs(
            false, function(err) {
                var text = err ? String((err && (err.name || err.message || err.errno)) || err) : "";
                Module.ccall("tw_storage_copied", null, ["string"], [text]);
            });
    });
}

void KeepStorage() {
    Game& g = *g_game;
    const auto now = engine::StorageSync::Clock::now();
    if (g.storage.ShouldStart(FolderSignature(), now)) StartStorageCopy();
    if (g.storage.Notice() != g.shownNotice) {
        g.shownNotice = g.storage.Notice();
        ShowNotice(g.shownNotice);
    }
}

bool Frame() {
    Game& g = *g_game;
    // A screen at rest draws at the desktop's idle rate: the other animation frames do nothing,
    // and the browser shows the last picture again without drawing.
    if (!g.platform->FrameDue()) {
        g.rested = true;
        return true;
    }
    if (g.bot) g.bot->Think(g.gameDt);
    const double before = engine::Time::GameTime();
    const auto t0 = std::chrono::steady_clock::now();
    const bool open = g.platform->RunFrame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    g.gameDt = static_cast<float>(engine::Time::GameTime() - before);
    KeepStorage();
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    EM_ASM(
        {
            if (Module.twFrame) Module.twFrame($0, UTF8ToString($1), $2, $3, $4);
        },
        ms, scene.c_str(), g.firstFrame ? 1 : 0, g.rested ? 1 : 0, g.platform->renderer().Scale().Value());
    g.firstFrame = false;
    g.rested = false;
    if (g.bot) {
        if (auto r = g.bot->TakeResult()) {
            std::cout << "autoplay: level " << r->level << " " << (r->won ? "won" : "lost") << std::endl;
            EM_ASM(
                {
                    if (Module.twAutoplay) Module.twAutoplay($0, $1);
                },
                r->level, r->won ? 1 : 0);
        }
    }
    return open;
}

int RunGame(const tillwick::Options& o) {
    auto* game = new Game;  // lives as long as the page
    g_game = game;
    game->options = o;
    engine::Paths::SetDataDir(kDataDir);
    engine::Paths::SetAssetRoot("/assets");  // the data package
    engine::Prefs::Open(kDataDir);
    engine::Analytics::Open(kDataDir);
    engine::Application::SetSeed(o.seed);
    engine::Application::SetHeadless(false);
    RegisterGameScenes();
    game->runtime = std::make_unique<tillwick::Runtime>(false, o.seed);
    game->runtime->SetRenderer(nullptr);  // the canvas brings the GL renderer
    engine::PlatformOptions po;
    po.mode = engine::PlatformMode::Windowed;
    po.onlyGlEs = true;  // WebGL2
    // Frames come at the display's rate (about 16.7 ms apart at 60 Hz); one slower than this
    // missed its turn, and the 3D scene is drawn smaller until frames keep up.
    po.autoBudget = 1.0 / 50;
    po.size = {EM_ASM_INT({ return Module.canvas.width; }), EM_ASM_INT({ return Module.canvas.height; })};
    game->platform = std::make_unique<engine::Platform>(game->runtime->engine(), po);
    game->platform->onFocusPause = [](bool paused) { engine::AudioListener::SetFocusPause(paused); };
    if (!game->platform->Open()) {
        ShowNotice("The game cannot start in this browser: " + game->platform->error());
        return 1;
    }
    EM_ASM({
        if (Module.twRendererReady) Module.twRendererReady();
    });  // the canvas's context and the renderer's shaders are ready: a start-up figure
    EM_ASM({
        if (Module.twFit) Module.twFit();
    });  // the canvas at the page's pixel ratio
    // The share button: the page's share sheet where there is one, the clipboard otherwise.
    engine::AndroidRuntime::SetSendHandler([](const engine::AndroidSendRequest& r) {
        EM_ASM(
            {
                if (Module.twShare) Module.twShare(UTF8ToString($0), UTF8ToString($1));
            },
            r.subject.c_str(), r.text.c_str());
    });
    game->view = std::make_unique<tillwick::autoplay::WorldView>(game->runtime->engine());
    if (o.autoplay) {
        game->controls = std::make_unique<tillwick::autoplay::Controls>();
        std::vector<int> levels;
        for (int l = o.levelsFrom; l <= o.levelsTo; ++l) levels.push_back(l);
        game->bot = std::make_unique<tillwick::autoplay::Bot>(*game->view, *game->controls, levels);
    }
    if (o.level >= 0) {
        General::CurrentLevel = o.level;
        engine::SceneManager::LoadScene("GamePlay");
    } else {
        engine::SceneManager::LoadScene(0);
    }
    engine::RunBrowserLoop(Frame);
    return 0;
}

}  // namespace

// The page is being hidden or closed: what the stores hold goes to persistent storage now.
extern "C" EMSCRIPTEN_KEEPALIVE void tw_page_hidden() {
    if (!g_game) return;
    engine::Prefs::Flush();
    engine::Analytics::Flush();
    g_game->storage.Urge();
    KeepStorage();
}

// A copy to persistent storage ended; error is empty when it succeeded.
extern "C" EMSCRIPTEN_KEEPALIVE void tw_storage_copied(const char* error) {
    if (!g_game) return;
    const std::string text = error ? error : "";
    if (!text.empty()) engine::Log::Warning("saving to the browser's storage failed: " + text);
    g_game->storage.Finished(text, engine::StorageSync::Clock::now());
    KeepStorage();
}

// The page resized the canvas (window, rotation, pixel ratio): the game reads the new size.
extern "C" EMSCRIPTEN_KEEPALIVE void tw_resized() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
}

// What the page's tests read of the running game, as JSON: "scene", "button NAME" (the point
// in canvas pixels where a finger would press it, or null), "held NAME" (whether a finger holds
// that control now), "shown NAME", "int KEY" (a stored setting) and "vehicle" (where the
// player's vehicle stands and which way it faces).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tw_probe(const char* query) {
    static std::string answer;
    answer = "null";
    if (!g_game || !query) return answer.c_str();
    const std::string q = query;
    const auto arg = [&](const char* verb) -> std::optional<std::string> {
        const std::string prefix = std::string(verb) + " ";
        if (q.rfind(prefix, 0) != 0) return std::nullopt;
        return q.substr(prefix.size());
    };
    const auto quoted = [](const std::string& text) {
        std::string out = "\"";
        for (const char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
        return out + "\"";
    };
    tillwick::autoplay::WorldView& view = *g_game->view;
    if (q == "scene") {
        answer = quoted(view.SceneName());
    } else if (auto name = arg("button")) {
        // Buttons answer a tap; the pedals and the steering are held, so they are controls.
        auto p = view.ButtonPoint(*name);
        if (!p) p = view.ControlPoint(*name);
        if (p) answer = "{\"x\":" + std::to_string(p->x) + ",\"y\":" + std::to_string(p->y) + "}";
    } else if (auto held = arg("held")) {
        engine::GameObject* o = view.Shown(*held);
        const auto* control = o ? o->GetComponent<engine::Selectable>() : nullptr;
        answer = engine::EventSystem::Get().IsHeldByPointer(control) ? "true" : "false";
    } else if (auto shown = arg("shown")) {
        answer = view.IsShown(*shown) ? "true" : "false";
    } else if (auto key = arg("int")) {
        answer = engine::Prefs::HasKey(*key) ? std::to_string(engine::Prefs::GetInt(*key)) : "null";
    } else if (q == "vehicle") {
        for (int i = 0; i < 4; ++i)
            if (engine::GameObject* v = view.Shown("tractorArr" + std::to_string(i))) {
                const glm::vec2 at = tillwick::autoplay::WorldView::Ground(v->transform().Position());
                const glm::vec2 heading = tillwick::autoplay::WorldView::Heading(*v);
                answer = "{\"x\":" + std::to_string(at.x) + ",\"z\":" + std::to_string(at.y) +
                         ",\"hx\":" + std::to_string(heading.x) + ",\"hz\":" + std::to_string(heading.y) + "}";
                break;
            }
    }
    return answer.c_str();
}

// The browser's back (Android's back gesture, the page's history): the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void tw_back() { engine::PushBackKey(); }

// SDL's audio and timers need emscripten helpers that only a caller keeps in the build.
extern "C" void tw_keep_sdl_helpers();

int main(int argc, char** argv) {
    tw_keep_sdl_helpers();
    std::vector<std::string> args(argv + 1, argv + argc);
    tillwick::ParseResult parsed = tillwick::ParseCommandLine(args);
    if (parsed.error) {
        std::cerr << "tillwick: " << *parsed.error << "\n";
        return 2;
    }
    const tillwick::Options& o = parsed.options;
    if (!o.script.empty()) {
        // A QA script runs headless to its closing "N passed, M failed" line on a scratch store.
        std::vector<std::string> qa{argv[0], "--data-dir", kScriptDataDir, "--fresh-data"};
        qa.insert(qa.end(), args.begin(), args.end());
        std::vector<char*> qargv;
        for (auto& a : qa) qargv.push_back(a.data());
        const int code = tillwick::RunApp(static_cast<int>(qargv.size()), qargv.data());
        EM_ASM(
            {
                if (Module.twScriptDone) Module.twScriptDone($0);
            },
            code);
        return code;
    }
    return RunGame(o);
}
