#pragma once
#include <glm/glm.hpp>
#include <optional>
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

    // Lanes along `axis` (x when its x is larger, else z), or along the longer side of the
    // patches' grid when there is none; the first lane is the one nearest `from`, run away
    // from it. `behind` is how far the implement trails the driver (negative: it runs ahead);
    // `runIn` the straight before each lane.
    static FieldPlan Cover(const std::vector<glm::vec2>& patches, float behind, float runIn, glm::vec2 from,
                           std::optional<glm::vec2> axis = std::nullopt);
};

}  // namespace tillwick::autoplay
