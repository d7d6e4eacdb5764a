/*
 * Hands over the per-frame record of counts and times, names its entries for reports, and times
 * phases by scope. A PhaseTimer reads the steady clock when built and adds the elapsed seconds to
 * the current record when destroyed, so a timer still open during Take() puts its whole time in
 * the next record.
 */
#include "engine/core/FrameEvents.h"

#include <chrono>

namespace engine {
namespace {
int64_t Now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }
}  // namespace

FrameRecord FrameEvents::Take() {
    FrameRecord taken = current_;
    // Clears only the frame's record; the totals behind Total() keep growing.
    current_ = {};
    return taken;
}

std::string_view FrameEvents::Name(FrameEvent e) {
    switch (e) {
        case FrameEvent::SceneBuildSlices: return "scene_build_slices";
        case FrameEvent::SceneSwitches: return "scene_switches";
        case FrameEvent::ObjectsActivated: return "objects_activated";
        case FrameEvent::FixedSteps: return "fixed_steps";
        case FrameEvent::ProgramsCompiled: return "programs_compiled";
        case FrameEvent::TextsRasterised: return "texts_rasterised";
        case FrameEvent::AtlasUploads: return "atlas_uploads";
        case FrameEvent::AtlasTexels: return "atlas_texels";
        case FrameEvent::AtlasResets: return "atlas_resets";
        case FrameEvent::TextureUploads: return "texture_uploads";
        case FrameEvent::MeshUploads: return "mesh_uploads";
        case FrameEvent::Particles: return "particles";
        case FrameEvent::Triangles: return "triangles";
        case FrameEvent::DrawCalls: return "draw_calls";
        case FrameEvent::MemoryReleases: return "memory_releases";
        // Listing kCount instead of a default lets the compiler warn when a new event has no name
        // here.
        case FrameEvent::kCount: break;
    }
    return "?";
}

// These labels are in milliseconds but FrameRecord holds seconds, so 0.016 is reported as 16.
std::string_view FrameEvents::Name(FrameSpan p) {
    switch (p) {
        case FrameSpan::Loads: return "loads_ms";
        case FrameSpan::FixedSteps: return "fixed_steps_ms";
        case FrameSpan::Update: return "update_ms";
        case FrameSpan::Render: return "render_ms";
        case FrameSpan::RasteriserWait: return "rasteriser_wait_ms";
        case FrameSpan::TextRaster: return "text_raster_ms";
        case FrameSpan::AtlasUpload: return "atlas_upload_ms";
        case FrameSpan::MemoryRelease: return "memory_release_ms";
        case FrameSpan::kCount: break;
    }
    return "?";
}

PhaseTimer::PhaseTimer(FrameSpan phase) : phase_(phase), start_(Now()) {}

PhaseTimer::~PhaseTimer() {
    using Tick = std::chrono::steady_clock::duration;
    // Now() returns bare clock ticks, so the difference is wrapped in the clock's own duration
    // before conversion; with nanosecond ticks, 2500000 becomes 0.0025 seconds.
    FrameEvents::AddTime(phase_, std::chrono::duration<double>(Tick(Now() - start_)).count());
}

}  // namespace engine
