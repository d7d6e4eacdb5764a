/*
 * Picks focus targets from rectangles alone and answers with indices into the caller's list. One
 * search scores candidates by direction, the other sorts them into rows.
 */
#include "engine/ui/Navigation.h"

#include <algorithm>

namespace engine {

int Navigation::InDirection(const std::vector<Rect>& rects, int from, glm::vec2 direction) {
    if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
    const glm::vec2 origin = rects[from].Center();
    int best = -1;
    float bestScore = 0;
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        if (i == from) continue;
        const glm::vec2 v = rects[i].Center() - origin;
        const float along = glm::dot(v, direction);
        // This also skips a rectangle centred exactly on the origin, which would divide zero by
        // zero below.
        if (along <= 0) continue;
        // Distance ahead over squared distance: near and in line beats far or off to the side.
        const float score = along / glm::dot(v, v);
        // Strictly greater, so the lower index wins a tie: for direction (1, 0), offsets (100, 0)
        // and (50, 50) both score 0.01, while (100, 100) scores 0.005.
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

std::vector<int> Navigation::ReadingOrder(const std::vector<Rect>& rects) {
    std::vector<int> order(rects.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return rects[a].Center().y < rects[b].Center().y; });
    std::vector<int> out;
    size_t rowStart = 0;
    while (rowStart < order.size()) {
        const Rect& head = rects[order[rowStart]];
        size_t rowEnd = rowStart + 1;
        while (rowEnd < order.size()) {
            const Rect& r = rects[order[rowEnd]];
            // Measured from the row's first entry, not the previous one, so a slanting run cannot
            // chain into one row: with heights of 40, centres at 100 and 115 share a row and 125
            // starts the next.
            const float tolerance = 0.5f * std::min(head.Height(), r.Height());
            if (r.Center().y - head.Center().y > tolerance) break;
            ++rowEnd;
        }
        std::stable_sort(order.begin() + rowStart, order.begin() + rowEnd,
                         [&](int a, int b) { return rects[a].Center().x < rects[b].Center().x; });
        out.insert(out.end(), order.begin() + rowStart, order.begin() + rowEnd);
        rowStart = rowEnd;
    }
    return out;
}

}  // namespace engine
