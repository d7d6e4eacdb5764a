/*
 * Collects a run into a Recording while the engine plays it, and writes it to disk at the end.
 * Begin takes the starting state and hooks in twice: an input tap that stores each raw event, and
 * a subsystem whose EndOfFrame notes changes of frame time and screen size and takes the digests.
 * Frame numbers are counted from the engine's frame count at Begin. Finish unhooks both, adds the
 * analytics events and final keys, and saves the file.
 */
#include "app/replay/Recorder.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "engine/core/ResourceLoader.h"

#include "app/replay/BuildId.h"
#include "app/replay/StoredKeys.h"
#include "app/replay/TextCodec.h"
#include "app/replay/WorldDigest.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Reachability.h"
#include "engine/ui/UIScreen.h"

namespace tillwick {
namespace fs = std::filesystem;

namespace {

// The file's bytes for the digest; a file that cannot be had (too large, unreadable) stands in
// as its error, so the digest still differs from the build's.
std::string ReadAll(const fs::path& file, engine::FileKind kind) {
    engine::LoadResult r = engine::ResourceLoader::ReadNamed(file, kind);
    return r ? std::move(*r.bytes) : "unreadable: " + r.error;
}

ScreenSize CurrentScreen(int64_t frame) {
    const glm::vec2 size = engine::UIScreen::Size();
    return {frame, static_cast<int>(size.x), static_cast<int>(size.y)};
}

}  // namespace

std::string AssetsId(const std::string& testAdsFile) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const char* folder : {"data", "resources"})
        for (fs::recursive_directory_iterator it(engine::Paths::AssetRoot() / folder, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no fixed order, so without the sort the same files could give
    // different ids.
    std::sort(files.begin(), files.end());
    std::string all;
    // Each file's relative path goes in ahead of its contents, so renaming or moving a file
    // changes the id too, while the location of the asset root does not.
    for (const fs::path& f : files)
        all += fs::relative(f, engine::Paths::AssetRoot(), ec).generic_string() + '\n' +
               ReadAll(f, engine::FileKind::Json) + '\n';
    if (!testAdsFile.empty()) all += "test-ads\n" + ReadAll(testAdsFile, engine::FileKind::TestAds);
    char hex[32];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, Checksum(all));
    return hex;
}

Recorder::Recorder(engine::Engine& engine) : engine_(engine) {}

Recorder::~Recorder() {
    // Covers a run dropped before Finish: the tap holds this pointer and must not outlive the
    // recorder.
    if (recording_) {
        engine::Input::SetTap(nullptr);
        engine_.RemoveSubsystem(this);
    }
}

std::optional<std::string> Recorder::Begin(const RecordingStart& start) {
    std::string error;
    // Read before anything is hooked up, so a failure here leaves no tap or subsystem behind.
    auto keys = ReadStoredKeys(error);
    if (!keys) return "cannot record: " + error;
    rec_ = Recording{};
    rec_.version = TW_VERSION;
    rec_.build = BuildId() + "/" + AssetsId(start.testAdsFile);
    rec_.seed = start.seed;
    rec_.fps = start.fps;
    rec_.startLevel = start.startLevel;
    rec_.testAdsFile = start.testAdsFile;
    rec_.online = engine::Reachability::Current() != engine::NetworkReachability::NotReachable;
    rec_.screens.push_back(CurrentScreen(0));
    rec_.initialKeys = std::move(*keys);
    firstFrame_ = engine::Time::FrameCount();
    firstEvent_ = engine::Analytics::Events().size();
    // The small addition keeps a sum of frame times that lands just under a whole second, such as
    // 2.9999999999, from counting as second 2 instead of 3. EndOfFrame rounds the same way.
    lastSecond_ = static_cast<int>(std::floor(engine::Time::RealTime() + 1e-9));
    engine::Input::SetTap([this](const engine::RawInputEvent& e) {
        rec_.inputs.push_back({static_cast<int64_t>(engine::Time::FrameCount() - firstFrame_), e});
    });
    engine_.AddSubsystem(this);
    recording_ = true;
    return std::nullopt;
}

void Recorder::NoteFrameTime(double seconds) { pending_ = seconds; }

void Recorder::EndOfFrame() {
    if (!recording_) return;
    const int64_t frame = static_cast<int64_t>(engine::Time::FrameCount() - firstFrame_);
    rec_.frames = frame;
    // The loop said what it stepped with; when the frame ran with something else (a window
    // paused for lost focus steps 0), or nothing was said, the frame's own reading.
    const float stepped = engine::Time::UnscaledDeltaTime();
    // The engine's reading is a float, so the noted time is narrowed for the comparison, but the
    // full double is what gets stored. For 1/60 the two differ in the later digits, and only the
    // double reproduces the step exactly.
    const double dt = pending_ >= 0 && static_cast<float>(pending_) == stepped ? pending_
                                                                               : static_cast<double>(stepped);
    // Cleared so that a frame without a note can't pick up the previous frame's time.
    pending_ = -1;
    // Only changes are stored. Until the first one the time is taken to be 1/fps, the same default
    // FrameSeconds starts from, so a steady run stores no frame times at all.
    if (rec_.frameTimes.empty() ? dt != 1.0 / rec_.fps : dt != rec_.frameTimes.back().seconds)
        rec_.frameTimes.push_back({frame, dt});
    const ScreenSize screen = CurrentScreen(frame);
    if (screen.width != rec_.screens.back().width || screen.height != rec_.screens.back().height)
        rec_.screens.push_back(screen);
    const int second = static_cast<int>(std::floor(engine::Time::RealTime() + 1e-9));
    // A long frame that passes several seconds gives one digest, for the latest second.
    if (second > lastSecond_) {
        lastSecond_ = second;
        rec_.digests.push_back(CaptureDigest(engine_, frame, second));
    }
}

std::optional<std::string> Recorder::Finish(const std::string& file) {
    if (!recording_) return "nothing was recorded";
    // Cleared first, so the destructor won't unhook a second time, even if a later step fails.
    recording_ = false;
    engine::Input::SetTap(nullptr);
    engine_.RemoveSubsystem(this);
    const auto& events = engine::Analytics::Events();
    for (size_t i = firstEvent_; i < events.size(); ++i) rec_.events.push_back(events[i].Describe());
    std::string error;
    auto keys = ReadStoredKeys(error);
    if (!keys) return "cannot finish the recording: " + error;
    rec_.finalKeys = std::move(*keys);
    // Written beside the target and renamed once complete, so a failed write doesn't damage an
    // earlier recording of that name.
    const std::string tmp = file + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << rec_.Serialise();
        // Closing flushes the buffered bytes; only then does the stream's state tell whether they
        // were all written.
        out.close();
        if (!out) return "cannot write the recording " + tmp;
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) return "cannot write the recording " + file + ": " + ec.message();
    return std::nullopt;
}

}  // namespace tillwick
