/*
 * Checks textures made from patterns, saved to and loaded from PNG, and given bad input. Pattern
 * tests read single pixels at cell and band edges, where an off-by-one would show. File tests work
 * in a temporary folder and delete it when they finish. Failures come in two kinds: file trouble
 * gives a null or false result, while wrong sizes and coordinates throw EngineError.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The process id in the folder name keeps test processes that run side by side apart. Files made
// by one process share the folder, so removing it removes them all.
fs::path TempFile(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("tw-render-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir / name;
}

// The default tolerance is one 8-bit step, since a channel such as 0.9 (229.5 of 255) cannot be
// stored exactly.
bool Near(const glm::vec4& a, const glm::vec4& b, float eps = 1.0f / 255) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec4(eps)));
}

}  // namespace

TEST(TextureMakers, DrawTheirPatterns) {
    const glm::vec4 dark(0.2f, 0.1f, 0, 1), light(0.9f, 0.8f, 0.5f, 1);
    const auto solid = Texture::Solid(light, 3, 2);
    EXPECT_EQ(solid->width(), 3);
    EXPECT_EQ(solid->height(), 2);
    EXPECT_TRUE(Near(solid->Pixel(2, 1), light));

    const auto checker = Texture::Checker(dark, light, 8, 4);  // 2-pixel cells
    EXPECT_TRUE(Near(checker->Pixel(0, 0), dark));
    EXPECT_TRUE(Near(checker->Pixel(1, 1), dark));
    EXPECT_TRUE(Near(checker->Pixel(2, 0), light));
    EXPECT_TRUE(Near(checker->Pixel(2, 2), dark));

    const auto rows = Texture::Stripes(dark, light, 8, 2, true);  // 4 bands of 2 pixels, left to right
    for (int y = 0; y < 8; ++y) {
        EXPECT_TRUE(Near(rows->Pixel(1, y), dark));
        EXPECT_TRUE(Near(rows->Pixel(2, y), light));
        EXPECT_TRUE(Near(rows->Pixel(7, y), light));
    }
    // With the last argument false the bands are stacked along y instead: row 1 lies in the first
    // band and row 2 in the second, whatever x is.
    const auto bands = Texture::Stripes(dark, light, 8, 2, false);
    EXPECT_TRUE(Near(bands->Pixel(7, 1), dark));
    EXPECT_TRUE(Near(bands->Pixel(0, 2), light));
}

TEST(TextureMakers, NoiseRepeatsForASeedStaysWithinItsAmountAndTiles) {
    const glm::vec4 grass(0.3f, 0.6f, 0.2f, 1);
    const auto a = Texture::Noise(grass, 0.2f, 32, 7, 4);
    const auto b = Texture::Noise(grass, 0.2f, 32, 7, 4);
    const auto c = Texture::Noise(grass, 0.2f, 32, 8, 4);
    EXPECT_EQ(a->pixels(), b->pixels());
    EXPECT_NE(a->pixels(), c->pixels());
    float lo = 1, hi = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const glm::vec4 p = a->Pixel(x, y);
            // Dividing by the base colour gives the brightness factor of this pixel; red must give
            // nearly the same factor as green. An amount of 0.2 keeps it within 0.8 to 1.2, plus a
            // little for rounding.
            const float k = p.g / grass.g;
            lo = std::min(lo, k), hi = std::max(hi, k);
            ASSERT_NEAR(p.r / grass.r, k, 0.03f) << "brightness changes, not hue";
        }
    EXPECT_GE(lo, 0.8f - 0.01f);
    EXPECT_LE(hi, 1.2f + 0.01f);
    EXPECT_GT(hi - lo, 0.1f) << "not flat";
    // Across the wrap the change is no larger than between neighbours inside: no seam.
    float inside = 0, seam = 0;
    for (int y = 0; y < 32; ++y) {
        inside = std::max(inside, std::abs(a->Pixel(15, y).g - a->Pixel(16, y).g));
        seam = std::max(seam, std::abs(a->Pixel(31, y).g - a->Pixel(0, y).g));
    }
    EXPECT_LE(seam, inside * 2 + 2.0f / 255);
    EXPECT_THROW(Texture::Noise(grass, 0.2f, 30, 1, 4), EngineError);
}

TEST(Texture, PngRoundTripKeepsEveryPixel) {
    // An alpha below 1 and noisy pixels make the round trip cover all four channels with varied
    // values.
    const auto original = Texture::Noise({0.5f, 0.4f, 0.3f, 0.75f}, 0.5f, 16, 3, 4);
    const fs::path file = TempFile("round.png");
    ASSERT_TRUE(original->SavePng(file));
    const auto loaded = Texture::LoadPng(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 16);
    EXPECT_EQ(loaded->height(), 16);
    EXPECT_EQ(loaded->pixels(), original->pixels());
    EXPECT_EQ(loaded->name(), "round.png");
    fs::remove_all(file.parent_path());
}

TEST(Texture, BadFilesAndSizesAreClearErrors) {
    LogCapture log;
    const fs::path missing = TempFile("missing.png");
    EXPECT_EQ(Texture::LoadPng(missing), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, missing.string()));

    const fs::path broken = TempFile("broken.png");
    std::ofstream(broken) << "not a picture";
    EXPECT_EQ(Texture::LoadPng(broken), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, broken.string()));
    // Saving does not create the folders on the way, so a missing one makes it return false.
    EXPECT_FALSE(Texture::Solid(glm::vec4(1))->SavePng(TempFile("no/such/folder/x.png")));
    fs::remove_all(missing.parent_path());

    // 2 × 2 pixels of 4 bytes need 16 bytes, so 15 is one short.
    EXPECT_THROW(Texture(2, 2, std::vector<uint8_t>(15)), EngineError);
    auto t = Texture::Solid(glm::vec4(1), 2, 2);
    const uint64_t version = t->version();
    // 3 × 3 would need 36 bytes. The refused call must leave both the size and the version as they
    // were.
    EXPECT_THROW(t->SetPixels(3, 3, std::vector<uint8_t>(16)), EngineError);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->version(), version);
    t->SetPixels(1, 1, {1, 2, 3, 4});
    EXPECT_GT(t->version(), version);
    // The texture is now 1 × 1, so x may only be 0.
    EXPECT_THROW(t->Pixel(1, 0), EngineError);
}
