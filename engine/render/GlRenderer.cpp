#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>
#include <utility>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Errors.h"
#include "engine/core/FrameEvents.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"

// Desktop GL's pixel order, which a browser build's ES headers leave out; only desktop
// contexts upload with it.
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

namespace engine {
namespace {

constexpr int kShadowUnit = 1;

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

#ifdef __EMSCRIPTEN__
// A page's WebGL names only the browser ("WebKit WebGL"); the device that draws, a software
// rasteriser included, is named through the debug-info extension where the browser offers it.
EM_JS(void, tw_unmasked_gl_device, (char* out, int size), {
    var gl = GL.currentContext ? GL.currentContext.GLctx : null;
    var info = gl ? gl.getExtension("WEBGL_debug_renderer_info") : null;
    stringToUTF8(info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || "") : "", out, size);
});
#endif

// The device that draws, as the driver names it.
std::string DeviceName() {
#ifdef __EMSCRIPTEN__
    char name[256] = {};
    tw_unmasked_gl_device(name, sizeof name);
    if (name[0]) return name;
#endif
    const auto* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return device ? device : "?";
}

void UploadStream(GLenum target, GLuint buffer, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    // Orphaning first lets the driver hand out fresh storage instead of waiting on the last frame.
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Whether the frame of this number (from 1) reads the GL error flag. The flag keeps the first
// error until it is read, so reading it now and then still reports every fault, a few frames
// late. In a browser each read is a round trip to the GPU process that stalls the page, so a
// release build there reads it on frames 1, 2, 4, ... 128 and then on every 128th frame.
bool ReadsErrorFlag(uint64_t frame) {
#if defined(__EMSCRIPTEN__) && defined(NDEBUG)
    constexpr uint64_t kEvery = 128;
    return frame < kEvery ? (frame & (frame - 1)) == 0 : frame % kEvery == 0;
#else
    (void)frame;
    return true;
#endif
}

// How far in from each edge of the output a filtered, stretched 3D target is laid over apart
// (see GlRenderer::Compose): a pixel's filter reaches half a texel, ratio / 2 pixels, past its
// own, and llvmpipe fetches a rectangle's rows four pixels at a time, up to three past its end;
// one pixel more to spare.
glm::ivec2 EdgeBand(glm::ivec2 output, glm::ivec2 target) {
    const glm::vec2 ratio = glm::vec2(output) / glm::vec2(glm::max(target, glm::ivec2(1)));
    return glm::ivec2(glm::ceil(ratio * 0.5f)) + 4;
}

}  // namespace

uintptr_t GlFences::Insert() {
#ifdef __EMSCRIPTEN__
    // The browser paces frames itself and allows no blocking wait (WebGL's longest client wait
    // is zero): no fence, so the gate never waits.
    return 0;
#else
    return reinterpret_cast<uintptr_t>(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
#endif
}

void GlFences::Wait(uintptr_t fence) {
    // A second at a time, a few times over: a lost device must not hang the game.
    constexpr GLuint64 kSecond = 1'000'000'000;
    auto* sync = reinterpret_cast<GLsync>(fence);
    for (int i = 0; i < 5; ++i)
        if (glClientWaitSync(sync, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond) != GL_TIMEOUT_EXPIRED) return;
    Log::Warning("the previous frame did not finish within 5 s; drawing on");
}

void GlFences::Delete(uintptr_t fence) { glDeleteSync(reinterpret_cast<GLsync>(fence)); }

GlRenderer::GlRenderer() : dialect_(epoxy_is_desktop_gl() ? GlslDialect::Desktop330 : GlslDialect::Es300) {
    const GlslDialect dialect = dialect_;
    if (epoxy_gl_version() < (dialect == GlslDialect::Es300 ? 30 : 33))
        throw EngineError("the GL context is version " + std::to_string(epoxy_gl_version() / 10) + "." +
                          std::to_string(epoxy_gl_version() % 10) + "; the renderer needs 3.3 core or ES 3.0");
    // Every usable variant now: a broken shader shows at start, and no frame stalls on a first
    // use. Shadows start off on a software rasteriser, so their variants wait until asked for:
    // each compiled program costs that rasteriser megabytes.
    const bool shadowsLikely = !SoftwareRasteriser();
    for (const bool lit : {true, false})
        for (const bool textured : {true, false})
            for (const bool shadows : {true, false})
                if ((lit || !shadows) && (shadowsLikely || !shadows)) MeshProgram(DrawList{}, lit, textured, shadows);
    // The shadow pass's program likewise, where shadows can be on; the scaled pass's when first scaled.
    if (shadowsLikely)
        depth_ = std::make_unique<GlProgram>("depth", shaders::kDepthVertex, shaders::kDepthFragment, dialect);
    particle_ = std::make_unique<GlProgram>("particle", shaders::kParticleVertex, shaders::kParticleFragment, dialect);
    overlay_ = std::make_unique<GlProgram>("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, dialect,
                                           std::vector<std::string>{"TEXTURED"});
    plainOverlay_ = std::make_unique<GlProgram>("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, dialect);
    glGenVertexArrays(1, &presentVao_);
    // Measured on llvmpipe with two threads on two cores: every 3,000 triangles took a level's
    // frames at a quarter scale from 9.0 to 8.5 ms median and 14.5 to 11.7 ms at the 95th; with
    // the coarser looks' lighter frames (about 10,000 triangles), every 2,000 took another
    // 0.1 ms off the median and 0.1-0.2 ms off the 95th, at a quarter scale and at full size.
    if (SoftwareRasteriser() && dialect == GlslDialect::Desktop330) flushEvery_ = 2000;

    glGenBuffers(1, &instanceBuffer_);

    // Particles: one shared quad, one instance per particle.
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenBuffers(1, &particleQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    for (GLuint i = 0; i < 2; ++i) {
        glEnableVertexAttribArray(1 + i);
        glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), Offset(i * sizeof(glm::vec4)));
        glVertexAttribDivisor(1 + i, 1);
    }

    glGenVertexArrays(1, &overlayVao_);
    glBindVertexArray(overlayVao_);
    glGenBuffers(1, &overlayBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), Offset(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), Offset(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), Offset(offsetof(OverlayVertex, colour)));
    glBindVertexArray(0);

    EnsureShadowMap(1);  // a placeholder, so the shadow sampler always has a depth texture

    GLint depthType = GL_NONE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
    outputHasDepth_ = depthType != GL_NONE;
    plainQuadsApart_ = !outputHasDepth_ && dialect == GlslDialect::Desktop330 &&
                       DeviceName().find("llvmpipe") != std::string::npos;
    composeEdgesApart_ = plainQuadsApart_;
    // An output without depth has every 3D frame laid over it, so that program is built with
    // the others rather than in a level's first frames.
    if (!outputHasDepth_) BuildPresentProgram();

    overlay_->Use();
    glUniform1i(overlay_->Uniform("uTexture"), 0);
    glUseProgram(0);
}

GlRenderer::~GlRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    const GLuint buffers[] = {particleQuad_, particleBuffer_, overlayBuffer_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {particleVao_, overlayVao_, presentVao_, referenceVao_};
    glDeleteVertexArrays(4, arrays);
    glDeleteBuffers(1, &referenceBuffer_);
    glDeleteTextures(1, &atlasTexture_);
    const GLuint samplers[] = {nearestSampler_, linearSampler_};
    glDeleteSamplers(2, samplers);
    if (fragmentQuery_) glDeleteQueries(1, &fragmentQuery_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    DeleteTarget(scene_);
    DeleteTarget(referenceTarget_);
    DeleteTarget(warmTarget_);
}

void GlRenderer::DeleteTarget(Target& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.colour);
    glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

void GlRenderer::EnsureShadowMap(int resolution) {
    if (resolution == shadowResolution_) return;
    if (!shadowMap_) glGenTextures(1, &shadowMap_);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    shadowResolution_ = resolution;
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("the shadow map framebuffer is incomplete; shadows are off");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::EnsureTarget(Target& t, glm::ivec2 size, const char* what) {
    if (size == t.size) return true;
    if (t.size == glm::ivec2(-1)) return false;  // failed before: not retried every frame
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.colour);
        glGenRenderbuffers(1, &t.depth);
    }
    t.size = size;
    glBindTexture(GL_TEXTURE_2D, t.colour);
    if (dialect_ == GlslDialect::Desktop330) {
        // Stored as BGRA, the only order a software rasteriser's fast path for screen-aligned
        // quads reads (it copies or stretches the target over the output there).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.nearest = false;
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (complete) return true;
    Log::Error(std::string("the ") + what + " target is incomplete; drawing straight into the output");
    t.size = glm::ivec2(-1);
    return false;
}

GlProgram& GlRenderer::MeshProgram(const DrawList& scene, bool lit, bool textured, bool shadows) {
    auto& slot = mesh_[(lit ? 4 : 0) + (textured ? 2 : 0) + (shadows ? 1 : 0)];
    if (!slot) {
        std::vector<std::string> defines;
        if (lit) defines.push_back("LIT");
        if (textured) defines.push_back("TEXTURED");
        if (shadows) defines.push_back("SHADOWS");
        slot = std::make_unique<GlProgram>("mesh", shaders::kLitVertex, shaders::kLitFragment, dialect_, defines);
        slot->Use();
        glUniform1i(slot->Uniform("uTexture"), 0);
        glUniform1i(slot->Uniform("uShadowMap"), kShadowUnit);
    }
    GlProgram& p = *slot;
    p.Use();
    if (p.frame != frame_) {  // the uniforms all mesh draws of a frame share
        p.frame = frame_;
        const RenderSettings& s = RenderSettings::Current();
        glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, &scene.viewProjection[0][0]);
        glUniform3fv(p.Uniform("uCameraPosition"), 1, &scene.cameraPosition[0]);
        glUniform3fv(p.Uniform("uCameraForward"), 1, &scene.cameraForward[0]);
        glUniform3fv(p.Uniform("uLightDirection"), 1, &scene.lightDirection[0]);
        glUniform3fv(p.Uniform("uLightColour"), 1, &scene.lightColour[0]);
        glUniform3fv(p.Uniform("uAmbient"), 1, &s.ambientLight[0]);
        glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, &scene.shadowMatrix[0][0]);
        // About one and a half shadow texels, in metres, off the surface.
        const float texel = 2 * s.shadowDistance / static_cast<float>(std::max(1, shadowResolution_));
        glUniform1f(p.Uniform("uShadowNormalBias"), texel * 1.5f);
        glUniform1f(p.Uniform("uShadowStrength"), std::clamp(s.shadowStrength, 0.0f, 1.0f));
        SetFogUniforms(p);
    }
    return p;
}

