/*
 * Runs a recorded session again and reports the first point where it differs. The recording is
 * parsed and checked against this process, then a scratch store, the analytics memory and the seed
 * are set up before the runtime exists, because the game reads them as it starts. Play then feeds
 * the recorded inputs and frame times and compares digests as the run goes on, leaving events and
 * stored keys for the end. The store and analytics close only after that comparison, since Play
 * still reads both.
 */
#include "app/replay/Replay.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include "engine/core/ResourceLoader.h"

#include "app/CommandLine.h"
#include "app/Runtime.h"
#include "app/replay/BuildId.h"
#include "app/replay/FrameDriver.h"
#include "app/replay/Recorder.h"
#include "app/replay/ReplayCompare.h"
#include "app/replay/RunStart.h"
#include "app/replay/ScratchFolder.h"
#include "app/replay/StoredKeys.h"
#include "app/replay/WorldDigest.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Reachability.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIScreen.h"
#include "game/ads/AdsRuntime.h"

namespace tillwick {
namespace fs = std::filesystem;

namespace {

// Why this process cannot play the recording as it was made, or nothing.
std::optional<std::string> Refusal(const Recording& rec) {
    // The first mismatch found is the one reported, so a version difference hides a build or data
    // difference.
    if (rec.version != TW_VERSION)
        return "it was recorded by version " + rec.version + " and this is version " + TW_VERSION;
    const std::string build = BuildId(), assets = AssetsId(rec.testAdsFile);
    // The recorded id is split at its last slash: "abc/123" gives build "abc" and data "123".
    // Without a slash the whole text is the build and the data part is empty.
    const size_t slash = rec.build.rfind('/');
    const std::string recBuild = rec.build.substr(0, slash),
                      recAssets = slash == std::string::npos ? "" : rec.build.substr(slash + 1);
    if (recBuild != build) return "it was recorded by another build (" + recBuild + "; this build is " + build + ")";
    if (recAssets != assets) return "the game's data files (levels, ad settings, test ads) differ from the recording's";
    // Only a recording made online needs this check; an offline one is replayed with the network
    // forced off.
    if (rec.online && engine::Reachability::ReadInterfaces() == engine::NetworkReachability::NotReachable)
        return "it was recorded with a network and this machine has none";
    return std::nullopt;
}

// The UI and the application each hold a screen size, so both are set together.
void ApplyScreen(const ScreenSize& z) {
    engine::UIScreen::SetSize(glm::vec2(z.width, z.height));
    engine::Application::SetScreenSize(z.width, z.height);
}

// Steps the recording through, comparing as it goes; the first difference, or nothing.
std::optional<std::string> Play(Runtime& runtime, FrameDriver& driver, const Recording& rec) {
    // Only a headless run takes its screen sizes from the recording here. The other modes keep the
    // size their driver was opened with.
    const bool window = driver.mode() != FrameDriver::Mode::Headless;
    if (!window && !rec.screens.empty()) ApplyScreen(rec.screens.front());
    StartAt(rec.startLevel);
    std::vector<StateDigest> digests;
    // Screen entry 0 is the starting size, so changes begin at entry 1.
    size_t nextInput = 0, nextScreen = 1;
    double elapsed = 0;
    int lastSecond = 0;
    for (int64_t f = 1; f <= rec.frames; ++f) {
        // The index moves on only when the frame matches, so entries must come in rising frame
        // order with at most one per frame.
        if (nextScreen < rec.screens.size() && rec.screens[nextScreen].frame == f) {
            if (!window) ApplyScreen(rec.screens[nextScreen]);
            ++nextScreen;
        }
        // Every input stamped with this frame is fed before the frame runs, so the game sees it in
        // the same frame as when recorded. Inputs must be sorted by frame, or the index stops at
        // the first one already passed.
        while (nextInput < rec.inputs.size() && rec.inputs[nextInput].frame == f)
            engine::Input::Feed(rec.inputs[nextInput++].event);
        const double dt = rec.FrameSeconds(f);
        // Ending on the very last frame is not a difference; ending sooner is.
        if (!driver.Frame(dt) && f < rec.frames)
            return "the game ended at frame " + std::to_string(f) + " of " + std::to_string(rec.frames);
        elapsed += dt;
        driver.PaceTo(elapsed);
        // Adding up frame steps can land just short of a whole second: ten steps of 0.1 give
        // 0.9999999999999999, which floor alone would turn into 0. The small addition prevents
        // that.
        const int second = static_cast<int>(std::floor(engine::Time::RealTime() + 1e-9));
        // A long frame that passes several seconds gives one digest, labelled with the last of
        // them: going from 3 to 5 records second 5 only.
        if (second > lastSecond) {
            lastSecond = second;
            digests.push_back(CaptureDigest(runtime.engine(), f, second));
            const size_t i = digests.size() - 1;
            // Comparing at once ends the run at the first difference instead of playing to the
            // end.
            if (i >= rec.digests.size() || !(digests[i] == rec.digests[i])) {
                // The recorded list is cut to the same length as the replayed one, so digests
                // still to come are not reported as missing. At i = 2 of 10 recorded, three are
                // compared with three. If the replay has more than were recorded, the lengths
                // differ and that is reported.
                std::vector<StateDigest> recorded(rec.digests.begin(),
                                                  rec.digests.begin() + std::min(rec.digests.size(), i + 1));
                if (auto d = DigestDifference(recorded, digests)) return d;
            }
        }
    }
    // Differing and extra digests were caught in the loop; this finds recorded ones that the
    // replay did not reach.
    if (auto d = DigestDifference(rec.digests, digests)) return d;
    std::vector<std::string> events;
    for (const auto& e : engine::Analytics::Events()) events.push_back(e.Describe());
    if (auto d = EventDifference(rec.events, events)) return d;
    std::string error;
    // This flushes and reads the scratch store, so it must still be open. A failed read counts as
    // a difference.
    auto keys = ReadStoredKeys(error);
    if (!keys) return error;
    return KeyDifference(rec.finalKeys, *keys);
}

}  // namespace

int RunReplay(const Options& o) {
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);  // the verdict is the output
    auto refuse = [&o](const std::string& why) {
        std::cerr << "tillwick: cannot replay " << o.replay << ": " << why << "\n";
        return 1;
    };
    // The size limit is checked while reading: a device or a pipe is never read without end.
    const engine::LoadResult text = engine::ResourceLoader::ReadNamed(o.replay, engine::FileKind::Recording);
    if (!text) return refuse(text.error);
    RecordingParse parsed = ParseRecording(*text.bytes);
    if (!parsed.recording) return refuse(parsed.error);
    const Recording& rec = *parsed.recording;
    if (auto why = Refusal(rec)) return refuse(*why);

