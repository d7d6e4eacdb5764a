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

std::array<GateSpot, 2> Gates(const FarmContent& farm, int crop) {
    const CropContent& area = farm.crops[static_cast<size_t>(crop)];
    const glm::vec2 towardYard = -area.areaCentre;
    // The axis the gated sides face: square to the long sides, so along the shorter extent;
    // on a square area, the axis along which the yard lies further off.
    int axis;
    if (std::fabs(area.areaSize.x - area.areaSize.y) > 0.5f)
        axis = area.areaSize.x > area.areaSize.y ? 1 : 0;
    else
        axis = std::fabs(towardYard.x) >= std::fabs(towardYard.y) ? 0 : 1;
    // The near gate faces the yard along that axis (an area centred on the yard's line takes +).
    const float nearSign = towardYard[axis] < 0 ? -1.0f : 1.0f;
    std::array<GateSpot, 2> gates;
    for (int i = 0; i < 2; ++i) {
        const float sign = i == 0 ? nearSign : -nearSign;
        GateSpot& g = gates[static_cast<size_t>(i)];
        g.at = area.areaCentre;
        g.at[axis] += sign * area.areaSize[axis] * 0.5f;
        g.inward = glm::vec2(0);
        g.inward[axis] = -sign;
    }
    return gates;
}

}  // namespace FarmLayout