void GlRenderer::DrawInstanced(const MeshBatch& b) {
    glBindVertexArray(uploads_.Get(*b.mesh));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = static_cast<size_t>(b.first) * sizeof(MeshInstance);
    for (GLuint i = 0; i < kMeshInstanceVec4s; ++i)
        glVertexAttribPointer(kMeshInstanceLocation + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              Offset(base + i * sizeof(glm::vec4)));
    // The scene is left-handed, so front faces wind clockwise on screen; mirrored objects flip.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.mesh->indices().size()), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    stats_.drawCalls++;
    stats_.triangles += static_cast<int64_t>(b.mesh->TriangleCount()) * b.count;
}

void GlRenderer::DrawMeshes(const DrawList& scene, const std::vector<MeshBatch>& batches) {
    const Texture* bound = nullptr;
    for (const MeshBatch& b : batches) {
        const bool lit = b.shading == Material::Shading::Lit;
        MeshProgram(scene, lit, b.texture != nullptr, lit && b.receivesShadows && shadowsThisFrame_);
        if (b.texture && b.texture != bound) {
            bound = b.texture;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, uploads_.Get(*b.texture));
        }
        DrawInstanced(b);
        sinceFlush_ += static_cast<int64_t>(b.mesh->TriangleCount()) * b.count;
        if (flushEvery_ > 0 && sinceFlush_ >= flushEvery_) {
            glFlush();
            sinceFlush_ = 0;
            stats_.passFlushes++;
        }
    }
}

