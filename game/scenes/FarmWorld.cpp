#include "game/scenes/FarmWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/field/DirectionArrow.h"
#include "game/field/FieldAreaProgress.h"
#include "game/level/UIScript.h"
#include "game/scenes/FarmAtmosphere.h"
#include "game/scenes/FarmCropModels.h"
#include "game/scenes/FarmFollow.h"
#include "game/scenes/FarmRadar.h"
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
using kit::Rgb;

constexpr float kLand = 420;        // metres of grass each way
constexpr float kYardRadius = 24;   // the gravel yard around the barn

glm::vec3 Ground(glm::vec2 p, float y = 0) { return {p.x, y, p.y}; }

GameObject* Show(const std::string& name, GameObject* parent, MeshPtr mesh, glm::vec3 at, float yaw = 0,
                 std::shared_ptr<engine::Material> material = FarmModels::Painted()) {
    GameObject* o = kit::Prop(name, parent, std::move(mesh), std::move(material), at, {0, yaw, 0});
    return o;
}

// The footprint of a crop's largest field, centred on its origin (x and z, metres).
glm::vec2 FieldFootprint(const FarmContent& farm, int crop, glm::vec2& origin) {
    glm::vec2 size(8);
    origin = farm.crops[static_cast<size_t>(crop)].areaCentre;
    for (int job = 0; job < LevelNumbering::kLevelsPerCrop; ++job) {
        const auto& level = farm.levels[static_cast<size_t>(crop * LevelNumbering::kLevelsPerCrop + job)];
        if (!level.field) continue;
        const glm::vec2 s = glm::vec2(level.field->columns, level.field->rows) * level.field->patchSize;
        if (s.x * s.y > size.x * size.y) {
            size = s;
            origin = level.field->origin;
        }
    }
    return size;
}

// Where the road from the yard meets a crop area's edge: the gate.
glm::vec2 Gate(const CropContent& crop) {
    const glm::vec2 towardYard = -glm::normalize(crop.areaCentre);
    const glm::vec2 half = crop.areaSize * 0.5f;
    const float t = std::min(half.x / std::max(std::abs(towardYard.x), 1e-3f), half.y / std::max(std::abs(towardYard.y), 1e-3f));
    return crop.areaCentre + towardYard * t;
}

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
    air->settings.shadowDistance = 55;
    air->settings.shadowStrength = 0.5f;
}

void BuildGround(GameObject* world) {
    static const MeshPtr meadow = FarmModels::Mottled({kLand, kLand}, 42, Rgb(112, 170, 72), 0.12f, 3);
    GameObject* ground = Show("Ground", world, meadow, {0, 0, 0});
    ground->GetComponent<engine::MeshRenderer>()->castShadows = false;
    // The solid floor that wheels and feet stand on.
    auto* floor = ground->AddComponent<engine::BoxCollider>();
    floor->size = {kLand, 1, kLand};
    floor->center = {0, -0.5f, 0};
    floor->friction = 0.9f;
    auto gravel = kit::Colour("Gravel", Rgb(196, 180, 150));
    Show("Yard", world, engine::Mesh::Cylinder(kYardRadius, 0.04f, 16), {0, 0.02f, 0}, 0, gravel)
        ->GetComponent<engine::MeshRenderer>()
        ->castShadows = false;
}

void BuildRoads(GameObject* world, const FarmContent& farm) {
    GameObject* roads = kit::Empty("Roads", world);
    for (const CropContent& crop : farm.crops) {
        const glm::vec2 from = glm::normalize(crop.areaCentre) * (kYardRadius - 2);
        const glm::vec2 to = Gate(crop);
        const glm::vec2 mid = (from + to) * 0.5f;
        const float length = glm::length(to - from);
        const float yaw = glm::degrees(std::atan2(to.x - from.x, to.y - from.y));
        GameObject* road = Show("Road" + crop.name, roads, FarmModels::Mottled({6, length}, 6, Rgb(186, 154, 108), 0.08f, 5),
                                Ground(mid, 0.03f), yaw);
        road->GetComponent<engine::MeshRenderer>()->castShadows = false;
    }
}

