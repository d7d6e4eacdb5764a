#pragma once
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/OverlayBatch.h"
#include "engine/render/RenderScale.h"

namespace engine {

// The rendering subsystem: in the render phase it clears, draws the behind-scene overlay,
// the scene from the camera that renders (with particles), then the top overlay. Without GL
// (headless) it is the null renderer: nothing is uploaded or drawn, components still work.
class Renderer : public Subsystem {
public:
    FramePhase Phase() const override { return FramePhase::Render; }
    // The null renderer.
    Renderer();
    // The GL renderer; the platform's GL context must be current. Throws EngineError when it cannot start.
    static std::unique_ptr<Renderer> CreateGl();
    ~Renderer() override;

    bool HasGl() const { return gl_ != nullptr; }
    // The GL version and device ("4.5 (Core Profile) Mesa ... on llvmpipe ..."), or "no GL".
    std::string Describe() const;
    void Render() override;
    // Has the driver build, before the new scene's first frame, the shader variants of every
    // drawing state its renderers (active or not) and particles can use (see GlRenderer::WarmUp).
    void SceneSwitched(Scene& now) override;
    // Draws made by the last warm-up (0 without GL).
    int LastWarmUpDraws() const { return warmUpDraws_; }
    // The frame drawn by the last Render, top row first; null for the null renderer.
    std::shared_ptr<Texture> ReadFrame() const;
    // Waits for the GPU to finish the frame (benchmarks); nothing for the null renderer.
    void Finish() const;
    // Waits until the last frame drawn is finished, through its fence (the wait the next frame
    // would make before it is submitted): where the device has no fences, returns at once.
    void WaitForFrame();
    // Whether the output has a depth buffer of its own (see GlRenderer); false without GL.
    bool OutputHasDepth() const { return gl_ && gl_->OutputHasDepth(); }
    // What the last frame cost (all zero for the null renderer).
    const RenderStats& LastFrame() const;
    // What the last frame drew, batch by batch (benchmarks break its triangles down by mesh).
    const DrawList& LastDrawList() const { return scene_; }
    // Benchmarks: fragment counts and the minimal reference pass over the last frame's triangles
    // (see GlRenderer); all nothing for the null renderer.
    void SetCountFragments(bool on) {
        if (gl_) gl_->SetCountFragments(on);
    }
    int64_t FragmentsOfLastFrame() { return gl_ ? gl_->FragmentsOfLastFrame() : -1; }
    void PrepareReference() {
        if (gl_) gl_->PrepareReference(scene_);
    }
    void DrawReference();
    int64_t ReferenceTriangles() const { return gl_ ? gl_->ReferenceTriangles() : 0; }

    // The scale of the 3D pass (fixed or automatic); the UI is always drawn at full size.
    RenderScale& Scale() { return scale_; }
    const RenderScale& Scale() const { return scale_; }

    // Whether the last Render drew anything that differs from the frame before it (true for
    // the first frame and whenever the null renderer renders).
    bool LastFrameChanged() const { return changed_; }
    // Where the surface keeps showing its last picture when nothing is drawn (a page's canvas),
    // a frame that would draw the same pixels as the last one drawn is not drawn at all.
    void SetSkipsUnchangedFrames(bool on) { skipsUnchanged_ = on; }
    // Draws the next frame even if it is unchanged (its pixels are about to be read).
    void DrawNextFrame() { drawNext_ = true; }
    // Whether the last Render drew (false for a frame skipped as unchanged, and without GL).
    bool LastFrameDrawn() const { return drawn_; }
    // Frames waited for before the next was submitted (at most one is ever in flight).
    uint64_t FramesWaitedFor() const { return gl_ ? gl_->FramesWaitedFor() : 0; }

    // Whether the shadow map is drawn when the scene asks for one. It starts off on software
    // rasterisers, where the shadow pass doubles the frame (see bench/render_bench.cpp) and
    // breaks the frame budget on two cores, and on everywhere else.
    bool ShadowsAllowed() const { return shadowsAllowed_; }
    void SetShadowsAllowed(bool allowed) { shadowsAllowed_ = allowed; }
    // How many triangles of the 3D pass go to the rasteriser at a time (see GlRenderer).
    int64_t FlushEvery() const { return gl_ ? gl_->FlushEvery() : 0; }
    void SetFlushEvery(int64_t triangles) {
        if (gl_) gl_->SetFlushEvery(triangles);
    }

    // Whether a scaled 3D pass is laid over the output in parts (see GlRenderer).
    bool ComposeEdgesApart() const { return gl_ && gl_->ComposeEdgesApart(); }
    void SetComposeEdgesApart(bool on) {
        if (gl_) gl_->SetComposeEdgesApart(on);
    }

    // Whether the overlays' pictures are packed into one atlas texture (on by default), so a
    // layer draws in one or two calls; off, each picture is drawn from its own texture.
    bool OverlayAtlasUsed() const { return atlasUsed_; }
    void SetOverlayAtlasUsed(bool used) { atlasUsed_ = used; }

    // Whether renderers' coarser looks are drawn from their distances (on by default); off,
    // every object is drawn with its own mesh (benchmarks compare the two).
    bool CoarserLooksUsed() const { return coarserLooks_; }
    void SetCoarserLooksUsed(bool used) { coarserLooks_ = used; }

private:
    std::unique_ptr<GlRenderer> gl_;
    DrawList scene_;
    OverlayBatch behind_, onTop_;
    bool shadowsAllowed_ = true;
    bool atlasUsed_ = true;
    bool coarserLooks_ = true;
    RenderScale scale_;
    uint64_t signature_ = 0;
    uint64_t frames_ = 0;
    static constexpr uint64_t kAtlasResetFrames = 60;
    uint64_t nextAtlasReset_ = 0;
    bool changed_ = true;
    bool skipsUnchanged_ = false;
    bool drawNext_ = false;
    bool drawn_ = false;
    float drawnScale_ = 0;  // the 3D scale of the last frame drawn
    int warmUpDraws_ = 0;
};

}  // namespace engine