void GlRenderer::ShadowPass(const DrawList& scene) {
    const RenderSettings& settings = RenderSettings::Current();
    EnsureShadowMap(std::clamp(settings.shadowResolution, 256, 4096));
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowResolution_, shadowResolution_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    if (!depth_)
        depth_ = std::make_unique<GlProgram>("depth", shaders::kDepthVertex, shaders::kDepthFragment, dialect_);
    depth_->Use();
    glUniformMatrix4fv(depth_->Uniform("uViewProjection"), 1, GL_FALSE, &scene.shadowViewProjection[0][0]);
    for (const MeshBatch& b : scene.shadowCasters) DrawInstanced(b);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTargetFbo_);
    for (const auto& b : scene.shadowCasters) stats_.shadowCasters += static_cast<int>(b.count);
}

void GlRenderer::SetFogUniforms(GlProgram& program) {
    const RenderSettings& s = RenderSettings::Current();
    const float span = std::max(1e-3f, s.fogEndDistance - s.fogStartDistance);
    glUniform3f(program.Uniform("uFog"), s.fogStartDistance, 1.0f / span, s.fog ? 1.0f : 0.0f);
    glUniform3fv(program.Uniform("uFogColour"), 1, &s.fogColor[0]);
}

void GlRenderer::DrawParticles(const DrawList& scene) {
    if (scene.particles.empty()) return;
    particle_->Use();
    glUniformMatrix4fv(particle_->Uniform("uViewProjection"), 1, GL_FALSE, &scene.viewProjection[0][0]);
    glUniform3fv(particle_->Uniform("uCameraPosition"), 1, &scene.cameraPosition[0]);
    glUniform3fv(particle_->Uniform("uCameraForward"), 1, &scene.cameraForward[0]);
    glUniform3fv(particle_->Uniform("uCameraRight"), 1, &scene.cameraRight[0]);
    glUniform3fv(particle_->Uniform("uCameraUp"), 1, &scene.cameraUp[0]);
    SetFogUniforms(*particle_);
    glBindVertexArray(particleVao_);
    UploadStream(GL_ARRAY_BUFFER, particleBuffer_, scene.particles.data(),
                 scene.particles.size() * sizeof(ParticleInstance));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(scene.particles.size()));
    stats_.drawCalls++;
    stats_.particles = static_cast<int>(scene.particles.size());
    FrameEvents::Note(FrameEvent::Particles, std::ssize(scene.particles));
}

