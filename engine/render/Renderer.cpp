/*
 * Builds each frame's draw lists, decides whether they need drawing and hands them to GlRenderer.
 * Render builds the scene and both overlay layers, hashes them with the look settings into a
 * signature, and skips the draw only when skipping is on and nothing calls for a new picture.
 * SceneSwitched restarts the scale's measurements, then warms up the driver with the new scene's
 * drawing states. Without gl_ nothing is drawn, and queries answer with null, zero or a fixed
 * text.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

void AddBatches(FrameSignature& sig, const std::vector<MeshBatch>& batches) {
    // The length goes in first, so a batch moving from the end of one list to the start of the
    // next still changes what is hashed.
    sig.Add(batches.size());
    for (const MeshBatch& b : batches) {
        sig.Add(b.mesh);
        // The pointer alone would miss a mesh edited in place; its version tells. A batch must
        // have a mesh, while its texture may be null.
        sig.Add(b.mesh->version());
        sig.Add(b.texture);
        sig.Add(b.texture ? b.texture->version() : 0);
        // Shading sits above two flag bits: shading value 3, mirrored and without shadows, packs
        // to 12 + 2 = 14.
        sig.Add((static_cast<uint64_t>(b.shading) << 2) | (b.mirrored ? 2u : 0u) | (b.receivesShadows ? 1u : 0u));
        sig.Add((static_cast<uint64_t>(b.first) << 32) | b.count);
    }
}

void AddOverlay(FrameSignature& sig, const OverlayBatch& batch) {
    sig.AddAll(batch.vertices());
    sig.Add(batch.draws().size());
    for (const OverlayDraw& d : batch.draws()) {
        sig.Add(d.texture);
        sig.Add(d.texture ? d.texture->version() : 0);
        sig.Add((static_cast<uint64_t>(d.first) << 32) | d.count);
    }
}

// Everything that decides the frame's pixels, field by field (structs with padding are not hashed whole).
uint64_t Signature(const DrawList& scene, const OverlayBatch& behind, const OverlayBatch& onTop, glm::ivec2 size,
                   uint64_t atlasVersion) {
    FrameSignature sig;
    // Pictures can move or change inside the atlas while its address stays the same, so its
    // version counts too.
    sig.Add(atlasVersion);
    const RenderSettings& s = RenderSettings::Current();
    sig.Add(size);
    sig.Add(s.ambientLight);
    sig.Add(s.fogColor);
    sig.Add(glm::vec4(s.fog ? 1 : 0, s.fogStartDistance, s.fogEndDistance, s.shadowStrength));
    sig.Add(scene.hasCamera ? 1 : 0);
    sig.Add(scene.clearColour);
    sig.Add(scene.viewProjection);
    sig.Add(scene.cameraPosition);
    sig.Add(scene.lightDirection);
    sig.Add(scene.lightColour);
    sig.Add(scene.shadows ? 1 : 0);
    sig.Add(scene.shadowMatrix);
    sig.AddAll(scene.instances);
    sig.AddAll(scene.particles);
    AddBatches(sig, scene.opaque);
    AddBatches(sig, scene.transparent);
    AddBatches(sig, scene.shadowCasters);
    AddOverlay(sig, behind);
    AddOverlay(sig, onTop);
    return sig.value();
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateGl() {
    auto r = std::make_unique<Renderer>();
    r->gl_ = std::make_unique<GlRenderer>();
    r->shadowsAllowed_ = !r->gl_->SoftwareRasteriser();
    return r;
}

void Renderer::Render() {
    // Returns before touching any state, so without GL changed_ stays true and drawn_ stays false.
    if (!gl_) return;
    const glm::ivec2 size = Screen::Size();
    // The 3D pass's rows as GlRenderer::DrawFrame sizes it: looks are chosen by their size there.
    const float rows = std::max(1.0f, std::round(static_cast<float>(size.y) * std::clamp(scale_.Value(), 0.0f, 1.0f)));
    scene_.Build(Camera::main(), Screen::Aspect(), rows, shadowsAllowed_, coarserLooks_);
    OverlayAtlas& atlas = gl_->overlayAtlas();
    OverlayAtlas* used = atlasUsed_ ? &atlas : nullptr;
    const bool apart = gl_->PlainQuadsApart();
    behind_.Build(OverlayLayer::BehindScene, glm::vec2(size), used, apart);
    onTop_.Build(OverlayLayer::OnTop, glm::vec2(size), used, apart);
    // A full atlas starts over with what this frame shows, at most once a second so a screen
    // whose pictures never all fit does not upload them every frame; meanwhile what does not fit
    // draws from its own texture.
    if (used && atlas.FilledUp() && frames_ >= nextAtlasReset_) {
        // frames_ also counts skipped frames. The limit starts at 0, so the first full atlas is
        // reset at once.
        nextAtlasReset_ = frames_ + kAtlasResetFrames;
        atlas.Reset();
        // Both layers were built against the atlas as it was before the reset, so both have to be
        // built again, and before the signature is taken.
        behind_.Build(OverlayLayer::BehindScene, glm::vec2(size), &atlas, apart);
        onTop_.Build(OverlayLayer::OnTop, glm::vec2(size), &atlas, apart);
    }
    const uint64_t signature = Signature(scene_, behind_, onTop_, size, atlas.version());
    // The first frame counts as changed even if its signature happens to equal the initial 0.
    changed_ = signature != signature_ || frames_ == 0;
    // Storing this before the skip is sound: a changed frame is always drawn, so a skipped one has
    // the same signature as the last one drawn.
    signature_ = signature;
    ++frames_;
    // The scale is not part of the signature, so it is compared on its own: going from 0.8 to 0.75
    // redraws a still scene.
    drawn_ = !skipsUnchanged_ || changed_ || drawNext_ || scale_.Value() != drawnScale_;
    if (!drawn_) return;
    drawNext_ = false;
    drawnScale_ = scale_.Value();
    gl_->DrawFrame(scene_, behind_, onTop_, size, scale_.Value());
    // Read after DrawFrame, so skipped frames note no events.
    FrameEvents::Note(FrameEvent::Triangles, gl_->stats().triangles);
    FrameEvents::Note(FrameEvent::DrawCalls, gl_->stats().drawCalls);
}

void Renderer::SceneSwitched(Scene& now) {
    scale_.SceneSwitched(now.name());
    // Cleared before the GL check, so the count never lingers from the previous scene.
    warmUpDraws_ = 0;
    if (!gl_) return;
    std::vector<const MeshRenderer*> renderers;
    bool particles = false;
    for (GameObject* root : now.RootObjects()) {
        for (const MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) renderers.push_back(r);
        particles = particles || !root->GetComponentsInChildren<ParticleSystem>(true).empty();
    }
    // A separate list, so scene_ still holds what LastDrawList reports for the last frame.
    DrawList states;
    states.BuildWarmUp(renderers, particles);
    warmUpDraws_ = gl_->WarmUp(states, Screen::Size());
}

void Renderer::DrawReference() {
    if (gl_) gl_->DrawReference(Screen::Size());
}

std::shared_ptr<Texture> Renderer::ReadFrame() const { return gl_ ? gl_->ReadPixels(Screen::Size()) : nullptr; }

std::string Renderer::Describe() const { return gl_ ? gl_->Describe() : "no GL"; }

void Renderer::Finish() const {
    if (gl_) gl_->Finish();
}

void Renderer::WaitForFrame() {
    if (gl_) gl_->WaitForFrame();
}

const RenderStats& Renderer::LastFrame() const {
    // Static, because the caller gets a reference that must outlive this call.
    static const RenderStats none;
    return gl_ ? gl_->stats() : none;
}

}  // namespace engine
