#include "app/autoplay/FieldPlan.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tillwick::autoplay {

FieldPlan FieldPlan::Cover(const std::vector<glm::vec2>& patches, float behind, float runIn, glm::vec2 from,
                           std::optional<glm::vec2> axis) {
    FieldPlan plan;
    if (patches.empty()) return plan;
    glm::vec2 lo = patches[0], hi = patches[0];
    for (const glm::vec2& p : patches) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Lanes run along the axis asked for, else along x when the grid is wider than deep.
    const bool alongX = axis ? std::fabs(axis->x) > std::fabs(axis->y) : (hi.x - lo.x) >= (hi.y - lo.y);
    auto along = [alongX](glm::vec2 p) { return alongX ? p.x : p.y; };
    auto across = [alongX](glm::vec2 p) { return alongX ? p.y : p.x; };
    auto point = [alongX](float a, float c) { return alongX ? glm::vec2(a, c) : glm::vec2(c, a); };

    // Rows: patches whose across-coordinates agree within half a metre.
    std::map<long, std::vector<glm::vec2>> rows;
    for (const glm::vec2& p : patches) rows[std::lround(across(p) * 2.0f)].push_back(p);
    std::vector<std::vector<glm::vec2>> ordered;
    for (auto& [key, row] : rows) ordered.push_back(row);
    // Start with the row nearest to where the driver is.
    if (std::fabs(across(from) - across(ordered.back().front())) <
        std::fabs(across(from) - across(ordered.front().front())))
        std::reverse(ordered.begin(), ordered.end());
    // And the first lane from the nearer end.
    const float mid = (along(lo) + along(hi)) * 0.5f;
    bool forward = along(from) < mid;
    // The implement counts a patch as soon as it touches it, so the run-out only has to bring a
    // trailing implement to the last patch; short ends keep the turns clear of the fence.
    const float runOut = std::max(0.0f, behind) + 1.0f;
    const float leadIn = runIn + std::max(0.0f, -behind);
    for (const auto& row : ordered) {
        float a0 = along(row.front()), a1 = a0;
        for (const glm::vec2& p : row) {
            a0 = std::min(a0, along(p));
            a1 = std::max(a1, along(p));
        }
        const float c = across(row.front());
        Lane lane;
        lane.covers = row;
        if (forward)
            lane.path = {point(a0 - leadIn, c), point(a0, c), point(a1, c), point(a1 + runOut, c)};
        else
            lane.path = {point(a1 + leadIn, c), point(a1, c), point(a0, c), point(a0 - runOut, c)};
        plan.lanes.push_back(std::move(lane));
        forward = !forward;
    }
    return plan;
}

}  // namespace tillwick::autoplay