void GlRenderer::SyncAtlas() {
    std::vector<OverlayAtlas::Upload> uploads = atlas_.TakeUploads();
    if (uploads.empty()) return;
    PhaseTimer timer(FrameSpan::AtlasUpload);
    glActiveTexture(GL_TEXTURE0);
    if (!atlasTexture_) {
        glGenTextures(1, &atlasTexture_);
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        // Stored as BGRA where the context allows it: a software rasteriser's fast path for
        // screen-aligned quads samples no other order, and the UI is such quads.
        if (dialect_ == GlslDialect::Desktop330)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlas_.size(), atlas_.size(), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                         nullptr);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas_.size(), atlas_.size(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        // No mipmaps: pictures shrunk far enough to need them are drawn from their own textures.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glGenSamplers(1, &nearestSampler_);
        glGenSamplers(1, &linearSampler_);
        for (const GLuint s : {nearestSampler_, linearSampler_}) {
            const GLint filter = s == nearestSampler_ ? GL_NEAREST : GL_LINEAR;
            glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
            glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
    }
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    FrameEvents::Note(FrameEvent::AtlasUploads, std::ssize(uploads));
    const bool bgra = dialect_ == GlslDialect::Desktop330;
    for (OverlayAtlas::Upload& u : uploads) {
        FrameEvents::Note(FrameEvent::AtlasTexels, static_cast<int64_t>(u.size.x) * u.size.y);
        // Handed over in the order it is stored, so the driver copies rather than converts.
        if (bgra)
            for (size_t i = 0; i + 3 < u.rgba.size(); i += 4) std::swap(u.rgba[i], u.rgba[i + 2]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, u.at.x, u.at.y, u.size.x, u.size.y, bgra ? GL_BGRA : GL_RGBA,
                        GL_UNSIGNED_BYTE, u.rgba.data());
    }
}

void GlRenderer::DrawOverlay(const OverlayBatch& batch, glm::ivec2 viewport) {
    if (batch.draws().empty()) return;
    for (GlProgram* p : {overlay_.get(), plainOverlay_.get()}) {
        p->Use();
        glUniform2f(p->Uniform("uScreenSize"), static_cast<float>(viewport.x), static_cast<float>(viewport.y));
    }
    glBindVertexArray(overlayVao_);
    UploadStream(GL_ARRAY_BUFFER, overlayBuffer_, batch.vertices().data(),
                 batch.vertices().size() * sizeof(OverlayVertex));
    glActiveTexture(GL_TEXTURE0);
    const GlProgram* current = plainOverlay_.get();
    for (const OverlayDraw& d : batch.draws()) {
        GlProgram* wanted = d.texture || d.atlas ? overlay_.get() : plainOverlay_.get();
        if (wanted != current) {
            wanted->Use();
            current = wanted;
        }
        if (d.atlas) {
            glBindTexture(GL_TEXTURE_2D, atlasTexture_);
            glBindSampler(0, d.nearest ? nearestSampler_ : linearSampler_);
        } else if (d.texture) {
            glBindSampler(0, 0);  // the texture's own filtering and mipmaps
            glBindTexture(GL_TEXTURE_2D, uploads_.Get(*d.texture));
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
        stats_.drawCalls++;
        stats_.overlayDraws++;
    }
    glBindSampler(0, 0);
    stats_.overlayQuads += static_cast<int>(batch.QuadCount());
}

void GlRenderer::DrawFrame(const DrawList& scene, const OverlayBatch& behind, const OverlayBatch& onTop,
                           glm::ivec2 viewport, float scale) {
    gate_.BeforeFrame();
    stats_ = {};
    ++frame_;
    uploads_.DeleteTrash();
    UploadStream(GL_ARRAY_BUFFER, instanceBuffer_, scene.instances.data(),
                 scene.instances.size() * sizeof(MeshInstance));
    SyncAtlas();

    // The 3D part goes into its own target when it is scaled down or the output has no depth
    // buffer, and is laid over the output as one quad; at full size over an output with depth it
    // is drawn there directly, which saves that copy. On a software rasteriser an output without
    // depth lets the quad and the UI's plain quads take the fast path for screen-aligned rectangles.
    const glm::ivec2 sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(viewport) * std::clamp(scale, 0.0f, 1.0f))),
                                          glm::ivec2(1));
    const bool direct = outputHasDepth_ && sceneSize == viewport;
    const bool offTarget = scene.hasCamera && !direct && EnsureTarget(scene_, sceneSize, "3D pass");
    sceneTargetFbo_ = offTarget ? scene_.fbo : 0;
    stats_.sceneSize = offTarget ? sceneSize : viewport;
    stats_.composed = offTarget;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    shadowsThisFrame_ = scene.shadows && !scene.shadowCasters.empty();
    if (shadowsThisFrame_) ShadowPass(scene);

    auto clearOutput = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, viewport.x, viewport.y);
        glClearColor(scene.clearColour.r, scene.clearColour.g, scene.clearColour.b, scene.clearColour.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | (outputHasDepth_ ? GL_DEPTH_BUFFER_BIT : 0));
    };
    // Overlays: blended, no depth; the behind layer is then covered by the scene.
    auto overlay = [&](const OverlayBatch& batch) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawOverlay(batch, viewport);
    };

    const bool counting = countFragments_ && dialect_ == GlslDialect::Desktop330 && scene.hasCamera;
    if (counting) {
        if (!fragmentQuery_) glGenQueries(1, &fragmentQuery_);
        glBeginQuery(GL_SAMPLES_PASSED, fragmentQuery_);
    }
    queried_ = counting;
    if (offTarget) {
        // The 3D pass first, so that all the output's drawing is one batch for a software
        // rasteriser, which starts a batch whenever the target changes. Over a behind layer the
        // target starts clear, and what the scene covers comes out premultiplied by its
        // coverage, ready to lay over the output.
        const bool over = !behind.draws().empty();
        glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
        glViewport(0, 0, sceneSize.x, sceneSize.y);
        const glm::vec4 clear = over ? glm::vec4(0) : scene.clearColour;
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawScene(scene);
        if (counting) glEndQuery(GL_SAMPLES_PASSED);
        // Laid over opaque, the 3D pass sets every pixel of the output: clearing it first would
        // only add a full-screen fill.
        if (over) {
            clearOutput();
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, viewport.x, viewport.y);
        }
        overlay(behind);
        Compose(viewport, over);
    } else {
        clearOutput();
        overlay(behind);
        if (scene.hasCamera) {
            DrawScene(scene);
            if (counting) glEndQuery(GL_SAMPLES_PASSED);
        }
    }

    overlay(onTop);
    glBindVertexArray(0);
    glUseProgram(0);
    if (!reportedError_ && ReadsErrorFlag(frame_))
        if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
            reportedError_ = true;  // once: a broken state would otherwise flood the log every frame
            Log::Error("GL error " + std::to_string(e) + " while drawing a frame");
        }
    gate_.AfterFrame();
}