MeshPtr FenceMesh(const CropContent& crop) {
    const glm::vec4 wood = Rgb(150, 108, 66), rail = Rgb(182, 138, 90);
    const glm::vec2 half = crop.areaSize * 0.5f;
    const glm::vec2 gate = Gate(crop) - crop.areaCentre;
    std::vector<engine::MeshPart> p;
    // Posts every 4 m round the area, with a 12 m gap where the road comes in.
    auto side = [&](glm::vec2 a, glm::vec2 b) {
        const float length = glm::length(b - a);
        const glm::vec2 dir = (b - a) / length;
        const int posts = static_cast<int>(length / 4);
        for (int i = 0; i <= posts; ++i) {
            const glm::vec2 at = a + dir * (length * i / posts);
            if (glm::length(at - gate) < 6) continue;
            p.push_back(Piece(Cube(), {at.x, 0.6f, at.y}, wood, {}, {0.18f, 1.2f, 0.18f}));
            if (i == posts) continue;
            const glm::vec2 next = a + dir * (length * (i + 1) / posts);
            if (glm::length(next - gate) < 6) continue;
            const glm::vec2 c = (at + next) * 0.5f;
            const float yaw = glm::degrees(std::atan2(dir.x, dir.y));
            for (float y : {0.55f, 0.95f})
                p.push_back(Piece(Cube(), {c.x, y, c.y}, rail, {0, yaw, 0}, {0.08f, 0.12f, length / posts}));
        }
    };
    side({-half.x, -half.y}, {half.x, -half.y});
    side({half.x, -half.y}, {half.x, half.y});
    side({half.x, half.y}, {-half.x, half.y});
    side({-half.x, half.y}, {-half.x, -half.y});
    return FarmModels::Model(p, "Fence");
}

// The fence holds: a low solid wall along each side, open at the gate, so a turn that runs
// wide stays in the field.
void FenceWalls(GameObject* fence, const CropContent& crop) {
    const glm::vec2 half = crop.areaSize * 0.5f;
    const glm::vec2 gate = Gate(crop) - crop.areaCentre;
    constexpr float kGap = 6, kThick = 0.4f, kHigh = 1.3f;
    auto wall = [&](glm::vec2 from, glm::vec2 to) {
        const glm::vec2 centre = (from + to) * 0.5f, extent = glm::abs(to - from);
        if (glm::length(extent) < 0.5f) return;
        auto* box = fence->AddComponent<engine::BoxCollider>();
        box->size = {std::max(extent.x, kThick), kHigh, std::max(extent.y, kThick)};
        box->center = {centre.x, kHigh / 2, centre.y};
    };
    // Each side as one wall, or two around the gate when the road comes in through it.
    auto side = [&](glm::vec2 a, glm::vec2 b) {
        const glm::vec2 dir = glm::normalize(b - a);
        const float along = glm::dot(gate - a, dir);
        const glm::vec2 onSide = a + dir * along;
        if (glm::length(onSide - gate) > 0.5f || along < 0 || along > glm::length(b - a)) return wall(a, b);
        wall(a, a + dir * std::max(0.0f, along - kGap));
        wall(a + dir * (along + kGap), b);
    };
    side({-half.x, -half.y}, {half.x, -half.y});
    side({half.x, -half.y}, {half.x, half.y});
    side({half.x, half.y}, {-half.x, half.y});
    side({-half.x, half.y}, {-half.x, -half.y});
}

