#pragma once
#include <vector>

#include "engine/ui/Rect.h"

namespace sdk {
struct BannerSurface;
}

// Where the banners the networks show sit on the screen, so the layout keeps clear of them.
namespace BannerArea {

// A banner's rectangle in pixels on a screen of that size.
engine::Rect Of(const sdk::BannerSurface& banner, int screenWidth, int screenHeight);
// Reserves the rectangles of every banner up now in the UI screen (and frees them once gone).
void Reserve();

}  // namespace BannerArea
