// The mesh shapes made in code.
#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/core/Errors.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

constexpr float kTwoPi = glm::two_pi<float>();
constexpr float kPi = glm::pi<float>();

// Collects vertices and triangles; each triangle is wound to face along its vertex normals,
// which is outward for every shape here.
struct Builder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // Normalises the normal, so callers may pass any length but zero, and returns the new vertex's
    // index for use in Triangle or Quad.
    uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        vertices.push_back(Vertex{position, glm::normalize(normal), uv, glm::vec4(1)});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Takes the corners in either turn: the cross product gives the facing, and b and c are
    // swapped when it opposes the sum of the three vertex normals.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3& pa = vertices[a].position;
        const glm::vec3 n = glm::cross(vertices[b].position - pa, vertices[c].position - pa);
        // dot(n, n) is the squared length of the cross product, which is twice the area, so any
        // triangle under about 5e-8 square units is dropped too.
        if (glm::dot(n, n) <= 1e-14f) return;  // pole rows collapse to a point
        const glm::vec3 outward = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        if (glm::dot(n, outward) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners must follow one another round the edge, since the split runs from a to c. Where one
    // side has collapsed to a point, one of the two triangles still remains.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat disc facing up or down.
    void Cap(float radius, float y, int segments, bool up) {
        // The cap adds its own rim vertices instead of reusing the side's, because its normals
        // point straight up or down and the edge must stay sharp.
        const glm::vec3 n(0, up ? 1 : -1, 0);
        const uint32_t centre = Add({0, y, 0}, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = kTwoPi * i / segments;
            Add({radius * std::cos(a), y, radius * std::sin(a)}, n,
                {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
        }
        for (int i = 0; i < segments; ++i) Triangle(centre, first + i, first + i + 1);
    }
    // Moves the arrays out, so a Builder makes one mesh; the Mesh constructor then checks the
    // indices.
    std::shared_ptr<Mesh> Make(std::string name) {
        return std::make_shared<Mesh>(std::move(vertices), std::move(indices), std::move(name));
    }
};

void Require(bool ok, const char* shape, const char* what) {
    if (!ok) throw EngineError(std::string("Mesh::") + shape + ": " + what);
}

// Rows of latitude (polar angle from +Y, vertical offset) joined into a closed surface of revolution.
struct Row {
    float phi;
    float offset;
};
// Rows must run from top to bottom, as neighbouring rows are joined into a strip of quads. The
// surface is closed only when the first and last rows sit at the poles.
void Revolve(Builder& b, float radius, const std::vector<Row>& rows, int segments, float totalHeight) {
    const auto stride = static_cast<uint32_t>(segments + 1);
    const uint32_t first = static_cast<uint32_t>(b.vertices.size());
    for (const Row& row : rows)
        for (int s = 0; s <= segments; ++s) {
            // The last column repeats the first one's position with u = 1 instead of 0; sharing
            // the vertices would squeeze the whole texture backwards into the final strip.
            const float theta = kTwoPi * s / segments;
            const glm::vec3 n(std::sin(row.phi) * std::cos(theta), std::cos(row.phi),
                              std::sin(row.phi) * std::sin(theta));
            const glm::vec3 p = radius * n + glm::vec3(0, row.offset, 0);
            // Texture v runs from 0 at the top (p.y = totalHeight / 2) to 1 at the bottom.
            b.Add(p, n, {static_cast<float>(s) / segments, 0.5f - p.y / totalHeight});
        }
    for (uint32_t r = 0; r + 1 < rows.size(); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // With 16 segments the stride is 17, so r = 1, s = 2 gives first + 19 and the quad 19,
            // 20, 37, 36 counted from first.
            const uint32_t a = first + r * stride + s;
            b.Quad(a, a + 1, a + stride + 1, a + stride);
        }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size) {
    // Zero is allowed: the faces that lose their area add vertices but no triangles.
    Require(size.x >= 0 && size.y >= 0 && size.z >= 0, "Box", "size must not be negative");
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // u and v span the face with cross(u, v) = n; v is up on the sides so textures stand upright.
        const glm::vec3 u = n.y != 0 ? glm::vec3(1, 0, 0) : glm::cross(up, n);
        // For n = (1, 0, 0), u is (0, 0, -1) and v is (0, 1, 0). The top and bottom need the fixed
        // u above because cross(up, n) would be zero there.
        const glm::vec3 v = glm::cross(n, u);
        uint32_t corner[4];
        const float su[] = {-1, 1, 1, -1};
        const float sv[] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i)
            corner[i] = b.Add((n + su[i] * u + sv[i] * v) * h, n, {(su[i] + 1) * 0.5f, (1 - sv[i]) * 0.5f});
        b.Quad(corner[0], corner[1], corner[2], corner[3]);
    }
    return b.Make("Box");
}

