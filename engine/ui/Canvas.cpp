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

float Canvas::ScaleFactor(glm::vec2 screen) const {
    const float uiScale = UIScreen::Scale();
    // A larger UI scale makes widgets larger, as a player expects from the setting.
    if (!scaleWithScreenSize || referenceSize.x <= 0 || referenceSize.y <= 0) return uiScale;
    const glm::vec2 reference = referenceSize / uiScale;
    if (screenMatch == ScreenMatch::Expand) return std::min(screen.x / reference.x, screen.y / reference.y);
    // Blend in log space so that halving one axis and doubling the other cancel out.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(logW + (logH - logW) * match);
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
