#pragma once
#include <cstdint>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

// The mesh shader's vertex layout: attributes 0-3 come from the mesh (position, normal, uv,
// colour), then this many vec4s per instance from the renderer's instance buffer.
constexpr uint32_t kMeshInstanceLocation = 4;
constexpr uint32_t kMeshInstanceVec4s = 5;  // world matrix rows (3), colour, uv transform

// The GPU copies of meshes and textures for one GL context: uploaded when first drawn and again
// when their version changes; names of dead owners are deleted at the next frame.
class GlUploads {
public:
    GlUploads();
    ~GlUploads();
    GlUploads(const GlUploads&) = delete;
    GlUploads& operator=(const GlUploads&) = delete;

    // The texture's GL name, uploading first if needed.
    uint32_t Get(Texture& texture);
    // The mesh's vertex array, uploading first if needed; its instance attributes still need pointing.
    uint32_t Get(const Mesh& mesh);
    // Deletes what dead textures and meshes left behind.
    void DeleteTrash();

private:
    uint32_t epoch_;
};

}  // namespace engine
