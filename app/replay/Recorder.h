#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/replay/Recording.h"
#include "engine/core/Subsystem.h"

namespace engine {
class Engine;
}

namespace tillwick {

// How a recorded run began, besides what the store and the input say.
struct RecordingStart {
    uint64_t seed = 1;
    int fps = 60;
    int startLevel = -1;      // -1: the splash
    std::string testAdsFile;  // empty: the shipped test-ads resource
};

// Records a run as it plays: every input event with the frame that applied it (through the
// input tap), every change of frame time, and a state digest each time a second of real
// time is completed. Begin before the first frame and Finish after the last.
class Recorder : public engine::Subsystem {
public:
    engine::FramePhase Phase() const override { return engine::FramePhase::Record; }
    explicit Recorder(engine::Engine& engine);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Snapshots the store and starts listening; the reason when the run cannot be recorded.
    std::optional<std::string> Begin(const RecordingStart& start);
    // The frame time the loop is about to step with (call before every Step).
    void NoteFrameTime(double seconds);
    // Stops listening, adds the analytics events and the final store, and writes the file;
    // the reason when it could not be written.
    std::optional<std::string> Finish(const std::string& file);

    const Recording& recording() const { return rec_; }
    void EndOfFrame() override;

private:
    engine::Engine& engine_;
    Recording rec_;
    bool recording_ = false;
    uint64_t firstFrame_ = 0;
    size_t firstEvent_ = 0;
    int lastSecond_ = 0;
    double pending_ = -1;
};

// The combined identity of the data files the game reads (levels, ad settings, test ads):
// a replay over other data would not be the same run.
std::string AssetsId(const std::string& testAdsFile);

}  // namespace tillwick
