#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One corner of a triangle: position, unit normal, texture coordinate and colour.
struct Vertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0};
    glm::vec4 colour{1};
};

class Mesh;

// One piece of a merged model: a mesh placed by a local transform and tinted by a colour.
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 transform{1};
    glm::vec4 colour{1};
};

// Triangles kept on the CPU; the renderer uploads them when first drawn and again when the
// version changes. Front faces wind so that cross(b - a, c - a) points along the outside normal.
class Mesh {
public:
    // Throws EngineError when an index is out of range or the indices are not whole triangles.
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::string name = {});
    ~Mesh();
    // A copy shares no GPU buffers.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    // A box centred on the origin.
    static std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3(1));
    // A flat ground piece in the XZ plane facing +Y, centred, cut into subdivisions² quads.
    static std::shared_ptr<Mesh> Plane(glm::vec2 size = glm::vec2(10), int subdivisions = 1);
    // An upright cylinder centred on the origin, with caps.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 16);
    // An upright cone centred on the origin: base at -height/2, tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 16);
    // A UV sphere centred on the origin.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
    // An upright capsule centred on the origin; height includes both half-spheres.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 16, int rings = 4);
    // One mesh from several placed, tinted parts (vehicles, animals, trees, buildings).
    static std::shared_ptr<Mesh> Merge(const std::vector<MeshPart>& parts, std::string name = "Merged");
    // A copy with one normal per triangle, for the faceted low-poly look.
    static std::shared_ptr<Mesh> Faceted(const Mesh& mesh);

    // The shape or model it is, for messages.
    const std::string& name() const { return name_; }
    // Corners, and three indices into them per triangle.
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t TriangleCount() const { return indices_.size() / 3; }
    // Replaces the geometry (throws EngineError when an index is out of range) and bumps the version.
    void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    // Multiplies every vertex colour by a tint.
    void Tint(const glm::vec4& colour);
    // Changes with the geometry, so the renderer knows to upload again.
    uint64_t version() const { return version_; }

    // Axis-aligned bounds in mesh space.
    const glm::vec3& boundsMin() const { return min_; }
    const glm::vec3& boundsMax() const { return max_; }
    glm::vec3 boundsCentre() const { return (min_ + max_) * 0.5f; }
    // Radius of the sphere around boundsCentre() that holds every vertex.
    float boundsRadius() const { return radius_; }

    // The renderer's GPU buffers for this mesh, 0 until uploaded (a cache, so drawing a const mesh may fill it).
    mutable uint32_t gpuVao = 0;
    mutable uint32_t gpuVbo = 0;
    mutable uint32_t gpuIbo = 0;
    mutable uint64_t gpuVersion = 0;
    mutable uint32_t gpuEpoch = 0;  // which GL context the buffers belong to

private:
    void Validate() const;
    void ComputeBounds();
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::string name_;
    glm::vec3 min_{0};
    glm::vec3 max_{0};
    float radius_ = 0;
    uint64_t version_ = 1;
};

}  // namespace engine
