#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIScreen.h"

namespace engine {
namespace {
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
}  // namespace

OverlayLayer Canvas::Layer() const {
    return renderMode == RenderMode::Camera ? OverlayLayer::BehindScene : OverlayLayer::OnTop;
}

float Canvas::BaseFactor(glm::vec2 screen) const {
    if (!scaleWithScreenSize || referenceSize.x <= 0 || referenceSize.y <= 0) return 1;
    if (screenMatch == ScreenMatch::Expand) return std::min(screen.x / referenceSize.x, screen.y / referenceSize.y);
    // Blend in log space so that halving one axis and doubling the other cancel out.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / referenceSize.x);
    const float logH = std::log2(screen.y / referenceSize.y);
    return std::exp2(logW + (logH - logW) * match);
}

float Canvas::EffectiveUIScale(glm::vec2 screen) const {
    const float uiScale = UIScreen::Scale();
    if (uiScale <= 1 || (neededRoom.x <= 0 && neededRoom.y <= 0)) return uiScale;
    // The usable area of this screen, in units at scale 1: the scale may grow until it is full.
    const glm::vec2 whole = UIScreen::Size();
    glm::vec2 usable = UIScreen::UsableArea().Size();
    if (whole.x >= 1 && whole.y >= 1) usable *= screen / whole;
    const glm::vec2 room = usable / std::max(BaseFactor(screen), 1e-6f);
    float most = uiScale;
    if (neededRoom.x > 0) most = std::min(most, room.x / neededRoom.x);
    if (neededRoom.y > 0) most = std::min(most, room.y / neededRoom.y);
    return std::max(most, 1.0f);
}

float Canvas::ScaleFactor(glm::vec2 screen) const {
    // A larger UI scale makes widgets larger, as a player expects from the setting, as far as
    // the layout still fits.
    return BaseFactor(screen) * EffectiveUIScale(screen);
}

bool Canvas::IsRoot() const {
    for (const GameObject* p = gameObject().transform().Parent(); p; p = p->transform().Parent())
        if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

std::vector<Canvas*> Canvas::Enabled() {
    std::vector<Canvas*> out;
    auto& reg = Registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(), [](const Ref<Canvas>& r) { return !r; }), reg.end());
    for (const auto& r : reg) out.push_back(r.Get());
    return out;
}

void Canvas::OnEnable() {
    auto& reg = Registry();
    if (std::find(reg.begin(), reg.end(), Ref<Canvas>(this)) == reg.end()) reg.emplace_back(this);
}

void Canvas::OnDisable() {
    auto& reg = Registry();
    reg.erase(std::remove(reg.begin(), reg.end(), Ref<Canvas>(this)), reg.end());
}

}  // namespace engine
