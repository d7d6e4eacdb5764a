#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateGl() {
    auto r = std::make_unique<Renderer>();
    r->gl_ = std::make_unique<GlRenderer>();
    r->shadowsAllowed_ = !r->gl_->SoftwareRasteriser();
    return r;
}

void Renderer::Render() {
    if (!gl_) return;
    const glm::ivec2 size = Screen::Size();
    scene_.Build(Camera::main(), Screen::Aspect(), shadowsAllowed_);
    behind_.Build(OverlayLayer::BehindScene, glm::vec2(size));
    onTop_.Build(OverlayLayer::OnTop, glm::vec2(size));
    gl_->DrawFrame(scene_, behind_, onTop_, size);
}

std::shared_ptr<Texture> Renderer::ReadFrame() const { return gl_ ? gl_->ReadPixels(Screen::Size()) : nullptr; }

std::string Renderer::Describe() const { return gl_ ? gl_->Describe() : "no GL"; }

void Renderer::Finish() const {
    if (gl_) gl_->Finish();
}

const RenderStats& Renderer::LastFrame() const {
    static const RenderStats none;
    return gl_ ? gl_->stats() : none;
}

}  // namespace engine
