#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace tillwick::autoplay {

// A covering drive over a field of patches: straight lanes through each row of patch centres,
// in alternating directions, each run in from well before the field and out past it, so a
// rigidly mounted implement (behind or in front of the driver) passes over every patch.
struct FieldPlan {
    // One lane: the points to follow, and the patch centres it covers.
    struct Lane {
        std::vector<glm::vec2> path;
        std::vector<glm::vec2> covers;
    };
    std::vector<Lane> lanes;

    // Lanes along the longer side of the patches' grid. `behind` is how far the implement
    // trails the driver (negative: it runs ahead); `runIn` the straight before each lane.
    static FieldPlan Cover(const std::vector<glm::vec2>& patches, float behind, float runIn, glm::vec2 from);
};

}  // namespace tillwick::autoplay
