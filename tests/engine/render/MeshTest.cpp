/*
 * Checks the generated shapes, merging, faceting and geometry replacement of Mesh by measuring the
 * resulting triangles. Two helpers carry most of the work: one compares each triangle's winding
 * with its vertex normals, the other compares the winding with the direction away from the origin.
 * The first alone would accept a shape whose winding and normals are both inside out, so closed
 * convex shapes go through both. Merged and faceted meshes are run through the first helper as
 * well, since both operations can upset winding or normals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Errors.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// Every triangle faces the way its vertex normals point, normals are unit length, indices are in range.
void ExpectWellFormed(const Mesh& m, const std::string& what) {
    // A failed ASSERT leaves only this helper, not the calling test, so the trace is what ties the
    // message to a shape.
    SCOPED_TRACE(what);
    ASSERT_EQ(m.indices().size() % 3, 0u);
    ASSERT_GT(m.TriangleCount(), 0u);
    // The range check must come before the triangle loop, which uses the indices to read vertices
    // unchecked.
    for (uint32_t i : m.indices()) ASSERT_LT(i, m.vertices().size());
    for (const Vertex& v : m.vertices()) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    for (size_t t = 0; t < m.indices().size(); t += 3) {
        const Vertex& a = m.vertices()[m.indices()[t]];
        const Vertex& b = m.vertices()[m.indices()[t + 1]];
        const Vertex& c = m.vertices()[m.indices()[t + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise, and its
        // length is twice the triangle's area, so zero means a collapsed triangle.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
        // Summing the three normals judges a smooth surface by its average direction, as no single
        // vertex normal need match the flat face.
        ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3 << " faces inwards";
    }
}

// For closed convex shapes centred on the origin: each face points away from the centre.
void ExpectOutward(const Mesh& m, const std::string& what) {
    SCOPED_TRACE(what);
    for (size_t t = 0; t < m.indices().size(); t += 3) {
        const glm::vec3 a = m.vertices()[m.indices()[t]].position, b = m.vertices()[m.indices()[t + 1]].position,
                        c = m.vertices()[m.indices()[t + 2]].position;
        // The centroid serves as the outward direction. That holds only for a convex shape around
        // the origin, which is why the flat plane is left out.
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0.0f) << "triangle " << t / 3;
    }
}

}  // namespace

TEST(MeshShapes, AreWellFormedWithTheExpectedSizeAndCounts) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        glm::vec3 min, max;
        size_t vertices, triangles;  // 0: not checked
        bool closedConvex;
    };
    // The counts follow from the parameters. A plane of 3 segments has 4 x 4 = 16 vertices and 3 x
    // 3 x 2 = 18 triangles. The sphere's grid has 13 x 7 vertices for 12 slices and 6 stacks, one
    // extra column closing the seam; its 144 triangles lose 24 because cells at the poles keep one
    // triangle each, leaving 120. The capsule's 3 is its whole height, caps included, hence bounds
    // of 1.5 either way.
    const Case cases[] = {
        {"box", Mesh::Box({2, 1, 4}), {-1, -0.5f, -2}, {1, 0.5f, 2}, 24, 12, true},
        {"plane", Mesh::Plane({10, 6}, 3), {-5, 0, -3}, {5, 0, 3}, 16, 18, false},
        {"cylinder", Mesh::Cylinder(0.5f, 2, 8), {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 0, 8 * 2 + 8 * 2, true},
        {"cone", Mesh::Cone(1, 2, 8), {-1, -1, -1}, {1, 1, 1}, 0, 8 + 8, true},
        {"sphere",
         Mesh::Sphere(0.5f, 12, 6),
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f},
         13 * 7,
         12 * 6 * 2 - 2 * 12,
         true},
        {"capsule", Mesh::Capsule(0.5f, 3, 12, 3), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectWellFormed(*c.mesh, c.name);
        if (c.closedConvex) ExpectOutward(*c.mesh, c.name);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.mesh->boundsMin()[i], c.min[i], 1e-4f);
            EXPECT_NEAR(c.mesh->boundsMax()[i], c.max[i], 1e-4f);
        }
        if (c.vertices) {
            EXPECT_EQ(c.mesh->vertices().size(), c.vertices);
        }
        if (c.triangles) {
            EXPECT_EQ(c.mesh->TriangleCount(), c.triangles);
        }
    }
}

TEST(MeshShapes, RejectImpossibleParameters) {
    // Each case breaks one limit: too few segments, a zero radius or a negative size. Wrapping
    // them in functions delays the throw until the loop below calls them.
    const std::function<void()> bad[] = {
        [] { Mesh::Plane({1, 1}, 0); }, [] { Mesh::Cylinder(1, 1, 2); },   [] { Mesh::Sphere(1, 2, 1); },
        [] { Mesh::Cone(0, 1, 8); },    [] { Mesh::Capsule(0, 1, 8, 2); }, [] { Mesh::Box({-1, 1, 1}); },
    };
    for (const auto& f : bad) EXPECT_THROW(f(), EngineError);
}

TEST(MeshMerge, PlacesTintsAndKeepsPartsFacingOutwards) {
    const auto box = Mesh::Box();
    const auto wheel = Mesh::Cylinder(0.4f, 0.2f, 8);
    const glm::mat4 left = glm::translate(glm::mat4(1), {-1, 0, 0});
    // A mirror image: the same wheel flipped across X, which must not turn it inside out.
    const glm::mat4 right = glm::scale(glm::translate(glm::mat4(1), {1, 0, 0}), {-1, 1, 1});
    // The scale applies first and the move second, so the box is stretched about its own centre
    // and then lifted by 2.
    const glm::mat4 stretched = glm::scale(glm::translate(glm::mat4(1), {0, 2, 0}), {3, 0.5f, 1});
    const auto tractor = Mesh::Merge(
        {{box, stretched, {1, 0, 0, 1}}, {wheel, left, {0.1f, 0.1f, 0.1f, 1}}, {wheel, right, {0.1f, 0.1f, 0.1f, 1}}},
        "Tractor");

    EXPECT_EQ(tractor->name(), "Tractor");
    EXPECT_EQ(tractor->vertices().size(), box->vertices().size() + 2 * wheel->vertices().size());
    EXPECT_EQ(tractor->TriangleCount(), box->TriangleCount() + 2 * wheel->TriangleCount());
    // Mirroring reverses the winding of a triangle but not its transformed normals, so a merge
    // that left the index order alone would fail here on the right wheel.
    ExpectWellFormed(*tractor, "merged");
    // The top is the box's: 2 + 0.5 x 0.5 = 2.25. The leftmost point is the box's too: -0.5 x 3 =
    // -1.5, beyond the left wheel's -1 - 0.4 = -1.4.
    EXPECT_NEAR(tractor->boundsMax().y, 2.25f, 1e-5f);
    EXPECT_NEAR(tractor->boundsMin().x, -1.5f, 1e-5f);

    // The stretched box keeps axis-aligned unit normals and takes the part's colour.
    for (size_t i = 0; i < box->vertices().size(); ++i) {
        const Vertex& v = tractor->vertices()[i];
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-5f);
        // For a unit vector the absolute components add up to 1 only when it lies along an axis;
        // any tilt makes the sum larger.
        EXPECT_NEAR(std::abs(v.normal.x) + std::abs(v.normal.y) + std::abs(v.normal.z), 1, 1e-5f);
        EXPECT_EQ(v.colour, glm::vec4(1, 0, 0, 1));
    }
    // Parts are appended in the order given, so the last vertex belongs to the last wheel.
    EXPECT_NEAR(tractor->vertices().back().colour.r, 0.1f, 1e-6f);
    EXPECT_THROW(Mesh::Merge({{nullptr, glm::mat4(1), glm::vec4(1)}}), EngineError);
}

TEST(MeshMerge, NormalsFollowNonUniformScaleAsSurfaceNormals) {
    // A sphere squashed to an ellipsoid: the true normal is the gradient of x²/a² + y²/b² + z²/c².
    const glm::vec3 axes(2, 0.5f, 1);
    const auto ellipsoid = Mesh::Merge({{Mesh::Sphere(1, 16, 8), glm::scale(glm::mat4(1), axes), glm::vec4(1)}});
    for (const Vertex& v : ellipsoid->vertices()) {
        // Dividing by the squared axes gives the gradient's direction. Where the sphere's normal
        // is (0.71, 0.71, 0), the point moves to (1.41, 0.35, 0) and the true normal points along
        // (0.35, 1.41, 0); scaling the normal like a position would tilt it the wrong way.
        const glm::vec3 expected = glm::normalize(v.position / (axes * axes));
        ASSERT_GT(glm::dot(v.normal, expected), 0.9999f);
    }
}

TEST(Mesh, FacetedGivesEachTriangleItsFaceNormal) {
    const auto sphere = Mesh::Sphere(1, 8, 4);
    const auto faceted = Mesh::Faceted(*sphere);
    EXPECT_EQ(faceted->TriangleCount(), sphere->TriangleCount());
    ExpectWellFormed(*faceted, "faceted");
    for (size_t t = 0; t < faceted->indices().size(); t += 3) {
        const auto& vs = faceted->vertices();
        const auto& ix = faceted->indices();
        // Exact equality is meant: the three corners must carry one and the same normal, not three
        // nearly equal ones.
        EXPECT_EQ(vs[ix[t]].normal, vs[ix[t + 1]].normal);
        EXPECT_EQ(vs[ix[t]].normal, vs[ix[t + 2]].normal);
    }
}

TEST(Mesh, BadGeometryIsRefusedAndTheOldGeometryKept) {
    const auto box = Mesh::Box();
    const uint64_t version = box->version();
    // Three vertices allow indices 0 to 2, so 3 is out of range; the next call fails because two
    // indices make no whole triangle.
    EXPECT_THROW(box->SetGeometry({Vertex{}, Vertex{}, Vertex{}}, {0, 1, 3}), EngineError);
    EXPECT_THROW(box->SetGeometry({Vertex{}, Vertex{}}, {0, 1}), EngineError);
    EXPECT_EQ(box->vertices().size(), 24u);
    // An unchanged version tells users of the mesh that there is nothing new to fetch, so a
    // refused change must not raise it.
    EXPECT_EQ(box->version(), version);
    EXPECT_THROW(Mesh({Vertex{}}, {0, 0, 1}, "broken"), EngineError);

    // The order 0, 2, 1 makes this triangle in the XZ plane face up, towards +Y.
    box->SetGeometry({Vertex{{0, 0, 0}}, Vertex{{1, 0, 0}}, Vertex{{0, 0, 1}}}, {0, 2, 1});
    EXPECT_EQ(box->TriangleCount(), 1u);
    EXPECT_GT(box->version(), version);
    EXPECT_EQ(box->boundsMax(), glm::vec3(1, 0, 1));
}