void GlRenderer::DrawScene(const DrawList& scene) {
    sinceFlush_ = 0;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    DrawMeshes(scene, scene.opaque);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawMeshes(scene, scene.transparent);
    glDisable(GL_CULL_FACE);
    DrawParticles(scene);
    glDepthMask(GL_TRUE);
    for (const auto* v : {&scene.opaque, &scene.transparent})
        for (const auto& b : *v) stats_.meshInstances += static_cast<int>(b.count);
    stats_.culled = scene.culled;
}

int GlRenderer::WarmUp(const DrawList& states, glm::ivec2 viewport) {
    stats_ = {};
    ++frame_;  // the programs take the warm-up list's uniforms, then the next frame's
    UploadStream(GL_ARRAY_BUFFER, instanceBuffer_, states.instances.data(),
                 states.instances.size() * sizeof(MeshInstance));
    shadowsThisFrame_ = false;
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    const glm::ivec2 tiny(4);
    const bool target = EnsureTarget(warmTarget_, tiny, "warm-up");
    for (const bool intoTarget : {true, false}) {
        if (intoTarget ? !target : !outputHasDepth_) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, intoTarget ? warmTarget_.fbo : 0);
        glViewport(0, 0, intoTarget ? tiny.x : 1, intoTarget ? tiny.y : 1);
        DrawScene(states);
    }
    if (target) {
        // The real pass's target at this viewport's size (made now, not in the first frame),
        // laid over the output opaque and over a behind layer.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 1, 1);
        const glm::ivec2 size = glm::max(viewport, glm::ivec2(1));
        if (!outputHasDepth_ && EnsureTarget(scene_, size, "3D pass"))
            for (const bool over : {false, true}) Compose(size, over);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport.x, viewport.y);
    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    const int draws = stats_.drawCalls;
    stats_ = {};
    return draws;
}

