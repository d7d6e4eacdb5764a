/*
 * Slides the content under its window to follow the scrollbars. Each late update Apply measures
 * both rectangles, gives each bar its handle size, then reads the bar's value back as a content
 * position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

// How far along its track the handle sits, 0 at the top or left whatever the direction.
float ScreenFraction(const Scrollbar& bar) {
    const bool reversed = bar.direction == Scrollbar::Direction::RightToLeft ||
                          bar.direction == Scrollbar::Direction::BottomToTop;
    return reversed ? 1 - bar.value() : bar.value();
}

}  // namespace

void ScrollRect::Apply() {
    RectTransform* c = content.Get();
    if (!c) return;
    const auto view = UILayout::ParentRect(c->gameObject());
    if (!view) return;
    Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        const Rect r = c->Place(*view);
        const float viewSize = view->Size()[axis];
        const float contentSize = r.Size()[axis];
        const float overflow = std::max(0.0f, contentSize - viewSize);
        bar->SetSize(contentSize > 0 ? viewSize / contentSize : 1.0f);
        // With a view of 100 starting at 0, content of 300 and a fraction of 0.5, the content
        // should start at -100. Adding the difference from its present place works for whatever
        // anchors and pivot it has.
        const float wanted = view->min[axis] - ScreenFraction(*bar) * overflow;
        c->anchoredPosition[axis] += wanted - r.min[axis];
    }
}

void ScrollRect::LateUpdate() { Apply(); }

}  // namespace engine
