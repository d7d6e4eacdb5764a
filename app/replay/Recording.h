#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace tillwick {

// One stored setting: an int or a float under a key.
struct StoredKey {
    std::string key;
    bool isFloat = false;
    int32_t intValue = 0;
    float floatValue = 0;
    bool operator==(const StoredKey&) const = default;
    // "i TotalScore 300" / "f Volume 1", exact.
    std::string Text() const;
};

// What a run looks like at one moment: the vehicles' and the farmer's positions, the field's
// progress and the coins. Two runs of one recording on one build must agree exactly.
struct StateDigest {
    int64_t frame = 0;
    int second = 0;
    std::string scene;
    std::vector<float> vehicles;  // x y z per driven vehicle, in object order
    std::vector<float> farmer;    // x y z when the farmer is out, else empty
    int patchesDone = 0;
    int coins = 0;
    bool operator==(const StateDigest&) const = default;
    // One readable line with the floats written exactly.
    std::string Text() const;
};

// One input event at the frame that applied it.
struct RecordedInput {
    int64_t frame = 0;
    engine::RawInputEvent event;
};

// A frame time that holds from this frame on, until the next change.
struct FrameTime {
    int64_t frame = 0;
    double seconds = 0;
};

// The screen size the UI lays out on, from this frame on (frame 0: at the start).
struct ScreenSize {
    int64_t frame = 0;
    int width = 1280;
    int height = 720;
};

// Everything needed to play a run again and to check it went the same way.
struct Recording {
    static constexpr int kFormat = 1;

    std::string version;  // the game's version
    std::string build;    // the build's identity (see BuildId)
    uint64_t seed = 1;
    int fps = 60;
    int startLevel = -1;      // -1: the splash
    std::string testAdsFile;  // the --test-ads file, empty for the shipped resource
    bool online = false;      // whether the network was reachable
    std::vector<ScreenSize> screens;
    std::vector<StoredKey> initialKeys;
    std::vector<FrameTime> frameTimes;
    std::vector<RecordedInput> inputs;
    std::vector<StateDigest> digests;
    std::vector<std::string> events;  // analytics events as described, in order
    std::vector<StoredKey> finalKeys;
    int64_t frames = 0;

    // The text form, ending in a checksum line over everything before it.
    std::string Serialise() const;
    // The frame time of a frame (the last change at or before it).
    double FrameSeconds(int64_t frame) const;
};

// A recording read back, or why it cannot be used.
struct RecordingParse {
    std::optional<Recording> recording;
    std::string error;
};

// Reads the text form; a wrong header, a bad or missing checksum (damage, truncation) or any
// malformed line is refused with the line named.
RecordingParse ParseRecording(std::string_view text);

}  // namespace tillwick
