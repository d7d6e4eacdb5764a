/*
 * Turns each banner's placement into a pixel rectangle and hands the set to the UI screen, once
 * per mediation frame.
 */
#include "game/ads/BannerArea.h"

#include "engine/ui/UIScreen.h"
#include "sdk/common/Runtime.h"

namespace BannerArea {

engine::Rect Of(const sdk::BannerSurface& b, int screenWidth, int screenHeight) {
    const glm::vec2 size(static_cast<float>(b.width), static_cast<float>(b.height));
    float x = 0;
    switch (b.placement.align) {
        case sdk::BannerPlacement::Align::Left: x = 0; break;
        // A banner 320 wide on a screen 1080 wide starts at 380 when centred and at 760 when
        // aligned right.
        case sdk::BannerPlacement::Align::Center: x = (static_cast<float>(screenWidth) - size.x) * 0.5f; break;
        case sdk::BannerPlacement::Align::Right: x = static_cast<float>(screenWidth) - size.x; break;
        case sdk::BannerPlacement::Align::Offset: x = static_cast<float>(b.placement.x); break;
    }
    // y grows downwards: a bottom banner 50 high on a screen 1920 high starts at 1870.
    const float y = b.placement.edge == sdk::BannerPlacement::Edge::Top ? 0.0f
                                                                        : static_cast<float>(screenHeight) - size.y;
    return {{x, y}, {x + size.x, y + size.y}};
}

void Reserve() {
    const sdk::Screen& screen = sdk::Runtime::Get().screen();
    const glm::vec2 size = engine::UIScreen::Size();
    std::vector<engine::Rect> rects;
    for (const sdk::BannerSurface& b : screen.Banners())
        rects.push_back(Of(b, static_cast<int>(size.x), static_cast<int>(size.y)));
    // Sent even when empty, which frees the space of banners that have gone.
    engine::UIScreen::SetReserved("banners", std::move(rects));
}

}  // namespace BannerArea