void GlRenderer::BuildPresentProgram() {
    present_ = std::make_unique<GlProgram>("present", shaders::kPresentVertex, shaders::kPresentFragment, dialect_);
    present_->Use();
    glUniform1i(present_->Uniform("uTexture"), 0);
}

void GlRenderer::Compose(glm::ivec2 viewport, bool over) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (over) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (!present_) BuildPresentProgram();
    present_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.colour);
    // At full size each texel lands on its pixel: sampled nearest, the quad is a plain copy.
    const bool nearest = scene_.size == viewport;
    if (nearest != scene_.nearest) {
        scene_.nearest = nearest;
        const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    glBindVertexArray(presentVao_);
    // llvmpipe's fast path filters a stretched quad tile by tile, and every pixel of a tile whose
    // filter reaches past the target's edge takes a far slower clamped fetch: at a quarter scale
    // a quarter of the screen's tiles. Drawn as the inner part and four thin bands along the
    // edges, only the bands' pixels clamp. Each part is the same quad under a scissor, so every
    // pixel samples where it did; only the clamped fetch's rounding, a level at most, is gone
    // from the edge tiles' inner pixels.
    const glm::ivec2 band = EdgeBand(viewport, scene_.size);
    if (nearest || !composeEdgesApart_ || glm::any(glm::lessThanEqual(viewport, band * 2))) {
        glDrawArrays(GL_TRIANGLES, 0, 6);
        stats_.drawCalls++;
        return;
    }
    const glm::ivec2 inner = viewport - band * 2;
    const glm::ivec4 parts[] = {{band, inner},
                                {0, 0, viewport.x, band.y},
                                {0, viewport.y - band.y, viewport.x, band.y},
                                {0, band.y, band.x, inner.y},
                                {viewport.x - band.x, band.y, band.x, inner.y}};
    glEnable(GL_SCISSOR_TEST);
    for (const glm::ivec4& p : parts) {
        glScissor(p.x, p.y, p.z, p.w);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        stats_.drawCalls++;
    }
    glDisable(GL_SCISSOR_TEST);
}

