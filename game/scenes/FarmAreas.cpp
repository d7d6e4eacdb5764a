#include "game/scenes/FarmAreas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/FarmFollow.h"
#include "game/compass/FarmRadar.h"
#include "game/field/DirectionArrow.h"
#include "game/field/FieldAreaProgress.h"
#include "game/field/FieldGates.h"
#include "game/level/UIScript.h"
#include "game/scenes/FarmCropModels.h"
#include "game/scenes/FarmLayout.h"
#include "game/scenes/FarmModels.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/SceneKit.h"
#include "game/state/LevelNumbering.h"

namespace {

using engine::GameObject;
using FarmLayout::FieldFootprint;
using FarmLayout::Gate;
using FarmLayout::Gates;
using FarmLayout::GateSpot;
using FarmLayout::Ground;
using FarmLayout::kGateWidth;
using FarmModels::Cube;
using FarmModels::MeshPtr;
using FarmModels::Piece;
using FarmModels::Show;
using kit::Rgb;

constexpr float kPostRadius = 0.25f;  // the round gate posts
constexpr int kSoilCells = 11;        // the worked-soil ground's grid, each way
const glm::vec4 kSoilColour = Rgb(190, 156, 106);

// The stretches of a side (from a to b, as distances along it) that a gate leaves open.
std::vector<std::pair<float, float>> GateSpans(const FarmContent& farm, int crop, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 centre = farm.crops[static_cast<size_t>(crop)].areaCentre;
    const glm::vec2 dir = glm::normalize(b - a);
    const float length = glm::length(b - a);
    std::vector<std::pair<float, float>> spans;
    for (const GateSpot& gate : Gates(farm, crop)) {
        const glm::vec2 at = gate.at - centre;
        const float along = glm::dot(at - a, dir);
        if (glm::length(a + dir * along - at) > 0.5f || along < 0 || along > length) continue;
        spans.emplace_back(std::max(0.0f, along - kGateWidth / 2), std::min(length, along + kGateWidth / 2));
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

bool InGate(const std::vector<std::pair<float, float>>& spans, float along) {
    return std::any_of(spans.begin(), spans.end(),
                       [along](const auto& s) { return along > s.first + 0.05f && along < s.second - 0.05f; });
}

// The four sides of an area as corner pairs, relative to its centre, running round it.
std::array<std::pair<glm::vec2, glm::vec2>, 4> Sides(glm::vec2 half) {
    return {{{{-half.x, -half.y}, {half.x, -half.y}},
             {{half.x, -half.y}, {half.x, half.y}},
             {{half.x, half.y}, {-half.x, half.y}},
             {{-half.x, half.y}, {-half.x, -half.y}}}};
}

// `remote`: every other post. (Both rails stay: one rail as high as the two, under a pixel high
// there, would miss every row of pixels along whole stretches where the two between them hit one.)
std::vector<engine::MeshPart> FencePieces(const FarmContent& farm, int crop, bool remote = false) {
    const glm::vec4 wood = Rgb(150, 108, 66), rail = Rgb(182, 138, 90), gatePost = Rgb(120, 84, 52);
    const glm::vec2 half = farm.crops[static_cast<size_t>(crop)].areaSize * 0.5f;
    std::vector<engine::MeshPart> p;
    // Posts every 4 m round the area, two rails along each stretch of a side between its corners
    // and gates (one piece each: a rail per gap between posts would cost as many triangles for
    // every 4 m and look the same), and a stout post each side of a gate.
    for (const auto& side : Sides(half)) {
        // Plain names, not a structured binding: the browser's compiler lets no lambda capture one.
        const glm::vec2 a = side.first, b = side.second;
        const float length = glm::length(b - a);
        const glm::vec2 dir = (b - a) / length;
        const auto gates = GateSpans(farm, crop, a, b);
        const int posts = static_cast<int>(length / 4);
        for (int i = 0; i <= posts; ++i) {
            const float along = length * static_cast<float>(i) / static_cast<float>(posts);
            if (InGate(gates, along) || (remote && i % 2 != 0 && i != posts)) continue;
            const glm::vec2 at = a + dir * along;
            p.push_back(Piece(Cube(), {at.x, 0.6f, at.y}, wood, {}, {0.18f, 1.2f, 0.18f}));
        }
        const float yaw = glm::degrees(std::atan2(dir.x, dir.y));
        float stretch = 0;  // where the next stretch of rails begins
        auto rails = [&](float end) {
            if (end - stretch < 0.05f) return;
            const glm::vec2 c = a + dir * ((stretch + end) * 0.5f);
            for (float y : {0.55f, 0.95f})
                p.push_back(Piece(Cube(), {c.x, y, c.y}, rail, {0, yaw, 0}, {0.08f, 0.12f, end - stretch}));
        };
        for (const auto& [open, close] : gates) {
            rails(open);
            stretch = close;
        }
        rails(length);
        for (const auto& [from, to] : gates)
            for (float along : {from, to}) {
                if (along <= 0.01f || along >= length - 0.01f) continue;
                const glm::vec2 at = a + dir * along;
                p.push_back(Piece(FarmModels::Drum(), {at.x, 0.7f, at.y}, gatePost, {}, {0.4f, 1.4f, 0.4f}));
            }
    }
    return p;
}

// An area's fence, and from afar, once its nearest side is kFenceFarFrom metres off, in the
// cheaper shapes of a crop's far look (its posts and rails a pixel or two wide there), and as
// as remote as the crops' remote look with half its posts.
constexpr float kFenceFarFrom = 40;

float Below(float distance) {
    return engine::PixelsPerMetre(distance, FarmCropModels::kLookRows, FarmCropModels::kLookFieldOfView);
}

GameObject* ShowFence(GameObject* area, const FarmContent& farm, int crop) {
    const std::vector<engine::MeshPart> pieces = FencePieces(farm, crop);
    GameObject* fence = Show("Fence", area, FarmModels::Model(FarmModels::Grounded(pieces), "Fence"), {0, 0, 0});
    // Looks go by the distance to the middle of the fence's bounds, half the area's diagonal
    // farther than its nearest side can be.
    const float reach = glm::length(farm.crops[static_cast<size_t>(crop)].areaSize) * 0.5f;
    fence->GetComponent<engine::MeshRenderer>()->coarser = {
        {Below(kFenceFarFrom + reach), FarmModels::Model(FarmModels::Coarser(pieces, true), "FenceFar")},
        {Below(FarmCropModels::kRemoteFrom + reach),
         FarmModels::Model(FarmModels::Coarser(FencePieces(farm, crop, true), true), "FenceRemote")}};
    return fence;
}

// The fence holds: a low solid wall along each side, open at the gates, so a turn that runs
// wide stays in the field. The walls have no friction and each gate post is round, so a rig
// that meets the fence slides along it and glances off a post rather than catching on it.
void FenceWalls(GameObject* fence, const FarmContent& farm, int crop) {
    const glm::vec2 half = farm.crops[static_cast<size_t>(crop)].areaSize * 0.5f;
    constexpr float kThick = 0.4f, kHigh = 1.3f;
    auto wall = [&](glm::vec2 from, glm::vec2 to) {
        const glm::vec2 centre = (from + to) * 0.5f, extent = glm::abs(to - from);
        if (glm::length(extent) < 0.5f) return;
        auto* box = fence->AddComponent<engine::BoxCollider>();
        box->size = {std::max(extent.x, kThick), kHigh, std::max(extent.y, kThick)};
        box->center = {centre.x, kHigh / 2, centre.y};
        box->friction = 0;
    };
    auto post = [&](glm::vec2 at) {
        auto* round = fence->AddComponent<engine::CapsuleCollider>();
        round->radius = kPostRadius;
        round->height = kHigh + 2 * kPostRadius;
        round->center = {at.x, kHigh / 2, at.y};
        round->friction = 0;
    };
    // Each side as one wall, or in pieces round its gates.
    for (const auto& [a, b] : Sides(half)) {
        const glm::vec2 dir = glm::normalize(b - a);
        float from = 0;
        for (const auto& [open, close] : GateSpans(farm, crop, a, b)) {
            wall(a + dir * from, a + dir * open);
            post(a + dir * open);
            post(a + dir * close);
            from = close;
        }
        wall(a + dir * from, b);
    }
}

// The scenic field of a crop: its ripe crop seen from the other levels' roads.
GameObject* ScenicField(const FarmContent& farm, int crop, GameObject* world) {
    glm::vec2 origin;
    const glm::vec2 size = FieldFootprint(farm, crop, origin);
    GameObject* field = kit::Empty("Fields" + std::to_string(crop), world, Ground(origin));
    const MeshPtr plants = FarmCropModels::Plants(crop);
    const auto looks = FarmCropModels::CoarserLooks(plants);
    const float k = FarmCropModels::kPatch;
    // One cluster a patch: seen from the roads the crop reads as a field, at half the triangles.
    const int columns = static_cast<int>(size.x / k), rows = static_cast<int>(size.y / k);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            Show("Crop", field, plants, {-size.x / 2 + (c + 0.5f) * k, 0, -size.y / 2 + (r + 0.5f) * k})
                ->GetComponent<engine::MeshRenderer>()
                ->coarser = looks;
    return field;
}

// A crop area: the trigger over the whole area, its worked-soil ground (child 0) and the
// welcome sign hidden when the area is first entered (child 1).
GameObject* CropArea(const FarmContent& farm, int index, GameObject* world) {
    const CropContent& crop = farm.crops[static_cast<size_t>(index)];
    GameObject* area = kit::Empty(LevelNumbering::CropAreaName(index), world, Ground(crop.areaCentre));
    area->tag = "FieldArea";
    auto* volume = area->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {crop.areaSize.x - 2, 6, crop.areaSize.y - 2};
    volume->center = {0, 3, 0};
    area->AddComponent<FieldAreaProgress>();
    GameObject* soil = kit::Prop("Soil", area,
                                 FarmModels::Mottled(crop.areaSize - 2.0f, kSoilCells, kSoilColour, 0.1f, 7),
                                 FarmModels::Painted(), {0, 0.025f, 0});
    soil->GetComponent<engine::MeshRenderer>()->castShadows = false;
    // Another area's soil seen from across the farm: a few of its grid's lines, the same shades
    // where they cross. It goes by the middle of the area, so the area the player works, whose
    // middle is never that far off, keeps its grid.
    soil->GetComponent<engine::MeshRenderer>()->coarser = {
        {Below(FarmCropModels::kRemoteFrom + glm::length(crop.areaSize) * 0.5f),
         FarmModels::Mottled(crop.areaSize - 2.0f, kSoilCells, kSoilColour, 0.1f, 7, {0, 4, 7, kSoilCells})}};
    const glm::vec2 gate = Gate(farm, index) - crop.areaCentre;
    GameObject* sign = kit::Empty("Welcome", area, {gate.x * 0.86f, 0, gate.y * 0.86f});
    static const MeshPtr board = FarmModels::Model(
        {Piece(Cube(), {-0.9f, 1.2f, 0}, Rgb(120, 84, 52), {}, {0.16f, 2.4f, 0.16f}),
         Piece(Cube(), {0.9f, 1.2f, 0}, Rgb(120, 84, 52), {}, {0.16f, 2.4f, 0.16f}),
         Piece(Cube(), {0, 2.2f, 0}, Rgb(236, 214, 160), {}, {2.4f, 1.0f, 0.12f})},
        "Sign");
    Show("Board", sign, board, {0, 0, 0}, glm::degrees(std::atan2(-gate.x, -gate.y)));
    GameObject* fence = ShowFence(area, farm, index);
    FenceWalls(fence, farm, index);
    // The guidance's picture of the same fence: the arrow leads through its gates.
    auto* gates = area->AddComponent<FieldGates>();
    gates->half = crop.areaSize * 0.5f;
    gates->gateWidth = kGateWidth;
    for (const GateSpot& g : Gates(farm, index)) gates->gates.push_back({g.at - crop.areaCentre, g.inward});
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
    glm::vec2 origin;
    FieldFootprint(farm, index, origin);
    GameObject* target = kit::Empty("targetsAreas" + std::to_string(index), world, Ground(origin));
    GameObject* beacon = kit::Prop("Beacon", target, engine::Mesh::Cylinder(0.6f, 30, 12),
                                   FarmModels::Glow(glm::vec4(1.0f, 0.85f, 0.2f, 0.35f)), {0, 15, 0});
    beacon->GetComponent<engine::MeshRenderer>()->castShadows = false;
    beacon->SetActive(false);
    GameObject* ring = kit::Prop("Ring", target, engine::Mesh::Cylinder(3.5f, 0.06f, 20),
                                 FarmModels::Glow(glm::vec4(1.0f, 0.9f, 0.3f, 0.5f)),
                                 Ground(Gate(farm, index) - origin, 0.06f));
    ring->GetComponent<engine::MeshRenderer>()->castShadows = false;
    ring->SetActive(false);
    return target;
}

void BuildArrow(GamePlayParts& parts, GameObject* world, const std::vector<GameObject*>& targets) {
    GameObject* arrow = kit::Empty("Arrow", world, {0, 5, 0});
    auto* aim = arrow->AddComponent<DirectionArrow>();
    for (GameObject* t : targets) aim->targetsAreas.emplace_back(t);
    for (GameObject* area : parts.cropAreas) aim->fieldAreas.emplace_back(area);
    aim->wayPoint = kit::Empty("ArrowWay", world);
    static const MeshPtr shape = FarmModels::Model(
        {Piece(FarmModels::Spike(), {0, 0, 0.6f}, glm::vec4(1), {90, 0, 0}, {1.1f, 1.0f, 0.35f}),
         Piece(Cube(), {0, 0, -0.3f}, glm::vec4(1), {}, {0.4f, 0.3f, 1.0f})},
        "Arrow");
    GameObject* look = kit::Prop("ArrowLook", arrow, shape, FarmModels::Glow(Rgb(255, 204, 32)));
    look->transform().SetLocalScale(glm::vec3(0.75f));
    look->GetComponent<engine::MeshRenderer>()->castShadows = false;
    auto* follow = arrow->AddComponent<FarmFollow>();
    follow->candidates = {parts.farmer};
    for (GameObject* vehicle : parts.vehicles) follow->candidates.emplace_back(vehicle);  // whichever drives
    follow->offset = {0, 3.3f, 0};
    if (parts.radar) {
        parts.radar->arrow = arrow;
        parts.radar->candidates = follow->candidates;
    }
}

}  // namespace

void BuildFarmAreas(GamePlayParts& parts) {
    const FarmContent& farm = *parts.farm;
    GameObject* world = parts.world;
    std::vector<GameObject*> targets;
    for (int c = 0; c < LevelNumbering::kCropCount; ++c) {
        parts.cropAreas[static_cast<size_t>(c)] = CropArea(farm, c, world);
        parts.ui->Fields.emplace_back(ScenicField(farm, c, world));
        targets.push_back(FieldTarget(farm, c, world));
    }
    for (int c = 0; c < LevelNumbering::kCropCount; ++c)
        targets.push_back(StoragePoint(farm.crops[static_cast<size_t>(c)], LevelNumbering::kCropCount + c, world));
    BuildArrow(parts, world, targets);
}
