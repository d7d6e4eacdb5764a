#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/FrameGate.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlUploads.h"
#include "engine/render/GlslSource.h"
#include "engine/render/OverlayBatch.h"

namespace engine {

// What one rendered frame cost.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;  // objects drawn (shadow pass not counted)
    int64_t triangles = 0;  // submitted, shadow pass included
    int culled = 0;
    int shadowCasters = 0;
    int particles = 0;
    int overlayQuads = 0;
    int overlayDraws = 0;     // calls for the overlays, both layers
    glm::ivec2 sceneSize{0};  // pixels of the 3D pass
    bool composed = false;    // the 3D pass went into its own target, then laid over the output
    int passFlushes = 0;      // times the 3D pass was handed to the rasteriser before its end
};

// GL sync objects as the frame gate's fences.
class GlFences final : public FrameGate::Fences {
public:
    uintptr_t Insert() override;
    void Wait(uintptr_t fence) override;
    void Delete(uintptr_t fence) override;
};

// Draws prepared frames with OpenGL 3.3 core / ES 3.0 (GL calls stay in engine/render);
// needs the platform's context current for its whole life.
class GlRenderer {
public:
    // Compiles the shaders and makes the shared buffers; throws EngineError when it cannot.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Clear, behind-scene overlay, objects, transparent objects, particles, top overlay. Below a
    // scale of 1, or always where the output has no depth buffer, the 3D part is drawn into a
    // target of its own and laid over the output as one screen-aligned quad; the overlays are
    // always drawn at the output's size.
    void DrawFrame(const DrawList& scene, const OverlayBatch& behind, const OverlayBatch& onTop, glm::ivec2 viewport,
                   float scale = 1);
    // Draws each batch and the particles of a warm-up list (DrawList::BuildWarmUp) into a target
    // of a few pixels with the formats the 3D pass draws into (the window's buffer too where it
    // has depth), and lays that target over the output both ways: a software rasteriser then
    // builds those shader variants now, while a scene loads, not mid-play. Leaves the output as
    // it was but for its corner pixel, which the next frame clears. Returns the draws made.
    int WarmUp(const DrawList& states, glm::ivec2 viewport);
    // Counts the fragments the 3D part writes (desktop GL; ES 3.0 has no such query), read by
    // FragmentsOfLastFrame. Off by default: reading the count waits for the frame.
    void SetCountFragments(bool on) { countFragments_ = on; }
    // Fragments the last frame's 3D part wrote (or the reference pass), waiting for it; -1 when not counted.
    int64_t FragmentsOfLastFrame();

    // The least a rasteriser can do for a frame: the same triangles, already in world space in one
    // buffer, drawn with depth in one call by a shader that writes one colour. Benchmarks set it
    // up from a frame once, then draw it beside the game's frames to see how far those are from it.
    void PrepareReference(const DrawList& scene);
    void DrawReference(glm::ivec2 viewport);
    int64_t ReferenceTriangles() const { return static_cast<int64_t>(referenceVertices_ / 3); }

