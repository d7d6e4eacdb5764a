// Writes the game's sounds as 16-bit mono WAV files. The same program always writes the same
// bytes; --check compares instead of writing and fails when a file differs.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Sounds.h"
#include "engine/audio/WavCodec.h"

namespace fs = std::filesystem;

// Exits with 0 on success, 1 when a folder or file cannot be written or a check finds differences,
// and 2 on an unknown option. If several folders are given, the last one counts.
int main(int argc, char** argv) {
    bool check = false;
    fs::path out = fs::path(TW_SOURCE_DIR) / "assets" / "sounds";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check = true;
        else if (argv[i][0] == '-') {
            std::fprintf(stderr, "usage: gen-sounds [--check] [OUTPUT_FOLDER]\n");
            return 2;
        } else
            out = argv[i];
    }
    std::error_code ec;
    // create_directories also returns false when the folder already exists, so only ec tells a
    // failure. A check skips the call and creates nothing.
    if (!check && !fs::create_directories(out, ec) && ec) {
        std::fprintf(stderr, "gen-sounds: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
        return 1;
    }
    size_t total = 0;
    int differing = 0;
    for (const auto& recipe : gensounds::Recipes()) {
        const auto bytes = engine::WavCodec::Encode(recipe.make().ToPcm());
        const fs::path file = out / (recipe.name + ".wav");
        total += bytes.size();
        if (check) {
            std::ifstream in(file, std::ios::binary);
            // A file that cannot be opened reads as no bytes, so a missing sound is reported as
            // differing. The extra parentheses keep this from being parsed as a function
            // declaration.
            const std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old != bytes) {
                std::printf("differs: %s\n", file.string().c_str());
                ++differing;
            }
            // A check goes on after a mismatch, so one run names all the files that differ.
            continue;
        }
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open shows up here too, as writing leaves the stream failed. Files written
        // before it stay in place.
        if (!f) {
            std::fprintf(stderr, "gen-sounds: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%-12s %8zu bytes\n", recipe.name.c_str(), bytes.size());
    }
    std::printf("%zu sounds, %zu bytes in all%s\n", gensounds::Recipes().size(), total, check ? " (checked)" : "");
    return differing ? 1 : 0;
}