MeshPtr TreeMesh(bool pine) {
    static const MeshPtr round = FarmModels::Model(
        {Piece(FarmModels::Drum(), {0, 1.2f, 0}, Rgb(120, 84, 52), {}, {0.45f, 2.4f, 0.45f}),
         Piece(FarmModels::Ball(), {0, 3.4f, 0}, Rgb(76, 146, 60), {}, {3.2f, 2.8f, 3.2f}),
         Piece(FarmModels::Ball(), {0.6f, 4.3f, 0.3f}, Rgb(92, 164, 70), {}, {2.0f, 1.8f, 2.0f})},
        "Tree");
    static const MeshPtr conifer = FarmModels::Model(
        {Piece(FarmModels::Drum(), {0, 0.8f, 0}, Rgb(110, 76, 48), {}, {0.4f, 1.6f, 0.4f}),
         Piece(FarmModels::Spike(), {0, 2.6f, 0}, Rgb(52, 112, 62), {}, {2.8f, 3.0f, 2.8f}),
         Piece(FarmModels::Spike(), {0, 4.2f, 0}, Rgb(62, 128, 70), {}, {2.0f, 2.4f, 2.0f})},
        "Pine");
    return pine ? conifer : round;
}

// Trees on the open grass: never on a field, a road or the yard.
void BuildTrees(GameObject* world, const FarmContent& farm) {
    GameObject* trees = kit::Empty("Trees", world);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    auto clear = [&](glm::vec2 p) {
        if (glm::length(p) < kYardRadius + 8 || glm::length(p - glm::vec2(0, -45)) < 16) return false;
        for (const CropContent& crop : farm.crops) {
            if (glm::all(glm::lessThan(glm::abs(p - crop.areaCentre), crop.areaSize * 0.5f + 8.0f))) return false;
            const glm::vec2 a(0), b = Gate(crop);
            const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            if (glm::length(p - (a + (b - a) * t)) < 9) return false;
            for (const GroundMarker* m : {&crop.storagePoint, &crop.shop})
                if (glm::length(p - m->position) < 10) return false;
        }
        return true;
    };
    int placed = 0;
    for (int tries = 0; tries < 400 && placed < 70; ++tries) {
        const float angle = next() * 6.2832f, radius = 30 + next() * 150;
        const glm::vec2 p(std::cos(angle) * radius, std::sin(angle) * radius);
        if (!clear(p)) continue;
        GameObject* tree = Show("Tree", trees, TreeMesh(placed % 3 == 0), Ground(p), next() * 360);
        tree->transform().SetLocalScale(glm::vec3(0.8f + 0.5f * next()));
        ++placed;
    }
    // Low hills close the horizon.
    auto hill = kit::Colour("Hill", Rgb(98, 150, 70));
    for (int i = 0; i < 14; ++i) {
        const float a = 6.2832f * i / 14;
        GameObject* h = Show("Hill", trees, engine::Mesh::Sphere(1, 10, 5), {std::cos(a) * 200, -6, std::sin(a) * 200}, 0, hill);
        h->transform().SetLocalScale({50 + 12 * (i % 3), 22 + 6 * (i % 2), 40});
        h->GetComponent<engine::MeshRenderer>()->castShadows = false;
    }
}

void BuildYard(GameObject* world) {
    const glm::vec4 red = Rgb(178, 52, 40), white = Rgb(240, 236, 226), roof = Rgb(92, 70, 62);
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
    Show("HayStack", world, hay, {-9, 0, -10}, 20);
}

void BuildWater(GameObject* world, const FarmContent& farm) {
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
        Show("Reeds", world, engine::Mesh::Cone(0.5f, 1.4f, 5), {std::cos(a) * 9.4f, 0.7f, -45 + std::sin(a) * 9.4f}, 0, reeds);
    }
    // The rice paddy stands in shallow water, which the patches sit in.
    const CropContent& rice = farm.crops[LevelNumbering::Rice];
    GameObject* paddy = Show("PaddyWater", world, engine::Mesh::Plane(rice.areaSize - 6.0f, 1),
                             Ground(rice.areaCentre, 0.035f), 0, make("PaddyWater"));
    paddy->GetComponent<engine::MeshRenderer>()->castShadows = false;
    paddy->AddComponent<Water>()->scrollSpeed = 0.015f;
}

