#pragma once
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/FrameEvents.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawList.h"

namespace tillwick {

// One line per frame of an autoplay run, written as the run goes (kept in memory, 90,000 frames
// of it would be part of the resident memory it reports): where the frame was, its work and
// present, the resident set, the page faults it took and what happened in it.
// The `count` meshes of a frame's draw list with the most triangles drawn, most first, as
// "name:triangles" separated by spaces: which looks make a heavy view.
std::string HeaviestMeshes(const engine::DrawList& list, size_t count = 4);

class FrameLog {
public:
    // Opens the file; the problem when it cannot.
    std::optional<std::string> Open(const std::string& path);
    bool IsOpen() const { return out_.is_open(); }
    // Starts timing the faults of the next frame.
    void BeforeFrame();
    struct Where {
        int level = -1;           // the level in play, -1 in menus and loading
        int64_t levelFrame = -1;  // frames since the level began
        float scale = 1;
        // The meshes that drew the most triangles, most first, as "name:triangles" (see HeaviestMeshes).
        std::string heaviest;
    };
    void AfterFrame(const Where& where, const engine::FrameTimes& times, const engine::FrameRecord& record);
    // False when a line could not be written.
    bool Close();

private:
    std::ofstream out_;
    int64_t frame_ = 0;
    int64_t faultsBefore_ = 0;
};

}  // namespace tillwick
