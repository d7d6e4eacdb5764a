#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tillwick {

// The figures of an autoplay run, written as JSON by --report.
struct AutoplayReport {
    struct Level {
        int loop = 1;
        int level = 0;
        bool won = false;
        double gameSeconds = 0;
        int64_t frames = 0;
        double wallSeconds = 0;
        std::string clock;         // the HUD clock when it ended
        int vehicle = -1;          // the vehicle number that played it, -1 when none was seen
        int fenceContacts = 0;     // times the rig or the farmer came to touch a fence
        double fenceSeconds = 0;   // game seconds spent touching one
        int reversals = 0;         // times the bot backed out of a jam
        double frameMedianMs = 0;  // frames' work within the level (events, step, drawing)
        double frameP95Ms = 0;
        double presentMedianMs = 0;  // handing each frame to the display, apart from its work
        double presentP95Ms = 0;
        float lowestScale = 1;  // the 3D pass's scale: lowest and median within the level
        float medianScale = 1;
    };
    struct Loop {
        int loop = 1;
        int won = 0;
        int played = 0;
        double wallSeconds = 0;
        int64_t residentBytes = 0;
        int errorsLogged = 0;
        int64_t heapBytes = 0;
    };
    std::string mode;  // headless, offscreen or windowed
    std::vector<Level> levels;
    std::vector<Loop> loops;
    // Per frame of the last campaign: its work, its present and its 3D scale (see FrameTimes).
    std::vector<double> frameMillis;
    std::vector<double> presentMillis;
    std::vector<float> scales;

    // The JSON text: per level, totals, memory and the median and 95th percentile of the
    // frames' work and present.
    std::string Json() const;
    // The value below which the given share (0..1) of the frame times lie.
    static double Percentile(std::vector<double> values, double share);
};

// The bytes of heap the process has in use (0 where the allocator cannot say).
int64_t HeapBytes();
// The resident memory of this process in bytes, after the allocator has returned what it
// holds unused (0 where it cannot be read).
int64_t ResidentBytes();

}  // namespace tillwick
