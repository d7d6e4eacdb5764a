#include "game/scenes/FarmLayout.h"

#include <algorithm>
#include <cmath>

#include "game/state/LevelNumbering.h"

namespace FarmLayout {

glm::vec2 FieldFootprint(const FarmContent& farm, int crop, glm::vec2& origin) {
    glm::vec2 size(8);
    origin = farm.crops[static_cast<size_t>(crop)].areaCentre;
    for (int job = 0; job < LevelNumbering::kLevelsPerCrop; ++job) {
        const auto& level = farm.levels[static_cast<size_t>(crop * LevelNumbering::kLevelsPerCrop + job)];
        if (!level.field) continue;
        const glm::vec2 s = glm::vec2(level.field->columns, level.field->rows) * level.field->patchSize;
        if (s.x * s.y > size.x * size.y) {
            size = s;
            origin = level.field->origin;
        }
    }
    return size;
}

glm::vec2 Gate(const CropContent& crop) {
    const glm::vec2 towardYard = -glm::normalize(crop.areaCentre);
    const glm::vec2 half = crop.areaSize * 0.5f;
    const float t = std::min(half.x / std::max(std::abs(towardYard.x), 1e-3f),
                             half.y / std::max(std::abs(towardYard.y), 1e-3f));
    return crop.areaCentre + towardYard * t;
}

}  // namespace FarmLayout