// The scenic field of a crop: its ripe crop seen from the other levels' roads.
GameObject* ScenicField(const FarmContent& farm, int crop, GameObject* world) {
    glm::vec2 origin;
    const glm::vec2 size = FieldFootprint(farm, crop, origin);
    GameObject* field = kit::Empty("Fields" + std::to_string(crop), world, Ground(origin));
    const MeshPtr plants = FarmCropModels::Plants(crop);
    const float k = FarmCropModels::kPatch;
    // One cluster a patch: seen from the roads the crop reads as a field, at half the triangles.
    const int columns = static_cast<int>(size.x / k), rows = static_cast<int>(size.y / k);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            Show("Crop", field, plants, {-size.x / 2 + (c + 0.5f) * k, 0, -size.y / 2 + (r + 0.5f) * k});
    return field;
}

// A crop area: the trigger over the whole area, its worked-soil ground (child 0) and the
// welcome sign hidden when the area is first entered (child 1).
GameObject* CropArea(const CropContent& crop, int index, GameObject* world) {
    GameObject* area = kit::Empty(LevelNumbering::CropAreaName(index), world, Ground(crop.areaCentre));
    area->tag = "FieldArea";
    auto* volume = area->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {crop.areaSize.x - 2, 6, crop.areaSize.y - 2};
    volume->center = {0, 3, 0};
    area->AddComponent<FieldAreaProgress>();
    GameObject* soil = kit::Prop("Soil", area, FarmModels::Mottled(crop.areaSize - 2.0f, 11, Rgb(190, 156, 106), 0.1f, 7),
                                 FarmModels::Painted(), {0, 0.025f, 0});
    soil->GetComponent<engine::MeshRenderer>()->castShadows = false;
    const glm::vec2 gate = Gate(crop) - crop.areaCentre;
    GameObject* sign = kit::Empty("Welcome", area, {gate.x * 0.86f, 0, gate.y * 0.86f});
    static const MeshPtr board = FarmModels::Model(
        {Piece(Cube(), {-0.9f, 1.2f, 0}, Rgb(120, 84, 52), {}, {0.16f, 2.4f, 0.16f}),
         Piece(Cube(), {0.9f, 1.2f, 0}, Rgb(120, 84, 52), {}, {0.16f, 2.4f, 0.16f}),
         Piece(Cube(), {0, 2.2f, 0}, Rgb(236, 214, 160), {}, {2.4f, 1.0f, 0.12f})},
        "Sign");
    Show("Board", sign, board, {0, 0, 0}, glm::degrees(std::atan2(-gate.x, -gate.y)));
    GameObject* fence = Show("Fence", area, FenceMesh(crop), {0, 0, 0});
    FenceWalls(fence, crop);
    return area;
}

// The storage point of a crop (the arrow's target 5 + crop): a trigger under an open shed
// where the trailer is emptied.
GameObject* StoragePoint(const CropContent& crop, int index, GameObject* world) {
    GameObject* point = kit::Empty("targetsAreas" + std::to_string(index), world, Ground(crop.storagePoint.position),
                                   {0, crop.storagePoint.yaw, 0});
    point->tag = "StoragePoint";
    auto* volume = point->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {7, 4, 7};
    volume->center = {0, 2, 0};
    static const MeshPtr shed = [] {
        std::vector<engine::MeshPart> p;
        for (float x : {-3.6f, 3.6f})
            for (float z : {-3.6f, 3.6f}) p.push_back(Piece(Cube(), {x, 2, z}, Rgb(130, 92, 56), {}, {0.3f, 4, 0.3f}));
        p.push_back(Piece(Cube(), {0, 4.2f, 0}, Rgb(60, 110, 150), {6, 0, 0}, {8, 0.25f, 8}));
        p.push_back(Piece(Cube(), {0, 0.04f, 0}, Rgb(170, 160, 140), {}, {7.4f, 0.08f, 7.4f}));
        return FarmModels::Model(p, "Shed");
    }();
    Show("Shed", point, shed, {0, 0, 0});
    return point;
}