int64_t GlRenderer::FragmentsOfLastFrame() {
    if (!queried_) return -1;
    GLuint64 samples = 0;
    glGetQueryObjectui64v(fragmentQuery_, GL_QUERY_RESULT, &samples);
    return static_cast<int64_t>(samples);
}

void GlRenderer::PrepareReference(const DrawList& scene) {
    std::vector<glm::vec3> positions;
    for (const auto* batches : {&scene.opaque, &scene.transparent})
        for (const MeshBatch& b : *batches)
            for (uint32_t i = b.first; i < b.first + b.count; ++i) {
                const MeshInstance& m = scene.instances[i];
                const std::vector<Vertex>& v = b.mesh->vertices();
                const std::vector<uint32_t>& idx = b.mesh->indices();
                for (size_t t = 0; t + 2 < idx.size(); t += 3)
                    for (const size_t corner : {t, b.mirrored ? t + 2 : t + 1, b.mirrored ? t + 1 : t + 2}) {
                        // Mirrored objects' corners are swapped, so every triangle winds the same way.
                        const glm::vec4 p(v[idx[corner]].position, 1);
                        positions.emplace_back(glm::dot(m.rows[0], p), glm::dot(m.rows[1], p), glm::dot(m.rows[2], p));
                    }
            }
    if (!reference_) {
        reference_ = std::make_unique<GlProgram>("reference", shaders::kReferenceVertex, shaders::kReferenceFragment,
                                                 dialect_);
        glGenVertexArrays(1, &referenceVao_);
        glGenBuffers(1, &referenceBuffer_);
        glBindVertexArray(referenceVao_);
        glBindBuffer(GL_ARRAY_BUFFER, referenceBuffer_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), Offset(0));
        glBindVertexArray(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, referenceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positions.size() * sizeof(glm::vec3)), positions.data(),
                 GL_STATIC_DRAW);
    referenceVertices_ = positions.size();
    referenceViewProjection_ = scene.viewProjection;
    referenceClear_ = scene.clearColour;
}

void GlRenderer::DrawReference(glm::ivec2 viewport) {
    if (!reference_) return;
    gate_.BeforeFrame();
    // Where the output has no depth buffer, into a full-size target with one, not laid over the
    // output: still the least the rasteriser can do for these triangles.
    const bool target = !outputHasDepth_ && EnsureTarget(referenceTarget_, viewport, "reference pass");
    glBindFramebuffer(GL_FRAMEBUFFER, target ? referenceTarget_.fbo : 0);
    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(referenceClear_.r, referenceClear_.g, referenceClear_.b, referenceClear_.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    const bool counting = countFragments_ && dialect_ == GlslDialect::Desktop330;
    if (counting) {
        if (!fragmentQuery_) glGenQueries(1, &fragmentQuery_);
        glBeginQuery(GL_SAMPLES_PASSED, fragmentQuery_);
    }
    queried_ = counting;
    reference_->Use();
    glUniformMatrix4fv(reference_->Uniform("uViewProjection"), 1, GL_FALSE, &referenceViewProjection_[0][0]);
    glBindVertexArray(referenceVao_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(referenceVertices_));
    if (counting) glEndQuery(GL_SAMPLES_PASSED);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gate_.AfterFrame();
}

std::shared_ptr<Texture> GlRenderer::ReadPixels(glm::ivec2 size) const {
    std::vector<uint8_t> rgba(static_cast<size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom to top; pictures run top to bottom.
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> flipped(rgba.size());
    for (int y = 0; y < size.y; ++y)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * row));
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // the window shows no alpha
    return std::make_shared<Texture>(size.x, size.y, std::move(flipped), "Frame");
}

void GlRenderer::Finish() const { glFinish(); }

bool GlRenderer::SoftwareRasteriser() const {
    const std::string name = DeviceName();
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

std::string GlRenderer::Describe() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(version ? version : "?") + " on " + DeviceName();
}

}  // namespace engine
