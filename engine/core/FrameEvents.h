#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace engine {

// What happened in a frame, counted where it happens, so that a slow frame can be told apart
// by its cause (a scene build, a shader compile, an atlas upload) instead of guessed at.
enum class FrameEvent : uint8_t {
    SceneBuildSlices,  // slices of a scene builder run
    SceneSwitches,     // a built scene made live
    ObjectsActivated,  // objects switched on (a dialog or panel opening, a scene starting)
    FixedSteps,        // physics steps
    ProgramsCompiled,  // the renderer's shader programs built
    TextsRasterised,   // UI texts drawn into new pixels
    AtlasUploads,      // rectangles copied into the UI atlas texture
    AtlasTexels,       // texels in those rectangles
    AtlasResets,       // a full UI atlas started over
    TextureUploads,    // whole textures sent to GL
    MeshUploads,       // meshes sent to GL
    Particles,         // particles drawn
    Triangles,         // triangles submitted
    DrawCalls,         // draw calls made
    MemoryReleases,    // the idle compiler code and free heap pages handed back
    kCount
};

// Where a frame's time went, in seconds, for the parts that can be timed from inside.
enum class FrameSpan : uint8_t {
    Loads,           // scene builders and the switch to a new scene
    FixedSteps,      // fixed updates and physics
    Update,          // updates, delayed calls, routines, animation, late updates
    Render,          // building the draw list and submitting it to GL
    RasteriserWait,  // waiting for the frame's pixels (a software rasteriser draws them then)
    TextRaster,      // UI texts fitted to their boxes and drawn into pixels (within Render)
    AtlasUpload,     // copying pictures into the UI atlas texture (within Render)
    MemoryRelease,   // handing idle memory back
    kCount
};

struct FrameRecord {
    std::array<int64_t, static_cast<size_t>(FrameEvent::kCount)> counts{};
    std::array<double, static_cast<size_t>(FrameSpan::kCount)> seconds{};

    int64_t operator[](FrameEvent e) const { return counts[static_cast<size_t>(e)]; }
    double operator[](FrameSpan p) const { return seconds[static_cast<size_t>(p)]; }
};

// The current frame's record; the frame loop's owner takes it once a frame.
class FrameEvents {
public:
    static void Note(FrameEvent e, int64_t n = 1) {
        current_.counts[static_cast<size_t>(e)] += n;
        totals_[static_cast<size_t>(e)] += n;
    }
    // Since the process started, whoever takes the frames' records.
    static int64_t Total(FrameEvent e) { return totals_[static_cast<size_t>(e)]; }
    static void AddTime(FrameSpan p, double seconds) { current_.seconds[static_cast<size_t>(p)] += seconds; }
    static const FrameRecord& Current() { return current_; }
    // The record so far, leaving an empty one for the next frame.
    static FrameRecord Take();
    // Short names for reports: "scene_build_slices", "rasteriser_wait_ms", ...
    static std::string_view Name(FrameEvent e);
    static std::string_view Name(FrameSpan p);

private:
    static inline FrameRecord current_;
    static inline std::array<int64_t, static_cast<size_t>(FrameEvent::kCount)> totals_{};
};

// Adds the time from its construction to its end to a phase.
class PhaseTimer {
public:
    explicit PhaseTimer(FrameSpan phase);
    ~PhaseTimer();
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    FrameSpan phase_;
    int64_t start_;
};

}  // namespace engine
