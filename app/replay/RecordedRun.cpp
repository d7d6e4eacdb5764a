/*
 * Runs the game from a seeded start to a frame limit or quit while a Recorder listens, then writes
 * the recording. The driver must be open before Begin, which takes the screen size, and any
 * failure prints its reason and returns 1.
 */
#include "app/replay/RecordedRun.h"

#include <iostream>

#include "app/CommandLine.h"
#include "app/Runtime.h"
#include "app/replay/FrameDriver.h"
#include "app/replay/Recorder.h"
#include "app/replay/RunStart.h"

namespace tillwick {

int RunRecorded(Runtime& runtime, const Options& o) {
    MakeRunRepeatable(o.seed);
    FrameDriver driver(runtime, DriverMode(o.headless, o.offscreen), o.fps);
    if (auto problem = driver.Open()) {
        std::cerr << "tillwick: " << *problem << "\n";
        return 1;
    }
    Recorder recorder(runtime.engine());
    if (auto problem = recorder.Begin({o.seed, o.fps, o.level, o.testAds})) {
        std::cerr << "tillwick: " << *problem << "\n";
        return 1;
    }
    StartAt(o.level);
    for (long frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
        const double dt = driver.NextFrameTime();
        // Noted before the frame runs, because the recorder compares it with the engine's own
        // reading at that frame's end.
        recorder.NoteFrameTime(dt);
        if (!driver.Frame(dt)) break;
    }
    driver.Close();
    if (auto problem = recorder.Finish(o.record)) {
        std::cerr << "tillwick: " << *problem << "\n";
        return 1;
    }
    std::cout << "recorded " << recorder.recording().frames << " frames to " << o.record << "\n";
    return 0;
}

}  // namespace tillwick
