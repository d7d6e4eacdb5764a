#include "engine/platform/BrowserLoop.h"

#include <SDL2/SDL.h>

#include <utility>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}
bool& BackHeld() {
    static bool held = false;
    return held;
}

void PushKey(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
}

// One frame; the back key pressed before it is let go after it, so the game sees one press.
bool RunOne() {
    const bool release = BackHeld();
    const bool open = Frame()();
    if (release) {
        PushKey(SDL_KEYUP);
        BackHeld() = false;
    }
    return open;
}

}  // namespace

void PushBackKey() {
    if (BackHeld()) return;
    PushKey(SDL_KEYDOWN);
    BackHeld() = true;
}

void RunBrowserLoop(std::function<bool()> frame) {
    Frame() = std::move(frame);
#ifdef __EMSCRIPTEN__
    // 0 frames a second: the browser's animation frames pace the loop.
    emscripten_set_main_loop(
        [] {
            if (!RunOne()) emscripten_cancel_main_loop();
        },
        0, 0);
#else
    while (RunOne()) {
    }
#endif
}

}  // namespace engine