// A field-area target of the arrow: the middle of the field, with a tall beacon seen from
// anywhere on the farm (child 0) and a ring at the gate (child 1), both hidden until the
// level shows them.
GameObject* FieldTarget(const FarmContent& farm, int index, GameObject* world) {
    const CropContent& crop = farm.crops[static_cast<size_t>(index)];
    glm::vec2 origin;
    FieldFootprint(farm, index, origin);
    GameObject* target = kit::Empty("targetsAreas" + std::to_string(index), world, Ground(origin));
    GameObject* beacon = kit::Prop("Beacon", target, engine::Mesh::Cylinder(0.6f, 30, 12),
                                   FarmModels::Glow(glm::vec4(1.0f, 0.85f, 0.2f, 0.35f)), {0, 15, 0});
    beacon->GetComponent<engine::MeshRenderer>()->castShadows = false;
    beacon->SetActive(false);
    GameObject* ring = kit::Prop("Ring", target, engine::Mesh::Cylinder(3.5f, 0.06f, 20),
                                 FarmModels::Glow(glm::vec4(1.0f, 0.9f, 0.3f, 0.5f)), Ground(Gate(crop) - origin, 0.06f));
    ring->GetComponent<engine::MeshRenderer>()->castShadows = false;
    ring->SetActive(false);
    return target;
}

void BuildArrow(GamePlayParts& parts, GameObject* world, const std::vector<GameObject*>& targets) {
    GameObject* arrow = kit::Empty("Arrow", world, {0, 5, 0});
    auto* aim = arrow->AddComponent<DirectionArrow>();
    for (GameObject* t : targets) aim->targetsAreas.emplace_back(t);
    static const MeshPtr shape = FarmModels::Model(
        {Piece(FarmModels::Spike(), {0, 0, 0.6f}, glm::vec4(1), {90, 0, 0}, {1.1f, 1.0f, 0.35f}),
         Piece(Cube(), {0, 0, -0.3f}, glm::vec4(1), {}, {0.4f, 0.3f, 1.0f})},
        "Arrow");
    GameObject* look = kit::Prop("ArrowLook", arrow, shape, FarmModels::Glow(Rgb(255, 204, 32)));
    look->transform().SetLocalScale(glm::vec3(0.75f));
    look->GetComponent<engine::MeshRenderer>()->castShadows = false;
    auto* follow = arrow->AddComponent<FarmFollow>();
    follow->candidates = {parts.farmer, parts.vehicles.empty() ? nullptr : parts.vehicles.front()};
    follow->offset = {0, 3.3f, 0};
    if (parts.radar) {
        parts.radar->arrow = arrow;
        parts.radar->candidates = follow->candidates;
    }
}

}  // namespace

void BuildFarmGround(GamePlayParts& parts) {
    // Made last, so it is drawn after what stands on it and the hidden part is never shaded.
    BuildGround(parts.world);
}

void BuildFarmWorld(GamePlayParts& parts) {
    const FarmContent& farm = *parts.farm;
    GameObject* world = kit::Empty("World");
    parts.world = world;
    BuildLight(world);
    BuildRoads(world, farm);
    BuildYard(world);
    BuildTrees(world, farm);
    BuildWater(world, farm);

    std::vector<GameObject*> targets;
    for (int c = 0; c < 5; ++c) {
        const CropContent& crop = farm.crops[static_cast<size_t>(c)];
        parts.cropAreas[static_cast<size_t>(c)] = CropArea(crop, c, world);
        parts.ui->Fields.emplace_back(ScenicField(farm, c, world));
        targets.push_back(FieldTarget(farm, c, world));
    }
    for (int c = 0; c < 5; ++c) targets.push_back(StoragePoint(farm.crops[static_cast<size_t>(c)], 5 + c, world));
    BuildArrow(parts, world, targets);
}
