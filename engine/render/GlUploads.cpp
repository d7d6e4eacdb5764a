/*
 * Uploads textures and meshes to GL on demand and keeps the resulting names on the objects
 * themselves, tagged with the epoch of the context that made them. Each Get first forgets names
 * from another epoch, returns the stored name if its version still matches, and otherwise uploads
 * and records the new version. The epoch comes from GpuTrash, which also queues the names of
 * destroyed owners until DeleteTrash passes them to GL. Uploading and deleting need that context
 * current.
 */
#include "engine/render/GlUploads.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/core/FrameEvents.h"
#include "engine/render/GpuTrash.h"

namespace engine {
namespace {
const void* BufferOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

GlUploads::GlUploads() : epoch_(GpuTrash::BeginEpoch()) {}

GlUploads::~GlUploads() {
    // Must come before EndEpoch, which empties the queue without deleting anything in GL.
    DeleteTrash();
    GpuTrash::EndEpoch();  // what is still uploaded goes with the context
}

void GlUploads::DeleteTrash() {
    GpuTrash::Names n = GpuTrash::Take();
    if (!n.textures.empty()) glDeleteTextures(static_cast<GLsizei>(n.textures.size()), n.textures.data());
    if (!n.buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(n.buffers.size()), n.buffers.data());
    if (!n.vertexArrays.empty())
        glDeleteVertexArrays(static_cast<GLsizei>(n.vertexArrays.size()), n.vertexArrays.data());
}

uint32_t GlUploads::Get(Texture& t) {
    // The old number is forgotten, not deleted: in this context it may belong to another object.
    if (t.gpuEpoch != epoch_) t.gpuId = 0, t.gpuVersion = 0;  // made by a context that is gone
    if (t.gpuId && t.gpuVersion == t.version()) return t.gpuId;
    // A changed texture keeps its name and only has its storage replaced below.
    if (!t.gpuId) glGenTextures(1, &t.gpuId);
    FrameEvents::Note(FrameEvent::TextureUploads);
    t.gpuEpoch = epoch_;
    t.gpuVersion = t.version();
    glBindTexture(GL_TEXTURE_2D, t.gpuId);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
    // Wrap and filter are applied only during an upload, so the early return above skips them.
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.linearFilter) {
        glGenerateMipmap(GL_TEXTURE_2D);  // ground seen at a low angle stays calm
        // One mip level per pixel: trilinear costs software GL a fifth of a full-screen ground's time.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // No mipmaps are made on this path, and GL's default minifying filter would need them for
        // the texture to be complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return t.gpuId;
}

uint32_t GlUploads::Get(const Mesh& m) {
    if (m.gpuEpoch != epoch_) m.gpuVao = m.gpuVbo = m.gpuIbo = 0, m.gpuVersion = 0;
    if (m.gpuVao && m.gpuVersion == m.version()) return m.gpuVao;
    if (!m.gpuVao) {
        glGenVertexArrays(1, &m.gpuVao);
        glGenBuffers(1, &m.gpuVbo);
        glGenBuffers(1, &m.gpuIbo);
        // The vertex array records the attribute pointers together with the buffer bound when each
        // was set, so both must be bound before the loop.
        glBindVertexArray(m.gpuVao);
        glBindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
        const struct {
            GLint size;
            size_t offset;
        } attributes[] = {{3, offsetof(Vertex, position)},
                          {3, offsetof(Vertex, normal)},
                          {2, offsetof(Vertex, uv)},
                          {4, offsetof(Vertex, colour)}};
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  BufferOffset(attributes[i].offset));
        }
        // Instance attributes are pointed into the shared instance buffer at each draw.
        for (GLuint i = 0; i < kMeshInstanceVec4s; ++i) {
            glEnableVertexAttribArray(kMeshInstanceLocation + i);
            glVertexAttribDivisor(kMeshInstanceLocation + i, 1);
        }
        // This binding is stored in the vertex array, so binding the array again is enough for the
        // index upload below to reach the right buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.gpuIbo);
    } else {
        glBindVertexArray(m.gpuVao);
    }
    FrameEvents::Note(FrameEvent::MeshUploads);
    m.gpuEpoch = epoch_;
    m.gpuVersion = m.version();
    // Unlike the index buffer, the array buffer binding is not part of the vertex array, so the
    // re-upload path has to bind it here.
    glBindBuffer(GL_ARRAY_BUFFER, m.gpuVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(Vertex)), m.vertices().data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * sizeof(uint32_t)),
                 m.indices().data(), GL_STATIC_DRAW);
    // The vertex array is left bound after an upload but not after the early return, so callers
    // have to bind it themselves.
    return m.gpuVao;
}

}  // namespace engine
