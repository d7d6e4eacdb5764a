/*
 * Builds the farm's fixed scenery under one world object, placed from the crops' gates, areas and
 * points in the content. BuildFarmWorld makes that object, stores it in the parts and fills it
 * with light, roads, yard, trees and water; BuildFarmGround adds the meadow and the floor to the
 * same object, so it has to run second. The tree placement repeats the pond's place and the roads'
 * clearance as plain numbers, so moving or widening those means changing it too. The models for
 * trees, barn, hay and meadow are function statics, made on first use and shared by later builds.
 */
#include "game/scenes/FarmWorld.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/atmosphere/FarmAtmosphere.h"
#include "game/scenes/FarmCropModels.h"
#include "game/scenes/FarmLayout.h"
#include "game/scenes/FarmModels.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/SceneKit.h"
#include "game/state/LevelNumbering.h"
#include "game/vehicles/Water.h"

namespace {

using engine::GameObject;
using FarmModels::Cube;
using FarmModels::MeshPtr;
using FarmModels::Piece;
using FarmModels::Show;
using kit::Rgb;

using FarmLayout::Gate;
using FarmLayout::Ground;
using FarmLayout::kYardRadius;

// The land reaches 210 m from the middle, and the ring of hills at 200 m stands just inside that
// edge. The grass and the floor's collider both take their size from here, so they end together.
constexpr float kLand = 420;  // metres of grass each way

void BuildLight(GameObject* world) {
    GameObject* sun = kit::Empty("Directional Light", world, {0, 60, 0}, {52, -35, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->color = {1.0f, 0.96f, 0.86f};
    light->intensity = 1.05f;
    auto* air = world->AddComponent<FarmAtmosphere>();
    air->settings.ambientLight = {0.50f, 0.53f, 0.58f};
    air->settings.fog = true;
    air->settings.fogColor = {0.74f, 0.84f, 0.93f};
    air->settings.fogStartDistance = 70;
    air->settings.fogEndDistance = 230;
    // Shadows stop at 55 m, well before the 85 m at which trees start to change to cheaper shapes
    // on a 720-row pass.
    air->settings.shadowDistance = 55;
    air->settings.shadowStrength = 0.5f;
}

// The meadow's grid: 10 m cells where the farm is played, kFineLand cells (130 m) each way from
// the middle, and cells four times as wide beyond, out to the edge of the land, deep in the fog
// from anywhere on the farm. The lines kept of the full 42-cell grid.
constexpr int kMeadowCells = 42, kFineLand = 13;
std::vector<int> MeadowLines() {
    std::vector<int> lines;
    for (int i = 0; i <= kMeadowCells; ++i)
        if (std::abs(i - kMeadowCells / 2) <= kFineLand || i == 0 || i == kMeadowCells || i == 4 ||
            i == kMeadowCells - 4)
            lines.push_back(i);
    return lines;
}

void BuildGround(GameObject* world) {
    static const MeshPtr meadow = FarmModels::Mottled({kLand, kLand}, kMeadowCells, Rgb(112, 170, 72), 0.12f, 3,
                                                      MeadowLines());
    GameObject* ground = Show("Ground", world, meadow, {0, 0, 0});
    ground->GetComponent<engine::MeshRenderer>()->castShadows = false;
    // The solid floor that wheels and feet stand on.
    auto* floor = ground->AddComponent<engine::BoxCollider>();
    // A slab 1 m thick with its centre half a metre down, so its top lies at y = 0, level with the
    // grass.
    floor->size = {kLand, 1, kLand};
    floor->center = {0, -0.5f, 0};
    floor->friction = 0.9f;
    auto gravel = kit::Colour("Gravel", Rgb(196, 180, 150));
    // The disc is 0.04 high and centred at 0.02, so it spans 0 to 0.04. That puts its top above
    // the roads at 0.03, and it covers the road ends that run in under it.
    Show("Yard", world, engine::Mesh::Cylinder(kYardRadius, 0.04f, 16), {0, 0.02f, 0}, 0, gravel)
        ->GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
}

// Lays one straight dirt strip per crop, from the yard's edge to the field's gate. The lengths
// differ, so each road gets a mesh of its own.
void BuildRoads(GameObject* world, const FarmContent& farm) {
    GameObject* roads = kit::Empty("Roads", world);
    for (int c = 0; c < static_cast<int>(farm.crops.size()); ++c) {
        const CropContent& crop = farm.crops[static_cast<size_t>(c)];
        const glm::vec2 to = Gate(farm, c);
        // Starts 2 m inside the yard's rim, so no gap shows between the round yard and the square
        // road end. The gate must not lie at the origin, which has no direction to normalize.
        const glm::vec2 from = glm::normalize(to) * (kYardRadius - 2);
        const glm::vec2 mid = (from + to) * 0.5f;
        const float length = glm::length(to - from);
        // The strip's length runs along z, so yaw 0 points at +z and the x difference goes first
        // in atan2. A gate due +x of the start gives atan2(d, 0), which is 90 degrees.
        const float yaw = glm::degrees(std::atan2(to.x - from.x, to.y - from.y));
        GameObject* road = Show("Road" + crop.name, roads,
                                FarmModels::Mottled({6, length}, 6, Rgb(186, 154, 108), 0.08f, 5), Ground(mid, 0.03f),
                                yaw);
        road->GetComponent<engine::MeshRenderer>()->castShadows = false;
    }
}

// A tree's pieces: a round one, or a pine.
std::vector<engine::MeshPart> TreePieces(bool pine) {
    // The trunk comes first and the lower crown second: RemoteTreePieces picks pieces 0 and 1 by
    // position and takes everything after the trunk as crown.
    if (!pine)
        return {Piece(FarmModels::Drum(), {0, 1.2f, 0}, Rgb(120, 84, 52), {}, {0.45f, 2.4f, 0.45f}),
                Piece(FarmModels::Ball(), {0, 3.4f, 0}, Rgb(76, 146, 60), {}, {3.2f, 2.8f, 3.2f}),
                Piece(FarmModels::Ball(), {0.6f, 4.3f, 0.3f}, Rgb(92, 164, 70), {}, {2.0f, 1.8f, 2.0f})};
    return {Piece(FarmModels::Drum(), {0, 0.8f, 0}, Rgb(110, 76, 48), {}, {0.4f, 1.6f, 0.4f}),
            Piece(FarmModels::Spike(), {0, 2.6f, 0}, Rgb(52, 112, 62), {}, {2.8f, 3.0f, 2.8f}),
            Piece(FarmModels::Spike(), {0, 4.2f, 0}, Rgb(62, 128, 70), {}, {2.0f, 2.4f, 2.0f})};
}

// Trees beyond this far (on a 720-row pass, see FarmCropModels) are drawn in cheaper shapes: a
// crown a few dozen pixels wide there.
constexpr float kTreeFarFrom = 85;

MeshPtr TreeMesh(bool pine) {
    // Each kind's mesh is built once, on the first call, and shared by every tree of that kind.
    // Trees differ by turn and scale, which live on their objects.
    static const MeshPtr round = FarmModels::Model(FarmModels::Grounded(TreePieces(false)), "Tree");
    static const MeshPtr conifer = FarmModels::Model(FarmModels::Grounded(TreePieces(true)), "Pine");
    return pine ? conifer : round;
}

// The far look's pieces: each round shape with fewer sides, inside the one it stands for (a
// crop's prisms and pyramids stand wider, which would swell a crown).
std::vector<engine::MeshPart> FarTreePieces(bool pine) {
    static const std::shared_ptr<const engine::Mesh> drum = engine::Mesh::Cylinder(0.5f, 1, 5),
                                                     ball = engine::Mesh::Sphere(0.5f, 4, 3),
                                                     spike = engine::Mesh::Cone(0.5f, 1, 4);
    std::vector<engine::MeshPart> pieces = TreePieces(pine);
    for (engine::MeshPart& p : pieces) {
        // The shapes are told apart by mesh identity, so this test has to come before the next
        // statement replaces p.mesh. It also relies on Drum, Ball and Spike handing out the same
        // mesh on every call.
        if (p.mesh == FarmModels::Spike())  // corners between the axes, inside the cone's own
            p.transform = glm::rotate(p.transform, glm::radians(45.0f), glm::vec3(0, 1, 0));
        p.mesh = p.mesh == FarmModels::Drum() ? drum : p.mesh == FarmModels::Ball() ? ball : spike;
    }
    return pieces;
}

// The remote look's: a three-sided trunk and one crown in the fewest sides, filling the
// outline of the two it stands for and inside the near shape's bounds.
std::vector<engine::MeshPart> RemoteTreePieces(bool pine) {
    static const std::shared_ptr<const engine::Mesh> trunk = engine::Mesh::Cylinder(0.5f, 1, 3),
                                                     ball = engine::Mesh::Sphere(0.5f, 4, 2),
                                                     spike = engine::Mesh::Cone(0.5f, 1, 4);
    const std::vector<engine::MeshPart> pieces = TreePieces(pine);
    glm::vec3 lo(1e9f), hi(-1e9f);
    // Starts at 1 to leave the trunk out of the crown's box. The round tree's balls span about 2.0
    // to 5.2 m in height and 3.2 m across, so its single ball becomes about 3.2 m each way,
    // centred at 3.6 m.
    for (size_t i = 1; i < pieces.size(); ++i) FarmModels::GrowBounds(pieces[i], lo, hi);
    // Copied from the first crown piece to keep its colour; mesh and transform are replaced below.
    engine::MeshPart crown = pieces[1];
    crown.mesh = pine ? spike : ball;
    const glm::vec3 size = hi - lo;
    crown.transform = glm::scale(glm::translate(glm::mat4(1), (lo + hi) * 0.5f), {size.x, size.y, size.z});
    // Multiplied on the right, the turn acts on the unit spike before it is stretched. The pine's
    // box is equally wide in x and z, so the turned spike keeps its shape.
    if (pine) crown.transform = glm::rotate(crown.transform, glm::radians(45.0f), glm::vec3(0, 1, 0));
    engine::MeshPart stem = pieces[0];
    stem.mesh = trunk;
    return {stem, crown};
}

// Lists the coarser shapes for one kind of tree, the nearer change first. TreeMesh gives the near
// shape, and both have to be asked for the same kind.
std::vector<engine::MeshDetail> TreeLooks(bool pine) {
    // Turns a distance into the pixels per metre seen there on the reference pass. The looks are
    // therefore chosen by size on screen, and a view with more rows or a narrower angle keeps the
    // finer shape for longer.
    auto below = [](float distance) {
        return engine::PixelsPerMetre(distance, FarmCropModels::kLookRows, FarmCropModels::kLookFieldOfView);
    };
    static const std::vector<engine::MeshDetail> round = {
        {below(kTreeFarFrom), FarmModels::Model(FarmModels::Grounded(FarTreePieces(false)), "TreeFar")},
        {below(FarmCropModels::kRemoteFrom),
         FarmModels::Model(FarmModels::Grounded(RemoteTreePieces(false)), "TreeRemote")}};
    static const std::vector<engine::MeshDetail> conifer = {
        {below(kTreeFarFrom), FarmModels::Model(FarmModels::Grounded(FarTreePieces(true)), "PineFar")},
        {below(FarmCropModels::kRemoteFrom),
         FarmModels::Model(FarmModels::Grounded(RemoteTreePieces(true)), "PineRemote")}};
    return pine ? conifer : round;
}

// Trees on the open grass: never on a field, a road or the yard.
void BuildTrees(GameObject* world, const FarmContent& farm) {
    GameObject* trees = kit::Empty("Trees", world);
    // A fixed seed gives the same trees on every build. The order and number of next() calls are
    // part of the layout: one more call anywhere moves each tree after it.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result runs from
        // 0 up to but not including 1.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    auto clear = [&](glm::vec2 p) {
        // The second test is for the pond: it is centred at (0, -45) with a 9 m radius, so 16
        // leaves 7 m of bank for the reeds and the crowns.
        if (glm::length(p) < kYardRadius + 8 || glm::length(p - glm::vec2(0, -45)) < 16) return false;
        for (int c = 0; c < static_cast<int>(farm.crops.size()); ++c) {
            const CropContent& crop = farm.crops[static_cast<size_t>(c)];
            // Inside the field's rectangle grown by 8 m on each side; both axes must be within for
            // the point to be refused.
            if (glm::all(glm::lessThan(glm::abs(p - crop.areaCentre), crop.areaSize * 0.5f + 8.0f))) return false;
            const glm::vec2 a(0), b = Gate(farm, c);
            // The nearest point of the line from the origin to the gate, clamped to its ends. With
            // the gate at (0, 60) and p at (5, 30), t is 1800 / 3600 = 0.5, the nearest point is
            // (0, 30) and the distance 5, so the tree is refused.
            const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            // Measured from the road's middle line: the road is 6 m wide, so 9 leaves 6 m of grass
            // beside it.
            if (glm::length(p - (a + (b - a) * t)) < 9) return false;
            for (const GroundMarker* m : {&crop.storagePoint, &crop.shop})
                if (glm::length(p - m->position) < 10) return false;
        }
        return true;
    };
    int placed = 0;
    // The limit on tries ends the loop even when the fields leave little open grass; there are
    // then fewer than 70 trees.
    for (int tries = 0; tries < 400 && placed < 70; ++tries) {
        // Radii run from 30 to 180 m. They are spread evenly by radius and not by area, so the
        // trees stand denser towards the farm.
        const float angle = next() * 6.2832f, radius = 30 + next() * 150;
        const glm::vec2 p(std::cos(angle) * radius, std::sin(angle) * radius);
        if (!clear(p)) continue;
        // Every third tree is a pine, starting with the first. The mesh here and the coarser looks
        // below use the same test, so placed may not change between them.
        GameObject* tree = Show("Tree", trees, TreeMesh(placed % 3 == 0), Ground(p), next() * 360);
        tree->GetComponent<engine::MeshRenderer>()->coarser = TreeLooks(placed % 3 == 0);
        tree->transform().SetLocalScale(glm::vec3(0.8f + 0.5f * next()));
        ++placed;
    }
    // Low hills close the horizon.
    auto hill = kit::Colour("Hill", Rgb(98, 150, 70));
    // The shapes vary by index, with half-widths of 50, 62 or 74 and half-heights of 22 or 28.
    // Sunk by 6, the tops stand 16 or 22 m above the grass.
    for (int i = 0; i < 14; ++i) {
        const float a = 6.2832f * i / 14;
        GameObject* h = Show("Hill", trees, engine::Mesh::Sphere(1, 10, 5), {std::cos(a) * 200, -6, std::sin(a) * 200},
                             0, hill);
        h->transform().SetLocalScale({50 + 12 * (i % 3), 22 + 6 * (i % 2), 40});
        h->GetComponent<engine::MeshRenderer>()->castShadows = false;
    }
}

void BuildYard(GameObject* world) {
    const glm::vec4 red = Rgb(178, 52, 40), white = Rgb(240, 236, 226), roof = Rgb(92, 70, 62);
    // The roof panels are placed to meet over the middle: half of 6.6 at 38 degrees reaches 3.3 *
    // cos 38, about 2.6, which is their offset. The door stands 0.07 proud of the wall at 6.5 and
    // its cross another 0.04, so no two faces share a plane and flicker.
    static const MeshPtr barn = FarmModels::Model(
        {Piece(Cube(), {0, 3, 0}, red, {}, {10, 6, 13}),
         Piece(Cube(), {-2.6f, 7.0f, 0}, roof, {0, 0, 38}, {6.6f, 0.35f, 13.6f}),
         Piece(Cube(), {2.6f, 7.0f, 0}, roof, {0, 0, -38}, {6.6f, 0.35f, 13.6f}),
         Piece(Cube(), {0, 6.4f, 0}, red, {0, 0, 45}, {5.8f, 5.8f, 12.9f}),
         Piece(Cube(), {0, 2.2f, 6.52f}, white, {}, {4.2f, 4.4f, 0.1f}),
         Piece(Cube(), {0, 2.2f, 6.56f}, red, {0, 0, 45}, {0.3f, 5.6f, 0.1f}),
         Piece(Cube(), {0, 2.2f, 6.56f}, red, {0, 0, -45}, {0.3f, 5.6f, 0.1f}),
         Piece(FarmModels::Drum(), {8.5f, 6, -2}, Rgb(200, 200, 205), {}, {4, 12, 4}),
         Piece(FarmModels::Ball(), {8.5f, 12, -2}, Rgb(150, 150, 160), {}, {4, 2.6f, 4})},
        "Barn");
    GameObject* building = Show("Barn", world, barn, {0, 0, -4}, 180);
    // Both boxes are given in the barn's own space and turn with it by 180 degrees. They repeat
    // the sizes and centres of the wall cube and the silo drum above, so a change to the model has
    // to be made here too.
    auto* wall = building->AddComponent<engine::BoxCollider>();
    wall->size = {10, 6, 13};
    wall->center = {0, 3, 0};
    auto* silo = building->AddComponent<engine::BoxCollider>();
    silo->size = {4, 12, 4};
    silo->center = {8.5f, 6, -2};
    static const MeshPtr hay = FarmModels::Model(
        {Piece(FarmModels::Drum(), {0, 0.6f, 0}, Rgb(226, 190, 84), {0, 0, 90}, {1.2f, 1.3f, 1.2f}),
         Piece(FarmModels::Drum(), {1.4f, 0.6f, 0.2f}, Rgb(214, 180, 80), {0, 0, 90}, {1.2f, 1.3f, 1.2f}),
         Piece(FarmModels::Drum(), {0.7f, 1.6f, 0.1f}, Rgb(232, 198, 96), {0, 0, 90}, {1.2f, 1.3f, 1.2f})},
        "HayStack");
    // Scenery without a collider, so vehicles are not stopped by it.
    Show("HayStack", world, hay, {-9, 0, -10}, 20);
}

void BuildWater(GameObject* world, const FarmContent& farm) {
    // Makes a separate material per call, so the pond and the paddy share no state. The base
    // colour is white because the noise texture brings the blue; its alpha sets how much of the
    // ground shows through.
    auto make = [](const char* name) {
        auto m = std::make_shared<engine::Material>(name, glm::vec4(1, 1, 1, 0.82f));
        m->SetMainTexture(engine::Texture::Noise(Rgb(70, 140, 200), 0.18f, 64, 11, 8));
        m->SetMainTextureScale({4, 4});
        m->transparent = true;
        return m;
    };
    GameObject* pond = Show("Pond", world, engine::Mesh::Cylinder(9, 0.05f, 20), {0, 0.04f, -45}, 0, make("PondWater"));
    pond->GetComponent<engine::MeshRenderer>()->castShadows = false;
    pond->AddComponent<Water>()->scrollSpeed = 0.03f;
    auto reeds = kit::Colour("Reeds", Rgb(120, 150, 70));
    for (int i = 0; i < 10; ++i) {
        const float a = 6.2832f * i / 10;
        // Ten cones on a ring of 9.4 m, just outside the 9 m pond. Each is 1.4 high and centred at
        // 0.7, so its foot stands on the ground.
        Show("Reeds", world, engine::Mesh::Cone(0.5f, 1.4f, 5), {std::cos(a) * 9.4f, 0.7f, -45 + std::sin(a) * 9.4f}, 0,
             reeds);
    }
    // The rice paddy stands in shallow water, which the patches sit in.
    const CropContent& rice = farm.crops[LevelNumbering::Rice];
    // The sheet is 6 m smaller than the crop's area each way, which leaves a 3 m dry rim all
    // round. The crop list must reach as far as the rice entry.
    GameObject* paddy = Show("PaddyWater", world, engine::Mesh::Plane(rice.areaSize - 6.0f, 1),
                             Ground(rice.areaCentre, 0.035f), 0, make("PaddyWater"));
    paddy->GetComponent<engine::MeshRenderer>()->castShadows = false;
    paddy->AddComponent<Water>()->scrollSpeed = 0.015f;
}

}  // namespace

// Needs parts.world, so BuildFarmWorld must have run.
void BuildFarmGround(GamePlayParts& parts) {
    // Made last, so it is drawn after what stands on it and the hidden part is never shaded.
    BuildGround(parts.world);
}

void BuildFarmWorld(GamePlayParts& parts) {
    const FarmContent& farm = *parts.farm;
    GameObject* world = kit::Empty("World");
    // Stored at once, since BuildFarmGround hangs the meadow on it later.
    parts.world = world;
    BuildLight(world);
    BuildRoads(world, farm);
    BuildYard(world);
    BuildTrees(world, farm);
    BuildWater(world, farm);
}
