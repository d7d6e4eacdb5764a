/*
 * Owns a triangle mesh's vertices and indices and keeps its bounds and version in step with them.
 * Construction and SetGeometry both validate before computing bounds, so stored indices stay
 * within the vertices. Changes raise the version, which GlUploads compares to decide on a new
 * upload. Merge and Faceted build fresh arrays and pass them through the constructor, so their
 * results are checked in the same way.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/render/GpuTrash.h"

namespace engine {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices, std::string name)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), name_(std::move(name)) {
    Validate();
    ComputeBounds();
}

// A copy shares no GPU buffers: it uploads its own.
Mesh::Mesh(const Mesh& other)
    : vertices_(other.vertices_),
      indices_(other.indices_),
      name_(other.name_),
      min_(other.min_),
      max_(other.max_),
      radius_(other.radius_) {}

// Only queues the names, as no context may be current here; GpuTrash ignores them if the mesh was
// never uploaded or its context has ended.
Mesh::~Mesh() {
    GpuTrash::VertexArray(gpuEpoch, gpuVao);
    GpuTrash::Buffer(gpuEpoch, gpuVbo);
    GpuTrash::Buffer(gpuEpoch, gpuIbo);
}

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    // Swapped in first because Validate reads the members; the parameters then hold the old
    // geometry for the rollback.
    std::swap(vertices_, vertices);
    std::swap(indices_, indices);
    try {
        Validate();
    } catch (...) {
        std::swap(vertices_, vertices);  // keep the old geometry
        std::swap(indices_, indices);
        throw;
    }
    ComputeBounds();
    // Reached only on success, so a rejected change causes no upload.
    ++version_;
}

// Multiplies into the stored colours, so repeated tints accumulate: 0.5 twice leaves 0.25.
// Positions stay, so the bounds need no update.
void Mesh::Tint(const glm::vec4& colour) {
    for (auto& v : vertices_) v.colour *= colour;
    ++version_;
}

// An empty mesh passes, since zero indices make zero triangles.
void Mesh::Validate() const {
    const std::string who = "mesh '" + name_ + "': ";
    if (indices_.size() % 3 != 0)
        throw EngineError(who + std::to_string(indices_.size()) + " indices is not a whole number of triangles");
    for (uint32_t i : indices_)
        if (i >= vertices_.size())
            throw EngineError(who + "index " + std::to_string(i) + " is past its " + std::to_string(vertices_.size()) +
                              " vertices");
}

void Mesh::ComputeBounds() {
    if (vertices_.empty()) {
        min_ = max_ = glm::vec3(0);
        radius_ = 0;
        return;
    }
    min_ = max_ = vertices_[0].position;
    for (const auto& v : vertices_) {
        min_ = glm::min(min_, v.position);
        max_ = glm::max(max_, v.position);
    }
    const glm::vec3 c = boundsCentre();
    // Compares squared distances, so a single square root at the end is enough.
    float r2 = 0;
    for (const auto& v : vertices_) {
        const glm::vec3 d = v.position - c;
        r2 = std::max(r2, glm::dot(d, d));
    }
    radius_ = std::sqrt(r2);
}

std::shared_ptr<Mesh> Mesh::Merge(const std::vector<MeshPart>& parts, std::string name) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (size_t p = 0; p < parts.size(); ++p) {
        const MeshPart& part = parts[p];
        if (!part.mesh) throw EngineError("Mesh::Merge '" + name + "': part " + std::to_string(p) + " has no mesh");
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
        // turns (1, 1, 0) into (0.5, 1, 0) before it is normalised.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        // A mirroring transform turns the triangles inside out unless their winding flips too.
        const bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
        // Shifts the part's indices past the vertices already added: after a part with 4 vertices,
        // index 0 of the next becomes 4.
        const auto base = static_cast<uint32_t>(vertices.size());
        for (Vertex v : part.mesh->vertices()) {
            v.position = glm::vec3(part.transform * glm::vec4(v.position, 1));
            const glm::vec3 n = normalMatrix * v.normal;
            // A zero normal is kept as it is, because normalising it would divide by zero.
            v.normal = glm::length(n) > 0 ? glm::normalize(n) : v.normal;
            v.colour *= part.colour;
            vertices.push_back(v);
        }
        const auto& src = part.mesh->indices();
        for (size_t i = 0; i + 2 < src.size(); i += 3) {
            indices.push_back(base + src[i]);
            // Swapping the last two corners reverses the winding: 0, 1, 2 is written as 0, 2, 1.
            indices.push_back(base + src[mirrored ? i + 2 : i + 1]);
            indices.push_back(base + src[mirrored ? i + 1 : i + 2]);
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices), std::move(name));
}

// Gives each triangle three vertices of its own, so neighbours that shared a corner can have
// different normals: a cube of 8 vertices and 36 indices becomes 36 of both.
std::shared_ptr<Mesh> Mesh::Faceted(const Mesh& mesh) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(mesh.indices_.size());
    indices.reserve(mesh.indices_.size());
    for (size_t i = 0; i + 2 < mesh.indices_.size(); i += 3) {
        Vertex a = mesh.vertices_[mesh.indices_[i]];
        Vertex b = mesh.vertices_[mesh.indices_[i + 1]];
        Vertex c = mesh.vertices_[mesh.indices_[i + 2]];
        // The length of this product is twice the triangle's area, and its direction follows the
        // winding.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(n) <= 1e-12f) continue;  // a degenerate triangle has no face to show
        a.normal = b.normal = c.normal = glm::normalize(n);
        for (const Vertex& v : {a, b, c}) {
            // Taken before the push, so the index is the slot the vertex is about to fill.
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back(v);
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices), mesh.name_);
}

}  // namespace engine
