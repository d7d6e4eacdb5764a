#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

// Choosing the next widget to focus from the screen positions of the candidates.
class Navigation {
public:
    // The candidate best reached from `from` in a direction (y down): the nearest one whose
    // centre lies that way, favouring those in line; -1 when none lies that way.
    static int InDirection(const std::vector<Rect>& rects, int from, glm::vec2 direction);
    // Indices in reading order: rows from the top (centres within half a height of each
    // other share a row), each row from the left.
    static std::vector<int> ReadingOrder(const std::vector<Rect>& rects);
};

}  // namespace engine
