#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;
class MeshRenderer;
struct DrawItem;

// Per-object data of an instanced draw, laid out as the lit shader's instance attributes. Kept
// small: software GL fetches every attribute of every vertex of every instance.
struct MeshInstance {
    glm::vec4 rows[3];  // the top three rows of the object's world matrix
    glm::vec4 colour;
    glm::vec4 uvTransform;  // scale xy, offset zw
};

// A run of instances drawn in one call: same mesh, texture and way of shading.
struct MeshBatch {
    const Mesh* mesh;
    Texture* texture;  // null: plain white
    Material::Shading shading;
    bool mirrored;  // negative scale: the winding flips
    bool receivesShadows;
    uint32_t first;
    uint32_t count;
};

// One camera-facing particle.
struct ParticleInstance {
    glm::vec4 positionSize;  // world position, size
    glm::vec4 colour;
};

// What the 3D part of a frame draws, gathered from the enabled components without any GL:
// visible objects grouped into instanced batches, shadow casters, particles back to front.
class DrawList {
public:
    // Gathers for the camera at the aspect, for a 3D pass `rows` pixels high; with no camera the
    // list only clears to black. Shadows are drawn when the render settings ask for them and the
    // device allows them; renderers' coarser looks are drawn by the objects' size in that pass
    // (see MeshDetail) unless `coarserLooks` is off.
    void Build(const Camera* camera, float aspect, float rows, bool allowShadows = true, bool coarserLooks = true);
    // One batch of one instance for each drawing state these renderers can need (way of
    // shading, blending, and the sampling of their texture: wrap, filter, power-of-two sides),
    // and one particle when `particles`; drawn once, it has a software rasteriser build the
    // shader variants of those states while a scene loads instead of in its first use.
    void BuildWarmUp(const std::vector<const MeshRenderer*>& renderers, bool particles);

    bool hasCamera = false;
    glm::vec4 clearColour{0, 0, 0, 1};
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::mat4 viewProjection{1};
    glm::vec3 cameraPosition{0};
    glm::vec3 cameraForward{0, 0, 1};
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};

    bool hasLight = false;
    glm::vec3 lightDirection{0, -1, 0};  // the way light travels
    glm::vec3 lightColour{0};            // colour × intensity
    bool shadows = false;
    glm::mat4 shadowViewProjection{1};  // world to the shadow map's clip space (the depth pass)
    glm::mat4 shadowMatrix{1};          // world to shadow map texture coordinates and depth (0..1)

    std::vector<MeshInstance> instances;
    std::vector<MeshBatch> opaque;       // near to far in bands, grouped by state within a band
    std::vector<MeshBatch> transparent;  // far to near
    std::vector<MeshBatch> shadowCasters;
    std::vector<ParticleInstance> particles;  // far to near

    // Renderers considered and those left out by the view's bounds.
    int considered = 0;
    int culled = 0;

private:
    void Clear();
    void BuildShadow(const Camera& camera, float aspect, const std::vector<DrawItem>& items);
    std::unordered_map<const void*, uint32_t> order_;  // textures and meshes in the order first met
};

// The planes bounding what a view-projection matrix sees, for culling by bounding spheres.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    bool Intersects(const glm::vec3& centre, float radius) const;

private:
    glm::vec4 planes_[6];
};

// A view matrix looking from a point along a direction: +X right, +Y up, +Z forward.
glm::mat4 LookAlong(const glm::vec3& eye, const glm::vec3& forward, const glm::vec3& up);

}  // namespace engine
