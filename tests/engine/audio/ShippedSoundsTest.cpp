/*
 * Goes through a table of the committed sounds, checks each file's header, loads it as a clip and
 * measures its length, peak and ending. The asset root is shared by the whole process, so it is
 * pointed at the source tree first and put back after the loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Paths.h"

namespace {

namespace fs = std::filesystem;

// The length bounds are in seconds and inclusive; loops decides which of the two ending checks a
// sound gets.
struct Shipped {
    const char* name;
    bool loops;
    double minSeconds, maxSeconds;
};
const Shipped kSounds[] = {
    {"tick", false, 0.005, 0.1},      {"click", false, 0.02, 0.2},      {"success", false, 0.5, 2.5},
    {"fail", false, 0.3, 2.0},        {"coin", false, 0.1, 1.0},        {"attach", false, 0.1, 1.0},
    {"engine_loop", true, 1.0, 4.0},  {"ox", false, 0.8, 3.0},          {"cow", false, 0.6, 3.0},
    {"footstep", false, 0.05, 0.4},   {"seed_throw", false, 0.15, 1.0}, {"water", true, 1.0, 4.0},
    {"music_loop", true, 14.0, 18.0}, {"fanfare", false, 0.8, 2.5},
};

// The committed sounds: small canonical files that play cleanly and loop without a seam.
TEST(ShippedSoundsTest, EverySoundIsSmallMonoSixteenBitAndClean) {
    const fs::path old = engine::Paths::AssetRoot();
    engine::Paths::SetAssetRoot(fs::path(TW_SOURCE_DIR) / "assets");
    uintmax_t total = 0;
    for (const auto& s : kSounds) {
        SCOPED_TRACE(s.name);
        const fs::path file = engine::AudioClip::PathFor(s.name);
        std::ifstream in(file, std::ios::binary);
        char header[44] = {};
        in.read(header, sizeof header);
        // A read that comes up short of 44 bytes sets the fail state, so this catches a truncated
        // file as well as an absent one.
        ASSERT_TRUE(in) << file;
        // In a canonical WAV header the bits per sample are a little-endian 16-bit number at
        // offset 34, so its low byte is enough to recognise 16.
        EXPECT_EQ(header[34], 16) << "bits per sample";
        total += fs::file_size(file);

        const auto clip = engine::AudioClip::Load(s.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), s.minSeconds);
        EXPECT_LE(clip->length(), s.maxSeconds);
        const auto& pcm = clip->sound().samples;
        int peak = 0;
        // Widened to int so that -32768 becomes 32768, which 16 bits cannot hold and which counts
        // as clipped below.
        for (const int16_t v : pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 8000) << "too quiet";
        EXPECT_LT(peak, 32767) << "clipped";
        if (s.loops) {
            // Going round from the last sample to the first is no bigger a step than the sound takes anyway.
            std::vector<int> steps(pcm.size() - 1);
            for (size_t i = 1; i < pcm.size(); ++i) steps[i - 1] = std::abs(pcm[i] - pcm[i - 1]);
            // Puts the 99th percentile at its index without sorting everything. One second has
            // 22049 steps, so the index is 21828 and the 220 steps after it are at least as large.
            // A few sharp jumps therefore do not loosen the limit on the seam.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            EXPECT_LE(std::abs(pcm.back() - pcm.front()), steps[steps.size() * 99 / 100]);
        } else {
            EXPECT_LT(std::abs(pcm.back()), 1000) << "ends with a click";
        }
    }
    // The limit is 2 MiB for all the sounds together.
    EXPECT_LT(total, 2u << 20);
    engine::Paths::SetAssetRoot(old);
}

}  // namespace