std::shared_ptr<Mesh> Mesh::Plane(glm::vec2 size, int subdivisions) {
    Require(subdivisions >= 1, "Plane", "subdivisions must be at least 1");
    Builder b;
    const int n = subdivisions;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
            // Texture v is flipped, so the -Z edge gets 1 and the +Z edge 0.
            b.Add({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, 1 - v});
        }
    const auto stride = static_cast<uint32_t>(n + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(n); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(n); ++i) {
            // Two subdivisions make 3 x 3 vertices and a stride of 3; the last quad starts at 4
            // and uses 4, 5, 8, 7.
            const uint32_t a = j * stride + i;
            b.Quad(a, a + 1, a + stride + 1, a + stride);
        }
    return b.Make("Plane");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    Require(segments >= 3, "Cylinder", "segments must be at least 3");
    Builder b;
    const float h = height * 0.5f;
    const auto first = static_cast<uint32_t>(b.vertices.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = kTwoPi * i / segments;
        const glm::vec3 n(std::cos(a), 0, std::sin(a));
        const float u = static_cast<float>(i) / segments;
        b.Add(n * radius + glm::vec3(0, -h, 0), n, {u, 1});
        b.Add(n * radius + glm::vec3(0, h, 0), n, {u, 0});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        // Each column added its bottom vertex and then its top one, so a is the bottom, a + 1 the
        // top, and a + 2 and a + 3 the same pair one column on.
        const uint32_t a = first + 2 * i;
        b.Quad(a, a + 2, a + 3, a + 1);
    }
    b.Cap(radius, h, segments, true);
    b.Cap(radius, -h, segments, false);
    return b.Make("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    Require(segments >= 3, "Cone", "segments must be at least 3");
    Require(height > 0 && radius > 0, "Cone", "radius and height must be positive");
    Builder b;
    const float h = height * 0.5f;
    // The side runs from rim to tip along (-radius, height), and (1, slope) is perpendicular to
    // it: for radius 0.5 and height 1, -0.5 + 0.5 * 1 = 0. The division needs the height check
    // above.
    const float slope = radius / height;  // the side normal leans up by this much
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTwoPi * i / segments, a1 = kTwoPi * (i + 1) / segments, am = (a0 + a1) * 0.5f;
        auto side = [&](float a) { return glm::vec3(std::cos(a), slope, std::sin(a)); };
        const uint32_t p0 = b.Add({radius * std::cos(a0), -h, radius * std::sin(a0)}, side(a0), {a0 / kTwoPi, 1});
        const uint32_t p1 = b.Add({radius * std::cos(a1), -h, radius * std::sin(a1)}, side(a1), {a1 / kTwoPi, 1});
        // One tip vertex per segment, so shading follows the side rather than one averaged normal.
        const uint32_t tip = b.Add({0, h, 0}, side(am), {am / kTwoPi, 0});
        b.Triangle(p0, p1, tip);
    }
    b.Cap(radius, -h, segments, false);
    return b.Make("Cone");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    Require(segments >= 3 && rings >= 2, "Sphere", "needs at least 3 segments and 2 rings");
    Builder b;
    std::vector<Row> rows;
    // Both ends are included, so 8 rings give 9 rows, with row 4 on the equator.
    for (int r = 0; r <= rings; ++r) rows.push_back({kPi * r / rings, 0});
    Revolve(b, radius, rows, segments, 2 * radius);
    return b.Make("Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
    Require(segments >= 3 && rings >= 1, "Capsule", "needs at least 3 segments and 1 ring per half-sphere");
    Require(radius > 0, "Capsule", "radius must be positive");
    Builder b;
    // Radius 0.5 and height 2 give 0.5. A height below twice the radius gives 0, so the result is
    // a sphere 2 * radius tall, taller than asked for.
    const float c = std::max(0.0f, height * 0.5f - radius);  // half the straight middle
    std::vector<Row> rows;
    for (int r = 0; r <= rings; ++r) rows.push_back({0.5f * kPi * r / rings, c});
    // The equator appears twice, at +c and at -c, and the strip between those two rows is the
    // straight wall. When c is 0 they coincide and Triangle drops that strip.
    for (int r = 0; r <= rings; ++r) rows.push_back({0.5f * kPi * (1 + static_cast<float>(r) / rings), -c});
    Revolve(b, radius, rows, segments, 2 * (c + radius));
    return b.Make("Capsule");
}

}  // namespace engine
