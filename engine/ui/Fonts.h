#pragma once
#include <SDL2/SDL_ttf.h>

#include <filesystem>

namespace engine {

// The faces text is drawn with.
enum class FontFace { Regular, Bold, Emoji };

// Opens font files on first use, one handle per face and size. Nothing here runs until a
// text is drawn, so headless runs never start the font library.
class Fonts {
public:
    // The font, or null (with one logged error naming the file) when it cannot be opened.
    // The emoji face has a single 128-pixel strike whatever size is asked for.
    static TTF_Font* Get(FontFace face, int pixelSize);
    // Where a face is read from (defaults: DejaVu Sans, DejaVu Sans Bold, Noto Color Emoji).
    static void SetFile(FontFace face, const std::filesystem::path& file);
    static std::filesystem::path File(FontFace face);
    // Closes every open font and the font library.
    static void CloseAll();
};

}  // namespace engine