    const ScratchFolder scratch("replay");
    if (scratch.path().empty()) return refuse(scratch.error());
    engine::Prefs::Open(scratch.path());
    if (!engine::Prefs::Current().IsPersistent())
        return refuse("no scratch folder for its store in " + scratch.path().string());
    // The recorded starting keys go in before the runtime is built, so the game starts from the
    // same saved state.
    WriteStoredKeys(rec.initialKeys);
    engine::Analytics::UseMemory();
    engine::Reachability::SetForcedOffline(!rec.online);
    if (!rec.testAdsFile.empty()) AdsRuntime::SetTestAdsFile(rec.testAdsFile);
    const FrameDriver::Mode mode = DriverMode(o.headless, o.offscreen);
    engine::Application::SetHeadless(mode == FrameDriver::Mode::Headless);
    MakeRunRepeatable(rec.seed);

    std::optional<std::string> difference;
    {
        // This block destroys the driver and then the runtime before the store and analytics are
        // closed below.
        Runtime runtime(mode == FrameDriver::Mode::Headless, rec.seed);
        FrameDriver driver(runtime, mode, rec.fps);
        driver.HoldToDisplayRate(false);  // the recording's own frame times pace it
        const glm::ivec2 size = rec.screens.empty() ? glm::ivec2(1280, 720)
                                                    : glm::ivec2(rec.screens[0].width, rec.screens[0].height);
        if (auto problem = driver.Open(size, false)) return refuse(*problem);
        // Live input is blocked during playback so that the player's keys and mouse do not mix
        // with the recorded events.
        engine::Input::SetLiveInputBlocked(true);
        difference = Play(runtime, driver, rec);
        engine::Input::SetLiveInputBlocked(false);
        driver.Close();
    }
    engine::Prefs::Close();
    engine::Analytics::Close();
    if (difference) {
        std::cerr << "tillwick: the replay of " << o.replay << " went another way: " << *difference << "\n";
        return 1;
    }
    std::cout << "replay of " << o.replay << " matched: " << rec.frames << " frames, " << rec.digests.size()
              << " state digests, " << rec.events.size() << " analytics events, " << rec.finalKeys.size()
              << " stored keys\n";
    return 0;
}

}  // namespace tillwick
