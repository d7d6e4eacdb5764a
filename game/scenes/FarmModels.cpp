/*
 * Builds the farm's models from a few unit shapes. Piece places and colours a shape, Model merges
 * the pieces into one mesh, and Cached keeps the result, so repeated calls share it. The colours
 * come with the pieces, which lets the models share the white Painted material that Look applies.
 * Coarser and Grounded rework a list of pieces before it is merged; Coarser knows the shapes by
 * their pointers, so it must run before Grounded, which swaps in other meshes. Mottled stands
 * apart and makes a flat ground grid with uneven shading.
 */
#include "game/scenes/FarmModels.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "game/scenes/SceneKit.h"

namespace FarmModels {

namespace {

using kit::Rgb;

// Colours used by the models below. Some are shared widely: a change to kSteel shows on the
// plough, sprayer, tractor, header and coupling alike.
const glm::vec4 kHide = Rgb(150, 96, 54);
const glm::vec4 kHideDark = Rgb(104, 66, 38);
const glm::vec4 kHorn = Rgb(238, 230, 204);
const glm::vec4 kSnout = Rgb(214, 160, 140);
const glm::vec4 kSkin = Rgb(240, 196, 150);
const glm::vec4 kHat = Rgb(230, 196, 96);
const glm::vec4 kJeans = Rgb(52, 74, 126);
const glm::vec4 kBoot = Rgb(60, 40, 26);
const glm::vec4 kWood = Rgb(160, 112, 62);
const glm::vec4 kWoodDark = Rgb(112, 76, 42);
const glm::vec4 kSteel = Rgb(120, 124, 130);
const glm::vec4 kTyre = Rgb(34, 34, 36);
const glm::vec4 kHub = Rgb(236, 190, 40);
const glm::vec4 kBlueTank = Rgb(40, 120, 200);
const glm::vec4 kSack = Rgb(222, 200, 150);
const glm::vec4 kHay = Rgb(232, 204, 110);

// Each model is made on first use and kept for the rest of the run.
template <class F>
MeshPtr Cached(const char* key, F make) {
    // Every lambda has its own type, so every call site gets its own map. The key therefore
    // matters most where one lambda serves several colours, as in PersonBody. The map copies the
    // key text, so a temporary string is fine as the argument.
    static std::map<std::string, MeshPtr> cache;
    MeshPtr& slot = cache[key];
    if (!slot) slot = make();
    return slot;
}

// Alpha is left out, so two colours that differ just in alpha give the same key; Glow appends it
// for that reason.
std::string Key(const char* name, glm::vec4 c) {
    return std::string(name) + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace

// The scale acts first, along the shape's own axes, then the turn, then the move. A drum scaled
// {1.0, 1.4, 1.0} and turned 90 degrees about z is thus a tank 1.4 m long lying along x.
engine::MeshPart Piece(std::shared_ptr<const engine::Mesh> shape, glm::vec3 position, glm::vec4 colour, glm::vec3 euler,
                       glm::vec3 scale) {
    glm::mat4 m = glm::translate(glm::mat4(1), position) * glm::mat4_cast(engine::Transform::EulerToQuat(euler));
    return {std::move(shape), glm::scale(m, scale), colour};
}

MeshPtr Model(const std::vector<engine::MeshPart>& pieces, const char* name) {
    return engine::Mesh::Faceted(*engine::Mesh::Merge(pieces, name));
}

// Cube, Drum, Ball and Spike each return the same pointer on every call; Coarser compares against
// it, so a freshly made box would not be recognised.
std::shared_ptr<const engine::Mesh> Cube() {
    static const std::shared_ptr<const engine::Mesh> m = engine::Mesh::Box();
    return m;
}
// Radius 0.5 and height 1 make the drum one unit across and high, so the scale given to Piece is
// its size in metres. Ball and Spike follow the same rule.
std::shared_ptr<const engine::Mesh> Drum() {
    static const std::shared_ptr<const engine::Mesh> m = engine::Mesh::Cylinder(0.5f, 1, 8);
    return m;
}
std::shared_ptr<const engine::Mesh> Ball() {
    static const std::shared_ptr<const engine::Mesh> m = engine::Mesh::Sphere(0.5f, 6, 4);
    return m;
}
std::shared_ptr<const engine::Mesh> Spike() {
    static const std::shared_ptr<const engine::Mesh> m = engine::Mesh::Cone(0.5f, 1, 7);
    return m;
}

namespace {

// An upright shape over a triangle, y from -0.5 to 0.5 and as wide as a unit box seen from the
// side, without a bottom: a prism with a top, or a pyramid.
std::shared_ptr<const engine::Mesh> Triangular(bool pointed, const char* name) {
    // The average width of a convex outline, seen from all round, is its perimeter divided by pi.
    // This triangle has three sides of 1.3, giving 1.24, close to the unit square's 4 / pi = 1.27.
    constexpr float kRadius = 0.75f;  // seen from the side as wide as the box it stands for, on average
    std::vector<engine::Vertex> v;
    std::vector<uint32_t> idx;
    auto add = [&](glm::vec3 p) {
        v.push_back({p, glm::vec3(0, 1, 0), glm::vec2(0), glm::vec4(1)});
        return static_cast<uint32_t>(v.size() - 1);
    };
    // Winds each triangle to face away from the shape's axis (or up, for the top).
    auto face = [&](uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
        // The cross product is the direction the triangle faces in its present order. If that
        // points against the outward direction, swapping two corners turns it round, so callers
        // need not mind the order.
        const glm::vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(n, outward) < 0) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    };
    uint32_t base[3], top[3];
    for (int k = 0; k < 3; ++k) {
        // The corners lie at 90, 210 and 330 degrees, which puts one on +Z and a flat side towards
        // -Z. Coarser relies on this when it lays a prism down with a face up.
        const float a = glm::radians(90.0f + 120.0f * static_cast<float>(k));
        base[k] = add({kRadius * std::cos(a), -0.5f, kRadius * std::sin(a)});
    }
    const uint32_t tip = add({0, 0.5f, 0});
    // A pyramid uses the tip for all three upper corners, so one triangle per side is enough; a
    // prism needs a second one to fill the side.
    for (int k = 0; k < 3; ++k) top[k] = pointed ? tip : add(v[base[k]].position + glm::vec3(0, 1, 0));
    for (int k = 0; k < 3; ++k) {
        const int n = (k + 1) % 3;
        // The sum of two base corners points out through the middle of their side. For 210 and 330
        // degrees it is (0, -0.75) in x and z, so that side faces -Z. The y part is dropped
        // because both corners lie at -0.5.
        const glm::vec3 side = v[base[k]].position + v[base[n]].position;
        face(base[k], base[n], top[n], glm::vec3(side.x, 0, side.z));
        if (!pointed) face(base[k], top[n], top[k], glm::vec3(side.x, 0, side.z));
    }
    if (!pointed) face(top[0], top[1], top[2], glm::vec3(0, 1, 0));
    return std::make_shared<engine::Mesh>(std::move(v), std::move(idx), name);
}

}  // namespace

// Swaps shapes for ones with fewer triangles while the pieces keep their place, size and colour. A
// mesh that is not one of the four shared shapes passes through unchanged, as does a box that is
// not slender.
std::vector<engine::MeshPart> Coarser(std::vector<engine::MeshPart> pieces, bool far) {
    static const std::shared_ptr<const engine::Mesh> prism = Triangular(false, "Prism"),
                                                     pyramid = Triangular(true, "Pyramid"),
                                                     drum = engine::Mesh::Cylinder(0.5f, 1, 5),
                                                     ball = engine::Mesh::Sphere(0.5f, 4, 3),
                                                     farBall = engine::Mesh::Sphere(0.5f, 4, 2);
    for (engine::MeshPart& p : pieces) {
        // The length of a matrix column is the piece's size along that axis of its own, however it
        // is turned.
        const glm::vec3 size(glm::length(glm::vec3(p.transform[0])), glm::length(glm::vec3(p.transform[1])),
                             glm::length(glm::vec3(p.transform[2])));
        const float longest = std::max({size.x, size.y, size.z});
        // Taking the largest and smallest from the sum leaves the middle size. A stalk of 0.05 by
        // 0.25 by 0.05 has 0.05, below 0.6 * 0.25 = 0.15, so it is slender; a board of 1.5 by 0.12
        // by 1.8 has 1.5, above 1.08, and stays a box.
        const float second = size.x + size.y + size.z - longest - std::min({size.x, size.y, size.z});
        // Only slender boxes (stalks, leaves, straws): a slab or a block would show the prism's corners.
        const bool slender = second <= 0.6f * longest;
        // Both turns map the prism's y onto the box's long axis and its -Z onto the box's top.
        // They are multiplied on the right, so they act before the piece's scale and the prism
        // fills the box's length. Drums need no turn, since their axis is already y.
        if ((p.mesh == Cube() && slender) || (far && p.mesh == Drum())) {
            // The prism runs along the piece's longest side: a stalk stays upright, a leaf or a
            // straw lies flat with a face up (its own -Z), lit from above as the box's top is.
            if (p.mesh == Cube() && size.x > size.y && size.x >= size.z)
                p.transform = p.transform * glm::mat4(glm::vec4(0, 0, -1, 0), glm::vec4(1, 0, 0, 0),
                                                      glm::vec4(0, -1, 0, 0), glm::vec4(0, 0, 0, 1));
            else if (p.mesh == Cube() && size.z > size.y && size.z > size.x)
                p.transform = glm::rotate(p.transform, glm::radians(90.0f), glm::vec3(1, 0, 0));
            // Set after the turns, because their tests still compare the piece's mesh with the
            // box.
            p.mesh = prism;
        } else if (p.mesh == Drum()) {
            p.mesh = drum;
        } else if (p.mesh == Ball()) {
            p.mesh = far ? farBall : ball;
        } else if (p.mesh == Spike()) {
            // Cones become pyramids at both distances; there is no cheaper step for far ones.
            p.mesh = pyramid;
        }
    }
    return pieces;
}

namespace {

// The shape without its triangles that face straight down at its lowest point.
std::shared_ptr<const engine::Mesh> WithoutBottom(const std::shared_ptr<const engine::Mesh>& shape) {
    // The key is the mesh's address, which suits shapes kept for the whole run, as the shared ones
    // and Coarser's are. Pieces of the same shape then share one bottomless copy.
    static std::map<const engine::Mesh*, std::shared_ptr<const engine::Mesh>> cache;
    auto& slot = cache[shape.get()];
    if (slot) return slot;
    const auto& v = shape->vertices();
    const float lowest = shape->boundsMin().y;
    std::vector<uint32_t> kept;
    for (size_t t = 0; t + 2 < shape->indices().size(); t += 3) {
        bool bottom = true;
        for (size_t k = 0; k < 3; ++k) {
            const engine::Vertex& corner = v[shape->indices()[t + k]];
            // All three corners must face down and lie at the lowest level. The height test keeps
            // undersides further up, which can still be seen. Prisms and pyramids from Triangular
            // lose nothing, as their normals point up.
            bottom = bottom && corner.normal.y < -0.999f && corner.position.y < lowest + 1e-4f;
        }
        if (!bottom)
            kept.insert(kept.end(), shape->indices().begin() + static_cast<long>(t),
                        shape->indices().begin() + static_cast<long>(t + 3));
    }
    // The vertices are copied whole and just the index list is shorter, so the kept indices still
    // fit.
    slot = std::make_shared<engine::Mesh>(v, std::move(kept), shape->name() + "Grounded");
    return slot;
}

}  // namespace

// Widens lo and hi and never resets them, so the caller must start them off, for instance with lo
// very large and hi very small, and can then pass one piece after another.
void GrowBounds(const engine::MeshPart& piece, glm::vec3& lo, glm::vec3& hi) {
    const glm::vec3 a = piece.mesh->boundsMin(), b = piece.mesh->boundsMax();
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the number choose the low or high end per axis: corner 5 takes high x,
        // low y and high z. All eight are needed because a turned piece may reach furthest with
        // any of them.
        const glm::vec3 local((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z);
        const glm::vec3 at(piece.transform * glm::vec4(local, 1));
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
    }
}

// Drops undersides that rest on the ground, where they cannot be seen. Pieces that lean, float,
// hang upside down or have no triangles come back as they were.
std::vector<engine::MeshPart> Grounded(std::vector<engine::MeshPart> pieces) {
    for (engine::MeshPart& p : pieces) {
        if (!p.mesh || p.mesh->indices().empty()) continue;
        // The second matrix column is where the shape's own up ends, so its length is the height
        // scale. Comparing its y with 0.999 of that length allows a lean of about 2.5 degrees.
        const glm::vec3 up(p.transform[1]);
        const float height = glm::length(up);
        // Upright (the shape's own up is the model's up) with its lowest point on the ground.
        if (height <= 0 || up.y < 0.999f * height) continue;
        // The piece is upright here, so one point at the foot of its axis stands for the whole
        // bottom. A stalk 0.25 m high centred at 0.125 m gives 0 and passes; one more than 1 cm
        // above or below the ground keeps its bottom.
        const float bottom = (p.transform * glm::vec4(0, p.mesh->boundsMin().y, 0, 1)).y;
        if (std::abs(bottom) > 0.01f) continue;
        p.mesh = WithoutBottom(p.mesh);
    }
    return pieces;
}

// Makes a flat grid centred on the origin, with a random shade at its corners. The numbers in
// lines pick the grid lines to keep in both directions; they must lie between 0 and cells and
// rise, or the shade lookup and the winding go wrong. With 4 cells, {0, 2, 4} leaves 9 corners of
// 25 and 8 triangles of 32. An empty list keeps every line.
MeshPtr Mottled(glm::vec2 size, int cells, glm::vec4 colour, float variation, uint32_t seed,
                const std::vector<int>& lines) {
    // At least one cell, since the positions below divide by n.
    const int n = std::max(cells, 1);
    std::vector<int> kept = lines;
    if (kept.empty())
        for (int i = 0; i <= n; ++i) kept.push_back(i);
    // Every corner's shade in the same order as the full grid's, so a kept corner keeps its shade.
    std::vector<float> shades;
    shades.reserve(static_cast<size_t>((n + 1) * (n + 1)));
    for (int k = 0; k < (n + 1) * (n + 1); ++k) {
        // Unsigned overflow wraps by definition, so a given seed yields the same pattern every
        // time.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits, which a float holds exactly, become a number from 0 to 1 and then
        // from -1 to 1. A variation of 0.1 thus gives shades between 0.9 and 1.1.
        shades.push_back(1.0f + variation * (static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1));
    }
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(kept.size() * kept.size());
    for (int j : kept)
        for (int i : kept) {
            engine::Vertex v;
            v.position = {size.x * (static_cast<float>(i) / n - 0.5f), 0, size.y * (static_cast<float>(j) / n - 0.5f)};
            v.uv = {static_cast<float>(i) / n, static_cast<float>(j) / n};
            // The index uses the full grid's row length n + 1, not the count of kept lines. Alpha
            // is left unshaded.
            v.colour = glm::vec4(glm::vec3(colour) * shades[static_cast<size_t>(j * (n + 1) + i)], colour.a);
            vertices.push_back(v);
        }
    const auto side = static_cast<uint32_t>(kept.size());
    // Adding one on the left avoids an unsigned subtraction below zero; fewer than two lines
    // simply give no triangles.
    for (uint32_t j = 0; j + 1 < side; ++j)
        for (uint32_t i = 0; i + 1 < side; ++i) {
            const uint32_t a = j * side + i, b = a + 1, c = a + side, d = c + 1;
            // In this order both triangles face up: the edge along +Z crossed with the edge along
            // +X points to +Y.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    return std::make_shared<engine::Mesh>(std::move(vertices), std::move(indices), "Mottled");
}

// White, so that the colours of the pieces show unchanged.
std::shared_ptr<engine::Material> Painted() { return kit::Colour("Painted", glm::vec4(1)); }

// For models that carry their own colours, with a free turn; Show is for a mesh that needs another
// material and turns about the upright axis alone.
engine::GameObject* Look(const std::string& name, engine::GameObject* parent, MeshPtr mesh, glm::vec3 at,
                         glm::vec3 euler) {
    return kit::Prop(name, parent, std::move(mesh), Painted(), at, euler);
}

engine::GameObject* Show(const std::string& name, engine::GameObject* parent, MeshPtr mesh, glm::vec3 at, float yaw,
                         std::shared_ptr<engine::Material> material) {
    return kit::Prop(name, parent, std::move(mesh), std::move(material), at, {0, yaw, 0});
}

std::shared_ptr<engine::Material> Glow(glm::vec4 colour) {
    // The name holds all four channels, so glows that differ in strength alone still have
    // different names.
    auto m = kit::Colour(Key("Glow", colour) + std::to_string(colour.a), colour);
    m->shading = engine::Material::Shading::Unlit;
    return m;
}

// ---- animals and people ----

MeshPtr OxBody() {
    return Cached("OxBody", [] {
        return Model({Piece(Cube(), {0, 1.15f, 0}, kHide, {}, {0.95f, 0.85f, 1.9f}),
                      Piece(Cube(), {0, 1.62f, 0.55f}, kHideDark, {}, {0.7f, 0.22f, 0.6f}),         // the hump
                      Piece(Cube(), {0, 1.0f, -1.0f}, kHideDark, {20, 0, 0}, {0.1f, 0.6f, 0.1f})},  // the tail
                     "OxBody");
    });
}

MeshPtr OxHead() {
    return Cached("OxHead", [] {
        // The origin is at the back of the head, where it meets the neck, so a turn makes it nod
        // from there. The opposite turns of 50 degrees lean the horns outwards.
        return Model({Piece(Cube(), {0, 0, 0.3f}, kHide, {}, {0.55f, 0.55f, 0.65f}),
                      Piece(Cube(), {0, -0.12f, 0.66f}, kSnout, {}, {0.45f, 0.3f, 0.18f}),
                      Piece(Spike(), {-0.38f, 0.3f, 0.25f}, kHorn, {0, 0, 50}, {0.12f, 0.4f, 0.12f}),
                      Piece(Spike(), {0.38f, 0.3f, 0.25f}, kHorn, {0, 0, -50}, {0.12f, 0.4f, 0.12f})},
                     "OxHead");
    });
}

MeshPtr OxLeg() {
    return Cached("OxLeg", [] {
        // The origin is at the hip, so turning the leg swings it. The hoof ends 0.82 below, hence
        // a leg hung at 0.82 m just reaches the ground.
        return Model({Piece(Cube(), {0, -0.35f, 0}, kHide, {}, {0.22f, 0.7f, 0.24f}),
                      Piece(Cube(), {0, -0.76f, 0}, kBoot, {}, {0.24f, 0.12f, 0.26f})},
                     "OxLeg");
    });
}

MeshPtr PersonBody(glm::vec4 shirt) {
    // The shirt colour is part of the key, so people in different shirts get different meshes,
    // while the head and legs are shared by everyone.
    return Cached(Key("PersonBody", shirt).c_str(), [shirt] {
        return Model({Piece(Cube(), {0, 1.15f, 0}, shirt, {}, {0.5f, 0.62f, 0.3f}),
                      Piece(Cube(), {0, 0.8f, 0}, kJeans, {}, {0.48f, 0.14f, 0.3f})},
                     "PersonBody");
    });
}

MeshPtr PersonHead() {
    return Cached("PersonHead", [] {
        return Model({Piece(Ball(), {0, 0, 0}, kSkin, {}, glm::vec3(0.34f)),
                      Piece(Drum(), {0, 0.14f, 0}, kHat, {}, {0.62f, 0.04f, 0.62f}),
                      Piece(Drum(), {0, 0.24f, 0}, kHat, {}, {0.3f, 0.18f, 0.3f})},
                     "PersonHead");
    });
}

MeshPtr Arm(glm::vec4 sleeve) {
    return Cached(Key("Arm", sleeve).c_str(), [sleeve] {
        // Hangs down from an origin at the shoulder, so a turn about x swings the arm back and
        // forth.
        return Model({Piece(Cube(), {0, -0.22f, 0}, sleeve, {}, {0.15f, 0.44f, 0.16f}),
                      Piece(Cube(), {0, -0.5f, 0}, kSkin, {}, {0.13f, 0.13f, 0.13f})},
                     "Arm");
    });
}

MeshPtr Leg() {
    return Cached("Leg", [] {
        // The sole lies 0.76 below the hip. The boot is moved 0.05 forward, which keeps its heel
        // level with the back of the leg and lets the toe stand out 0.1 in front.
        return Model({Piece(Cube(), {0, -0.32f, 0}, kJeans, {}, {0.19f, 0.64f, 0.2f}),
                      Piece(Cube(), {0, -0.7f, 0.05f}, kBoot, {}, {0.2f, 0.12f, 0.3f})},
                     "Leg");
    });
}

MeshPtr SeatedFarmer() {
    return Cached("SeatedFarmer", [] {
        const glm::vec4 shirt = Rgb(60, 120, 200);
        // One rigid mesh with its limbs built in, unlike the standing person. The turn of -60
        // degrees carries the hands forward. The feet end 0.45 below the origin, which sits at the
        // seat.
        return Model({Piece(Cube(), {0, 0.45f, 0}, shirt, {}, {0.5f, 0.6f, 0.3f}),
                      Piece(Cube(), {0, 0.1f, 0.25f}, kJeans, {}, {0.46f, 0.18f, 0.55f}),
                      Piece(Cube(), {0, -0.2f, 0.5f}, kJeans, {}, {0.44f, 0.5f, 0.18f}),
                      Piece(Cube(), {-0.3f, 0.45f, 0.2f}, shirt, {-60, 0, 0}, {0.14f, 0.42f, 0.15f}),
                      Piece(Cube(), {0.3f, 0.45f, 0.2f}, shirt, {-60, 0, 0}, {0.14f, 0.42f, 0.15f}),
                      Piece(Ball(), {0, 0.98f, 0}, kSkin, {}, glm::vec3(0.34f)),
                      Piece(Drum(), {0, 1.12f, 0}, kHat, {}, {0.62f, 0.04f, 0.62f}),
                      Piece(Drum(), {0, 1.22f, 0}, kHat, {}, {0.3f, 0.18f, 0.3f})},
                     "SeatedFarmer");
    });
}

// ---- vehicles and implements ----

MeshPtr Yoke() {
    return Cached("Yoke", [] {
        // The pole's tilt brings its front end up to about 1.15 m under the bar and its rear end
        // down to about 0.65 m, 3.6 m further back.
        return Model({Piece(Cube(), {0, 1.55f, 0}, kWoodDark, {}, {2.3f, 0.14f, 0.18f}),
                      Piece(Cube(), {0, 0.9f, -1.8f}, kWood, {-8, 0, 0}, {0.12f, 0.12f, 3.6f})},  // the draw pole
                     "Yoke");
    });
}

MeshPtr Plough() {
    return Cached("Plough", [] {
        std::vector<engine::MeshPart> p = {Piece(Cube(), {0, 0.55f, 0}, kWood, {}, {2.6f, 0.16f, 0.22f}),
                                           Piece(Cube(), {-0.5f, 0.95f, -0.6f}, kWood, {-35, 0, 0}, {0.1f, 0.1f, 1.1f}),
                                           Piece(Cube(), {0.5f, 0.95f, -0.6f}, kWood, {-35, 0, 0}, {0.1f, 0.1f, 1.1f})};
        for (float x : {-0.9f, 0.0f, 0.9f}) {
            p.push_back(Piece(Cube(), {x, 0.3f, 0}, kSteel, {0, 25, 0}, {0.08f, 0.5f, 0.5f}));
            // The cone is turned to point forward after scaling, so {0.2, 0.4, 0.1} means 0.2 m
            // wide, 0.4 m long and 0.1 m high.
            p.push_back(Piece(Spike(), {x, 0.08f, 0.15f}, kSteel, {90, 0, 0}, {0.2f, 0.4f, 0.1f}));
        }
        return Model(p, "Plough");
    });
}

MeshPtr Sprayer() {
    return Cached("Sprayer", [] {
        std::vector<engine::MeshPart> p = {Piece(Drum(), {0, 1.0f, 0}, kBlueTank, {0, 0, 90}, {1.0f, 1.4f, 1.0f}),
                                           Piece(Cube(), {0, 0.55f, 0}, kSteel, {}, {1.5f, 0.12f, 1.3f}),
                                           Piece(Cube(), {0, 0.7f, -0.75f}, kSteel, {}, {4.2f, 0.1f, 0.1f})};
        // Nine nozzles, 0.5 m apart from -2 to 2 m, fit under the 4.2 m boom; their tops reach
        // into it, so no gap shows.
        for (int i = -4; i <= 4; ++i)
            p.push_back(Piece(Cube(), {0.5f * i, 0.55f, -0.75f}, kSteel, {}, {0.05f, 0.25f, 0.05f}));
        return Model(p, "Sprayer");
    });
}

MeshPtr SprayWheel() {
    return Cached("SprayWheel", [] {
        // The drum is laid with its axis along x and centred on the origin, so a turn about x
        // rolls the wheel. The hub is an oblong bar, which makes the rolling visible.
        return Model({Piece(Drum(), {0, 0, 0}, kTyre, {0, 0, 90}, {0.9f, 0.2f, 0.9f}),
                      Piece(Cube(), {0, 0, 0}, kHub, {}, {0.22f, 0.5f, 0.1f})},
                     "SprayWheel");
    });
}

MeshPtr SeedCart() {
    return Cached("SeedCart", [] {
        // Boards close the two sides and the back, and the front stays open above the shaft, which
        // runs forward to z = 2.4.
        return Model({Piece(Cube(), {0, 0.95f, 0}, kWood, {}, {1.5f, 0.12f, 1.8f}),
                      Piece(Cube(), {-0.72f, 1.15f, 0}, kWoodDark, {}, {0.08f, 0.35f, 1.8f}),
                      Piece(Cube(), {0.72f, 1.15f, 0}, kWoodDark, {}, {0.08f, 0.35f, 1.8f}),
                      Piece(Cube(), {0, 1.15f, -0.88f}, kWoodDark, {}, {1.5f, 0.35f, 0.08f}),
                      Piece(Cube(), {0, 0.95f, 1.6f}, kWood, {}, {0.12f, 0.1f, 1.6f})},
                     "SeedCart");
    });
}

MeshPtr CartWheel() {
    return Cached("CartWheel", [] {
        std::vector<engine::MeshPart> p = {Piece(Drum(), {0, 0, 0}, kWoodDark, {0, 0, 90}, {1.3f, 0.12f, 1.3f})};
        // Four bars through the centre make eight spokes. At 0.16 they are wider than the 0.12
        // disc, so they stand 2 cm out of either face instead of vanishing inside it.
        for (float a : {0.0f, 45.0f, 90.0f, 135.0f})
            p.push_back(Piece(Cube(), {0, 0, 0}, kWood, {a, 0, 0}, {0.16f, 1.1f, 0.08f}));
        return Model(p, "CartWheel");
    });
}

MeshPtr CartLoad() {
    return Cached("CartLoad", [] {
        // The numbers fit SeedCart's when both share an origin: 1.3 m of hay between sides whose
        // inner faces are 1.36 m apart. Change the two together.
        return Model({Piece(Cube(), {0, 1.25f, -0.1f}, kHay, {4, 0, 0}, {1.3f, 0.45f, 1.4f})}, "CartLoad");
    });
}

MeshPtr Sacks() {
    return Cached("Sacks", [] {
        std::vector<engine::MeshPart> p;
        // The remainder and the quotient by 2 lay out two rows of two: sack 3 lies at x 0.15, z
        // 0.15 and is turned 60 degrees, so no two sit alike.
        for (int i = 0; i < 4; ++i)
            p.push_back(Piece(Ball(), {-0.4f + 0.55f * (i % 2), 1.3f, -0.45f + 0.6f * (i / 2)}, kSack,
                              {0, 20.0f * i, 0}, {0.5f, 0.6f, 0.45f}));
        return Model(p, "Sacks");
    });
}

MeshPtr TractorShell(glm::vec4 paint) {
    return Cached(Key("TractorShell", paint).c_str(), [paint] {
        return Model({Piece(Cube(), {0, 1.1f, -0.2f}, paint, {}, {1.3f, 0.7f, 2.4f}),
                      Piece(Cube(), {-0.95f, 1.45f, -0.9f}, paint, {}, {0.5f, 0.12f, 1.5f}),
                      Piece(Cube(), {0.95f, 1.45f, -0.9f}, paint, {}, {0.5f, 0.12f, 1.5f})},
                     "TractorShell");
    });
}

MeshPtr TractorHood(glm::vec4 paint) {
    return Cached(Key("TractorHood", paint).c_str(), [paint] {
        // The exhaust starts at 1.7 m, below the bonnet's top at 1.8 m, so it appears to come out
        // of it.
        return Model({Piece(Cube(), {0, 1.55f, 0.8f}, paint, {}, {1.05f, 0.5f, 1.5f}),
                      Piece(Cube(), {0, 1.45f, 1.57f}, kSteel, {}, {0.9f, 0.4f, 0.05f}),
                      Piece(Drum(), {0.35f, 2.1f, 1.2f}, kSteel, {}, {0.12f, 0.8f, 0.12f})},
                     "TractorHood");
    });
}

MeshPtr TractorCab() {
    // An open frame with a roof: the driver's view over the bonnet stays clear from behind.
    return Cached("TractorCab", [] {
        std::vector<engine::MeshPart> p = {
            Piece(Cube(), {0, 2.65f, -0.75f}, Rgb(240, 240, 235), {}, {1.4f, 0.1f, 1.35f}),
            Piece(Cube(), {0, 1.75f, -0.3f}, Rgb(60, 60, 64), {}, {0.5f, 0.5f, 0.4f}),
            Piece(Cube(), {0, 2.2f, 0.0f}, kSteel, {-30, 0, 0}, {0.08f, 0.08f, 0.5f})};
        // Four posts near the roof's corners. They end at 2.625 m, inside the roof slab that spans
        // 2.6 to 2.7 m, so the joint is closed.
        for (float x : {-0.62f, 0.62f})
            for (float z : {-1.35f, -0.15f})
                p.push_back(Piece(Cube(), {x, 2.05f, z}, Rgb(60, 60, 64), {}, {0.08f, 1.15f, 0.08f}));
        return Model(p, "TractorCab");
    });
}

MeshPtr TractorWheel(bool rear) {
    // The hub is 2 cm wider than the tyre, since faces in the same plane would flicker. The radii
    // differ, 0.8 m behind and 0.475 m in front, so the axles must sit at different heights to
    // keep both on the ground.
    return rear ? Cached("TractorWheelRear",
                         [] {
                             return Model({Piece(Drum(), {0, 0, 0}, kTyre, {0, 0, 90}, {1.6f, 0.5f, 1.6f}),
                                           Piece(Drum(), {0, 0, 0}, kHub, {0, 0, 90}, {0.8f, 0.52f, 0.8f})},
                                          "TractorWheelRear");
                         })
                : Cached("TractorWheelFront", [] {
                      return Model({Piece(Drum(), {0, 0, 0}, kTyre, {0, 0, 90}, {0.95f, 0.35f, 0.95f}),
                                    Piece(Drum(), {0, 0, 0}, kHub, {0, 0, 90}, {0.45f, 0.37f, 0.45f})},
                                   "TractorWheelFront");
                  });
}

MeshPtr Header() {
    return Cached("Header", [] {
        const glm::vec4 paint = Rgb(236, 176, 30);
        std::vector<engine::MeshPart> p = {
            Piece(Cube(), {0, 0.45f, 0}, paint, {}, {3.6f, 0.5f, 1.0f}),
            Piece(Cube(), {0, 0.25f, 0.55f}, kSteel, {}, {3.6f, 0.08f, 0.4f}),
            Piece(Drum(), {0, 0.95f, 0.3f}, Rgb(200, 60, 40), {0, 0, 90}, {0.6f, 3.4f, 0.6f}),
            Piece(Cube(), {0, 0.7f, -0.55f}, kSteel, {}, {0.6f, 0.6f, 0.6f})};
        // Eleven tines, 0.32 m apart, span -1.6 to 1.6 m of the 3.6 m width. MachineArea gives the
        // standing header a collider of that same width, so a change here needs one there.
        for (int i = -5; i <= 5; ++i)
            p.push_back(Piece(Spike(), {0.32f * i, 0.25f, 0.85f}, kSteel, {90, 0, 0}, {0.12f, 0.3f, 0.06f}));
        return Model(p, "Header");
    });
}

MeshPtr Trailer() {
    return Cached("Trailer", [] {
        std::vector<engine::MeshPart> p = {Piece(Cube(), {0, 0.95f, 0}, Rgb(46, 110, 56), {}, {2.2f, 0.15f, 3.2f}),
                                           Piece(Cube(), {-1.05f, 1.2f, 0}, Rgb(36, 90, 46), {}, {0.08f, 0.4f, 3.2f}),
                                           Piece(Cube(), {1.05f, 1.2f, 0}, Rgb(36, 90, 46), {}, {0.08f, 0.4f, 3.2f}),
                                           Piece(Cube(), {0, 1.2f, -1.58f}, Rgb(36, 90, 46), {}, {2.2f, 0.4f, 0.08f})};
        // These wheels are merged into the trailer and cannot turn on their own. Radius and height
        // are both 0.5 m, so they touch the ground.
        for (float x : {-1.2f, 1.2f})
            p.push_back(Piece(Drum(), {x, 0.5f, -0.3f}, kTyre, {0, 0, 90}, {1.0f, 0.3f, 1.0f}));
        return Model(p, "Trailer");
    });
}

MeshPtr Coupling() {
    return Cached("Coupling", [] {
        // The bar reaches 0.7 m either way from the origin, and the block sits on its front end.
        return Model({Piece(Cube(), {0, 0.75f, 0}, kSteel, {}, {0.14f, 0.14f, 1.4f}),
                      Piece(Cube(), {0, 0.75f, 0.7f}, kHub, {}, {0.3f, 0.3f, 0.3f})},
                     "Coupling");
    });
}

MeshPtr Chevron() {
    return Cached("Chevron", [] {
        // The two bars lean towards each other and meet at +Z, so the arrow points forward. They
        // are white, which leaves the colour to the material it is shown with.
        return Model({Piece(Cube(), {-0.3f, 0, 0}, glm::vec4(1), {0, 45, 0}, {0.25f, 0.2f, 0.9f}),
                      Piece(Cube(), {0.3f, 0, 0}, glm::vec4(1), {0, -45, 0}, {0.25f, 0.2f, 0.9f})},
                     "Chevron");
    });
}

}  // namespace FarmModels
