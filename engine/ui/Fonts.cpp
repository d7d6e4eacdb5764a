/*
 * Caches font handles by face and pixel size, starting the font library on the first valid
 * request. All calls share one static State, which owns the handles; callers only borrow them. A
 * handle dies when its face gets a new file, when everything is closed or when a full cache is
 * emptied, so fetch it again for each use and do not store it.
 */
#include "engine/ui/Fonts.h"

#include <map>
#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr size_t kMaxOpenFonts = 128;  // sizes come from a handful of layouts; this only guards runaway use

struct State {
    std::filesystem::path files[3] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
    };
    std::map<std::pair<int, int>, TTF_Font*> open;
    std::set<std::string> reported;
    bool started = false;
    ~State() {
        // Fonts have to be closed before TTF_Quit shuts down the library they depend on.
        for (auto& [key, font] : open) TTF_CloseFont(font);
        if (started) TTF_Quit();
    }
};

State& S() {
    static State s;
    return s;
}

void CloseFonts() {
    for (auto& [key, font] : S().open) TTF_CloseFont(font);
    S().open.clear();
}

}  // namespace

TTF_Font* Fonts::Get(FontFace face, int pixelSize) {
    State& s = S();
    const int f = static_cast<int>(face);
    if (face == FontFace::Emoji)
        pixelSize = 0;  // a bitmap font: the size picks the strike, and it has one
    else if (pixelSize < 1)
        return nullptr;
    const auto key = std::make_pair(f, pixelSize);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    if (!s.started) {
        if (TTF_Init() != 0) {
            // The insert succeeds only the first time, so a failure met on every draw is logged
            // once, though starting is tried again on each call.
            if (s.reported.insert("init").second)
                Log::Error(std::string("font library did not start: ") + TTF_GetError());
            return nullptr;
        }
        s.started = true;
    }
    // Empties the whole cache, not one entry: with 128 handles open, the next new key closes them
    // all.
    if (s.open.size() >= kMaxOpenFonts) CloseFonts();
    const std::string file = s.files[f].string();
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        if (s.reported.insert(file).second) Log::Error("font '" + file + "' cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    s.open[key] = font;
    return font;
}

void Fonts::SetFile(FontFace face, const std::filesystem::path& file) {
    State& s = S();
    const int f = static_cast<int>(face);
    for (auto it = s.open.begin(); it != s.open.end();) {
        if (it->first.first == f) {
            TTF_CloseFont(it->second);
            it = s.open.erase(it);
        } else {
            ++it;
        }
    }
    s.files[f] = file;
}

std::filesystem::path Fonts::File(FontFace face) { return S().files[static_cast<int>(face)]; }

void Fonts::CloseAll() {
    State& s = S();
    CloseFonts();
    if (s.started) TTF_Quit();
    s.started = false;
}

}  // namespace engine