    // The pixels of the frame just drawn (before it is presented), top row first.
    std::shared_ptr<Texture> ReadPixels(glm::ivec2 size) const;
    // Waits until the GPU has finished (benchmarks).
    void Finish() const;
    // Waits on the last frame's fence now instead of before the next frame.
    void WaitForFrame() { gate_.BeforeFrame(); }
    // The context's version and device, for logs.
    std::string Describe() const;
    // Whether the output the renderer was made on has a depth buffer (the 3D pass then needs no
    // target of its own at full size).
    bool OutputHasDepth() const { return outputHasDepth_; }
    // Whether the device draws on the CPU (llvmpipe, softpipe, SwiftShader).
    bool SoftwareRasteriser() const;
    // Hands the 3D pass to the rasteriser each time this many triangles have been submitted
    // since the last hand-over (0: only at its end). A software rasteriser shades vertices and
    // bins triangles on the game's thread and rasterises on threads of its own only once a
    // batch of work is flushed, so without this the two take turns; on a tiling GPU a flush in
    // the middle of a pass is a waste, so it is on only where desktop GL draws on the CPU.
    void SetFlushEvery(int64_t triangles) { flushEvery_ = triangles; }
    int64_t FlushEvery() const { return flushEvery_; }
    // Whether the output takes llvmpipe's fast path for screen-aligned quads (no depth buffer):
    // there a plain quad drawn without a texture costs far less than one sampling the atlas,
    // which is worth a draw call more now and then.
    bool PlainQuadsApart() const { return plainQuadsApart_; }
    // Whether a scaled 3D pass is laid over the output as its inner part and four thin bands
    // along the edges (see Compose). On by default where plain quads run apart, for the same
    // fast path; elsewhere one quad, as more draw calls would only cost.
    bool ComposeEdgesApart() const { return composeEdgesApart_; }
    void SetComposeEdgesApart(bool on) { composeEdgesApart_ = on; }
    const RenderStats& stats() const { return stats_; }
    // Where the overlays' pictures are packed; its uploads are copied in as each frame is drawn.
    OverlayAtlas& overlayAtlas() { return atlas_; }
    // Frames the renderer waited for before submitting the next (one a frame after the first).
    uint64_t FramesWaitedFor() const { return gate_.Waits(); }

private:
    void ShadowPass(const DrawList& scene);
    void DrawMeshes(const DrawList& scene, const std::vector<MeshBatch>& batches);
    void DrawInstanced(const MeshBatch& batch);
    // The mesh program of a variant, compiled when first needed, with this frame's uniforms set.
    GlProgram& MeshProgram(const DrawList& scene, bool lit, bool textured, bool shadows);
    void DrawParticles(const DrawList& scene);
    void DrawOverlay(const OverlayBatch& batch, glm::ivec2 viewport);
    void SyncAtlas();
    void EnsureShadowMap(int resolution);
    // A colour texture and a depth buffer to draw a 3D pass into.
    struct Target {
        uint32_t fbo = 0, colour = 0, depth = 0;
        glm::ivec2 size{0};  // -1 when it could not be made
        bool nearest = false;
    };
    // The target at this size (made or resized when needed); false when it cannot be made.
    bool EnsureTarget(Target& target, glm::ivec2 size, const char* what);
    static void DeleteTarget(Target& target);
    // Lays the 3D target over the output, 1:1 texel to pixel at full size, filtered when scaled.
    void Compose(glm::ivec2 viewport, bool over);
    void BuildPresentProgram();
    void DrawScene(const DrawList& scene);
    void SetFogUniforms(GlProgram& program);

    GlFences fences_;
    FrameGate gate_{fences_};  // before the GL objects, so its fence goes last
    GlUploads uploads_;
    GlslDialect dialect_;
    std::unique_ptr<GlProgram> mesh_[8];  // by lit, textured, shadows
    std::unique_ptr<GlProgram> depth_, particle_, overlay_, plainOverlay_;
    uint64_t frame_ = 0;
    bool shadowsThisFrame_ = false;
    int64_t flushEvery_ = 0, sinceFlush_ = 0;  // triangles (see SetFlushEvery)
    uint32_t instanceBuffer_ = 0;
    uint32_t particleVao_ = 0, particleQuad_ = 0, particleBuffer_ = 0;
    uint32_t overlayVao_ = 0, overlayBuffer_ = 0;
    OverlayAtlas atlas_;
    uint32_t atlasTexture_ = 0, nearestSampler_ = 0, linearSampler_ = 0;
    uint32_t shadowFbo_ = 0, shadowMap_ = 0;
    int shadowResolution_ = 0;
    Target scene_, referenceTarget_, warmTarget_;
    bool outputHasDepth_ = true;  // the window's own buffer, as the platform made it
    bool plainQuadsApart_ = false;
    bool composeEdgesApart_ = false;
    uint32_t sceneTargetFbo_ = 0;  // where this frame's 3D part goes (0: the output)
    std::unique_ptr<GlProgram> present_;
    uint32_t presentVao_ = 0;
    uint32_t fragmentQuery_ = 0;
    bool countFragments_ = false, queried_ = false;
    std::unique_ptr<GlProgram> reference_;
    uint32_t referenceVao_ = 0, referenceBuffer_ = 0;
    size_t referenceVertices_ = 0;
    glm::mat4 referenceViewProjection_{1};
    glm::vec4 referenceClear_{0};
    RenderStats stats_;
    bool reportedError_ = false;
};

}  // namespace engine
