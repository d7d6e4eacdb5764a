/*
 * Opens an SDL window together with its OpenGL context and wraps the calls made on the pair
 * afterwards. The constructor tries desktop GL and then ES, with a fresh window for each attempt,
 * and throws with the collected errors if neither works. Once a context exists, the driver's
 * libraries are pinned in memory on desktop Linux.
 */
#include "engine/platform/GlWindow.h"

#include <SDL2/SDL.h>

#include <initializer_list>
#include <string>
#include <vector>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define TW_PIN_GL_DRIVER 1
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/core/Errors.h"

namespace engine {
namespace {

void RequestContext(bool es, bool depthBuffer) {
    // Drops whatever an earlier attempt or window asked for, so that only the values below count.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBuffer ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

// Keeps the GL driver's libraries loaded once a context has been made: Mesa leaks inside the
// driver when SDL unloads it, and a window opened again would pay for loading it again.
void PinDriver() {
#ifdef TW_PIN_GL_DRIVER
    // Names are gathered during the walk and opened after it. Closing the handle then gives back
    // only the reference just taken; the no-delete mark stays on the library.
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            for (const char* part : {"_dri.so", "libEGL", "libGL", "libglapi", "libgallium"})
                if (name.find(part) != std::string::npos) {
                    static_cast<std::vector<std::string>*>(out)->push_back(name);
                    break;
                }
            // Zero tells the walk to go on to the next library.
            return 0;
        },
        &loaded);
    // RTLD_NOLOAD finds the copy already loaded; RTLD_NODELETE keeps it after SDL lets go.
    for (const std::string& lib : loaded)
        if (void* handle = dlopen(lib.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
#endif
}

}  // namespace

GlWindow::GlWindow(const std::string& title, glm::ivec2 size, bool resizable, bool onlyEs, bool depthBuffer) {
#ifdef __EMSCRIPTEN__
    resizable = false;  // the page sizes the canvas (pixel ratio, rotation); SDL would undo it
#endif
    const Uint32 flags = SDL_WINDOW_OPENGL | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    std::string errors;
    // Desktop 3.3 core first; ES 3.0 covers drivers that offer only that.
    for (const bool es : {false, true}) {
        if (onlyEs && !es) continue;
        // Must come before the window is created, as SDL chooses the window's pixel format from
        // these attributes.
        RequestContext(es, depthBuffer);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   flags);
        if (!window_) {
            errors += std::string(errors.empty() ? "" : "; ") + "window: " + SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        errors += std::string(errors.empty() ? "" : "; ") + (es ? "ES 3.0: " : "GL 3.3 core: ") + SDL_GetError();
        // This window was made for the attributes that just failed, so the next attempt needs a
        // new one.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // A throwing constructor does not run the destructor, so nothing may be left open here; each
    // failed attempt has already destroyed its window.
    if (!context_) throw EngineError("cannot open a window with an OpenGL context (" + errors + ")");
    PinDriver();
}

GlWindow::~GlWindow() {
    // The context goes first, while the window it was made for still exists.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 GlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

uint32_t GlWindow::Id() const { return SDL_GetWindowID(window_); }
double GlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a negative index when it cannot tell the display, and a rate of 0 when the mode
    // does not specify one; both end up as 0, unknown.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }
bool GlWindow::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void GlWindow::SetFullscreen(bool on) {
    // The flag follows only a switch SDL accepted, so Fullscreen() does not report a failed
    // request.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

}  // namespace engine
