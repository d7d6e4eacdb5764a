/*
 * Holds the UI scale and the reserved rectangles for the whole process and derives the layout
 * areas from them and the renderer's screen size. Areas are worked out afresh on each call, so
 * changes to size, insets or reservations show at the next query.
 */
#include "engine/ui/UIScreen.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/ResetRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
float scale = 1.0f;
// A function-local static is built on first use, so it is ready whichever static initialiser runs
// first.
std::map<std::string, std::vector<Rect>>& ReservedByOwner() {
    static std::map<std::string, std::vector<Rect>> reserved;
    return reserved;
}
}  // namespace

glm::vec2 UIScreen::Size() { return glm::vec2(Screen::Size()); }
void UIScreen::SetSize(glm::vec2 pixels) {
    // Written as a negated test so that NaN, which fails every comparison, is rejected along with
    // sizes below 1.
    if (!(pixels.x >= 1 && pixels.y >= 1)) return;
    Screen::SetSize(glm::ivec2(glm::round(pixels)));
    Input::SetScreenSize(pixels);  // finger positions arrive as fractions of the window
}

float UIScreen::Scale() { return scale; }
void UIScreen::SetScale(float s) {
    // NaN would pass through std::clamp unchanged.
    if (std::isnan(s)) return;
    scale = std::clamp(s, 0.25f, 4.0f);
}

Rect UIScreen::SafeArea() {
    const glm::vec2 size = Size();
    const glm::vec4 in(Screen::SafeInsets());
    // Insets are read as left, top, right, bottom.
    Rect r{{in.x, in.y}, {size.x - in.z, size.y - in.w}};
    // Margins wider than the screen leave a sliver in the middle rather than nothing.
    if (r.Width() < 1) r.min.x = r.max.x = std::floor(size.x * 0.5f), r.max.x += 1;
    if (r.Height() < 1) r.min.y = r.max.y = std::floor(size.y * 0.5f), r.max.y += 1;
    return r;
}

void UIScreen::SetReserved(const std::string& owner, std::vector<Rect> rects) {
    auto& all = ReservedByOwner();
    // Erasing keeps owners without rectangles out of the map. A non-empty list replaces the
    // owner's previous one.
    if (rects.empty())
        all.erase(owner);
    else
        all[owner] = std::move(rects);
}

std::vector<Rect> UIScreen::Reserved() {
    std::vector<Rect> out;
    for (const auto& [owner, rects] : ReservedByOwner()) out.insert(out.end(), rects.begin(), rects.end());
    return out;
}

void UIScreen::ClearReserved() { ReservedByOwner().clear(); }

Rect UIScreen::UsableArea() {
    Rect r = SafeArea();
    const float middle = Size().y * 0.5f;
    for (const Rect& reserved : Reserved()) {
        if (reserved.Empty()) continue;
        // The centre picks the edge: on a 720-pixel-high screen a rectangle from y = 0 to 50 has
        // its centre at 25, above 360, so the usable area starts at 50. Its width plays no part.
        // With several on one edge, the deepest one counts.
        if (reserved.Center().y >= middle)
            r.max.y = std::min(r.max.y, reserved.min.y);
        else
            r.min.y = std::max(r.min.y, reserved.max.y);
    }
    // Strips that meet or overlap would leave a zero or negative height, so one pixel is kept.
    if (r.max.y < r.min.y + 1) r.max.y = r.min.y + 1;
    return r;
}

bool UIScreen::Portrait() {
    const glm::vec2 s = Size();
    // A square screen counts as landscape.
    return s.y > s.x;
}

namespace {
// A fresh run starts with scale 1, nothing reserved.
[[maybe_unused]] const bool kUIScreenReset = ResetRegistry::Register("UIScreen", [] {
    // The screen size is not reset here, as it belongs to Screen.
    scale = 1.0f;
    UIScreen::ClearReserved();
});
}  // namespace

}  // namespace engine
