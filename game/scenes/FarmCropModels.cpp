#include "game/scenes/FarmCropModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/scenes/FarmModels.h"
#include "game/scenes/SceneKit.h"
#include "game/state/LevelNumbering.h"

namespace FarmCropModels {

namespace {

using FarmModels::Ball;
using FarmModels::Cube;
using FarmModels::Drum;
using FarmModels::Piece;
using FarmModels::Spike;
using kit::Rgb;

const glm::vec4 kStem = Rgb(78, 140, 52);
const glm::vec4 kLeaf = Rgb(96, 164, 60);
const glm::vec4 kRidge = Rgb(104, 66, 36);
const glm::vec4 kRidgeTop = Rgb(122, 80, 46);
const glm::vec4 kWet = Rgb(74, 50, 34);
const glm::vec4 kPuddle = Rgb(120, 170, 210);
const glm::vec4 kGrass = Rgb(104, 160, 64);

// Cluster positions on half a patch: two columns, `rows` rows, jittered so rows do not look printed.
std::vector<glm::vec3> Spots(int rows) {
    std::vector<glm::vec3> out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 2; ++c) {
            const float jitter = 0.12f * static_cast<float>(((r * 7 + c * 3) % 5) - 2);
            out.push_back({-0.5f + 1.0f * c + jitter, 0, -kPatch / 2 + (r + 0.5f) * kPatch / rows - jitter});
        }
    return out;
}

// How much of a plant a look keeps: all of it, fewer and wider stalks covering about as much of
// the picture (far), one or two shapes for half as many plants, twice as wide (distant), or
// those plants as one shape each (remote).
enum class Detail { Near, Far, Distant, Remote };

void AddPlant(std::vector<engine::MeshPart>& p, int crop, glm::vec3 at, int i, Detail detail) {
    const float turn = 37.0f * static_cast<float>(i);
    const bool far = detail != Detail::Near, distant = detail == Detail::Distant;
    const float twice = distant ? 2.0f : 1.0f;  // a distant plant stands for two
    switch (crop) {
        case 0:  // wheat: golden stalks with heavy ears
            for (int s = 0; s < (far ? 1 : 2); ++s) {
                const glm::vec3 o = far ? at : at + glm::vec3(0.16f * (s - 0.5f), 0, 0.08f * ((s + i) % 3 - 1));
                const float wide = (far ? 2.0f : 1.0f) * twice;
                p.push_back(Piece(Cube(), o + glm::vec3(0, 0.45f, 0), Rgb(214, 178, 70), {4.0f * (s - 1), turn, 0},
                                  {0.05f * wide, 0.9f, 0.05f * wide}));
                p.push_back(Piece(Cube(), o + glm::vec3(0, 0.98f, 0), Rgb(232, 190, 66), {0, turn, 0},
                                  {0.1f * wide, 0.24f, 0.1f * wide}));
            }
            break;
        case 1:  // sunflower: tall stalk, a yellow head with a brown heart, facing the sun
            p.push_back(Piece(Cube(), at + glm::vec3(0, 0.8f, 0), kStem, {0, turn, 0}, {0.08f * twice, 1.6f, 0.08f}));
            if (!distant)
                p.push_back(
                    Piece(Cube(), at + glm::vec3(0.15f, 0.8f, 0), kLeaf, {0, turn, -40}, {0.35f, 0.05f, 0.22f}));
            // (a distant head keeps its size: as a prism it already stands wider than the disc)
            p.push_back(
                Piece(Drum(), at + glm::vec3(0, 1.65f, 0.08f), Rgb(250, 204, 30), {70, 0, 0}, {0.6f, 0.06f, 0.6f}));
            if (!distant)
                p.push_back(
                    Piece(Drum(), at + glm::vec3(0, 1.66f, 0.12f), Rgb(110, 66, 30), {70, 0, 0}, {0.3f, 0.07f, 0.3f}));
            break;
        case 2:  // corn: the tallest, with arching leaves and a yellow cob
            p.push_back(Piece(Cube(), at + glm::vec3(0, 1.0f, 0), Rgb(110, 160, 60), {0, turn, 0},
                              {0.09f * twice, 2.0f, 0.09f * twice}));
            p.push_back(Piece(Cube(), at + glm::vec3(0.25f, 1.1f, 0), kLeaf, {0, turn, -35},
                              {0.6f, 0.04f * twice, 0.14f * twice}));
            p.push_back(Piece(Cube(), at + glm::vec3(-0.25f, 1.5f, 0), kLeaf, {0, turn, 35},
                              {0.6f, 0.04f * twice, 0.14f * twice}));
            if (far) break;  // the cob a couple of pixels wide from there
            p.push_back(Piece(Cube(), at + glm::vec3(0.08f, 1.2f, 0.05f), Rgb(244, 206, 70), {0, turn, -12},
                              {0.14f, 0.4f, 0.14f}));
            break;
        case 3:  // rice: low grassy tufts with drooping grain
            for (int s = 0; s < (distant ? 1 : far ? 2 : 3); ++s) {
                const float a = (far ? 180.0f : 120.0f) * s + turn, wide = (far ? 1.5f : 1.0f) * twice;
                p.push_back(Piece(Cube(), at + glm::vec3(0, 0.3f, 0), Rgb(150, 176, 70), {14, a, 0},
                                  {0.04f * wide, 0.62f, 0.04f * wide}));
                p.push_back(Piece(Cube(), at + glm::vec3(0, 0.6f, 0), Rgb(212, 190, 100), {40, a, 0},
                                  {0.06f * wide, 0.2f, 0.06f * wide}));
            }
            break;
        default:  // cotton: round bushes with white bolls
            // (a distant bush wider, its foot as high off the ground)
            p.push_back(Piece(Ball(), at + glm::vec3(0, distant ? 0.56f : 0.5f, 0), Rgb(74, 120, 50), {},
                              glm::vec3(distant ? 0.82f : 0.7f)));
            for (int b = 0; b < 4; b += distant ? 4 : far ? 3 : 1) {
                const float x = (b % 2 ? 0.22f : -0.22f), z = (b / 2 ? 0.2f : -0.2f);
                p.push_back(Piece(Cube(), at + glm::vec3(x, 0.72f + 0.08f * (b % 2), z),
                                  glm::vec4(0.98f, 0.98f, 0.96f, 1), {0, 30.0f * b, 20},
                                  glm::vec3(far ? 0.28f : 0.2f)));
            }
            break;
    }
}

template <size_t N>
MeshPtr PerCrop(std::array<MeshPtr, N>& cache, int crop, MeshPtr (*make)(int)) {
    const size_t i = static_cast<size_t>(crop < 0 || crop >= static_cast<int>(N) ? 0 : crop);
    if (!cache[i]) cache[i] = make(static_cast<int>(i));
    return cache[i];
}

// Every other spot, zigzagging across the rows so both columns keep some.
bool EveryOther(size_t spot) { return (spot / 2 + spot % 2) % 2 == 0; }

// One upright piece standing for a whole plant: as tall as the plant, about as much of it seen
// from the side, in its pieces' colours mixed by how much of each shows there. Slender, it is
// drawn as a prism (a pyramid would keep the area but lose the plant's height).
engine::MeshPart Standing(const std::vector<engine::MeshPart>& plant, glm::vec3 at) {
    glm::vec3 lo(1e9f), hi(-1e9f), colour(0);
    float area = 0;
    for (const engine::MeshPart& piece : plant) {
        FarmModels::GrowBounds(piece, lo, hi);
        // The piece's bounds as a slanted box: its outline seen along x or along z, the smaller
        // (a sunflower's head, a disc, shows its face to one side only).
        const glm::vec3 size = piece.mesh->boundsMax() - piece.mesh->boundsMin();
        const glm::vec3 e0 = glm::vec3(piece.transform[0]) * size.x, e1 = glm::vec3(piece.transform[1]) * size.y,
                        e2 = glm::vec3(piece.transform[2]) * size.z;
        const glm::vec3 faces[] = {glm::cross(e0, e1), glm::cross(e1, e2), glm::cross(e2, e0)};
        float alongX = 0, alongZ = 0;
        for (const glm::vec3& f : faces) {
            alongX += std::abs(f.x);
            alongZ += std::abs(f.z);
        }
        const float seen = std::min(alongX, alongZ);
        colour += glm::vec3(piece.colour) * seen;
        area += seen;
    }
    const float height = hi.y - lo.y,
                wide = std::min(area / std::max(height, 1e-3f), std::max(hi.x - lo.x, hi.z - lo.z));
    return Piece(Cube(), {at.x, (lo.y + hi.y) / 2, at.z}, glm::vec4(colour / std::max(area, 1e-6f), 1), {},
                 {wide, height, wide});
}

std::vector<engine::MeshPart> PlantPieces(int crop, Detail detail) {
    std::vector<engine::MeshPart> p;
    const auto spots = Spots(3);
    for (size_t i = 0; i < spots.size(); ++i) {
        if ((detail == Detail::Distant || detail == Detail::Remote) && !EveryOther(i)) continue;
        if (detail != Detail::Remote) {
            AddPlant(p, crop, spots[i], static_cast<int>(i), detail);
            continue;
        }
        std::vector<engine::MeshPart> plant;
        AddPlant(plant, crop, spots[i], static_cast<int>(i), Detail::Distant);
        p.push_back(Standing(plant, spots[i]));
    }
    return p;
}

float Below(float distance) { return engine::PixelsPerMetre(distance, kLookRows, kLookFieldOfView); }

// The coarser looks of each model, by the model (see CoarserLooks).
std::map<const engine::Mesh*, std::vector<engine::MeshDetail>>& Looks() {
    static std::map<const engine::Mesh*, std::vector<engine::MeshDetail>> looks;
    return looks;
}

// A model with its middle look (the same pieces, cheaper shapes) and, where each is cheaper
// still, its far, distant and remote looks. No piece standing on the ground keeps its bottom face.
MeshPtr WithLooks(const std::vector<engine::MeshPart>& near, const std::vector<engine::MeshPart>& far, const char* name,
                  const std::vector<engine::MeshPart>& distant = {}, const std::vector<engine::MeshPart>& remote = {}) {
    using FarmModels::Coarser;
    using FarmModels::Grounded;
    MeshPtr model = FarmModels::Model(Grounded(near), name);
    auto& looks = Looks()[model.get()];
    looks = {{Below(kMiddleFrom), FarmModels::Model(Grounded(Coarser(near)), (std::string(name) + "Middle").c_str())}};
    auto add = [&looks](float from, MeshPtr look) {
        if (look->TriangleCount() < looks.back().mesh->TriangleCount()) looks.push_back({Below(from), std::move(look)});
    };
    add(kFarFrom, FarmModels::Model(Grounded(Coarser(far, true)), (std::string(name) + "Far").c_str()));
    if (!distant.empty())
        add(kDistantFrom, FarmModels::Model(Grounded(Coarser(distant, true)), (std::string(name) + "Distant").c_str()));
    if (!remote.empty())
        add(kRemoteFrom, FarmModels::Model(Grounded(Coarser(remote, true)), (std::string(name) + "Remote").c_str()));
    return model;
}

MeshPtr MakePlants(int crop) {
    return WithLooks(PlantPieces(crop, Detail::Near), PlantPieces(crop, Detail::Far), "Plants",
                     PlantPieces(crop, Detail::Distant), PlantPieces(crop, Detail::Remote));
}

// Shoots: a stem with two leaves in a V. From afar every other shoot stands for two, its leaves
// longer (far), then as one small green block as wide as the two Vs it stands for (distant):
// a shoot is a few pixels high there.
MeshPtr MakeSeedlings(int crop) {
    std::vector<engine::MeshPart> near, far, distant;
    const glm::vec4 green = crop == 3 ? Rgb(150, 200, 80) : Rgb(110, 190, 70);
    auto shoot = [&green](std::vector<engine::MeshPart>& p, glm::vec3 at, float longer) {
        p.push_back(Piece(Cube(), at + glm::vec3(0, 0.15f, 0), kStem, {}, {0.05f * longer, 0.3f, 0.05f * longer}));
        p.push_back(
            Piece(Cube(), at + glm::vec3(-0.1f * longer, 0.3f, 0), green, {0, 0, 35}, {0.22f * longer, 0.03f, 0.12f}));
        p.push_back(
            Piece(Cube(), at + glm::vec3(0.1f * longer, 0.34f, 0), green, {0, 0, -35}, {0.22f * longer, 0.03f, 0.12f}));
    };
    const auto spots = Spots(4);
    for (size_t i = 0; i < spots.size(); ++i) {
        shoot(near, spots[i], 1);
        if (!EveryOther(i)) continue;
        shoot(far, spots[i], 1.4f);
        distant.push_back(Piece(Cube(), spots[i] + glm::vec3(0, 0.18f, 0), green, {}, {0.4f, 0.36f, 0.24f}));
    }
    return WithLooks(near, far, "Seedlings", distant);
}

MeshPtr MakeStubble(int crop) {
    const glm::vec4 straw = crop == 4 ? Rgb(150, 120, 80) : Rgb(206, 178, 104);
    const engine::MeshPart bed = Piece(Cube(), {0, 0.03f, 0}, Rgb(176, 148, 92), {},
                                       {kPatch - 0.1f, 0.06f, kPatch - 0.1f});
    std::vector<engine::MeshPart> p = {bed}, far = {bed}, distant = {bed};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            p.push_back(Piece(Cube(), {-1.5f + c, 0.12f, -1.5f + r}, straw, {0, 20.0f * c, 0}, {0.3f, 0.14f, 0.1f}));
            // Farther, half as many straws, each as long as two.
            if (c % 2 == 0)
                far.push_back(
                    Piece(Cube(), {-1.0f + c, 0.12f, -1.5f + r}, straw, {0, 20.0f * c, 0}, {0.6f, 0.14f, 0.1f}));
        }
        // From afar a row of straws reads as one low line.
        distant.push_back(Piece(Cube(), {0, 0.12f, -1.5f + r}, straw, {}, {3.3f, 0.14f, 0.1f}));
    }
    return WithLooks(p, far, "Stubble", distant);
}

MeshPtr MakeBundle(int crop) {
    std::vector<engine::MeshPart> p;
    switch (crop) {
        case 0:  // a round golden bale
            p = {Piece(Drum(), {0, 0.65f, 0}, Rgb(226, 190, 84), {0, 0, 90}, {1.3f, 1.4f, 1.3f}),
                 Piece(Drum(), {0, 0.65f, 0}, Rgb(180, 60, 40), {0, 0, 90}, {1.32f, 0.12f, 1.32f})};
            break;
        case 1:  // a crate of sunflower heads
            p = {Piece(Cube(), {0, 0.45f, 0}, Rgb(150, 104, 56), {}, {1.4f, 0.9f, 1.1f})};
            for (int i = 0; i < 4; ++i)
                p.push_back(Piece(Drum(), {-0.35f + 0.7f * (i % 2), 0.95f, -0.25f + 0.5f * (i / 2)}, Rgb(250, 204, 30),
                                  {}, {0.5f, 0.08f, 0.5f}));
            break;
        case 2:  // a crate of cobs
            p = {Piece(Cube(), {0, 0.45f, 0}, Rgb(150, 104, 56), {}, {1.4f, 0.9f, 1.1f})};
            for (int i = 0; i < 5; ++i)
                p.push_back(
                    Piece(Cube(), {-0.5f + 0.25f * i, 0.98f, 0}, Rgb(244, 206, 70), {0, 0, 90}, {0.18f, 0.9f, 0.18f}));
            break;
        case 3:  // an upright rice sheaf, tied in the middle
            p = {Piece(Drum(), {0, 0.7f, 0}, Rgb(200, 186, 110), {}, {0.8f, 1.4f, 0.8f}),
                 Piece(Drum(), {0, 0.7f, 0}, Rgb(120, 90, 50), {}, {0.84f, 0.12f, 0.84f}),
                 Piece(Spike(), {0, 1.55f, 0}, Rgb(214, 196, 118), {}, {0.9f, 0.4f, 0.9f})};
            break;
        default:  // a square cotton bale with straps
            p = {Piece(Cube(), {0, 0.6f, 0}, glm::vec4(0.97f, 0.97f, 0.95f, 1), {}, {1.4f, 1.2f, 1.2f}),
                 Piece(Cube(), {-0.4f, 0.6f, 0}, Rgb(90, 120, 170), {}, {0.08f, 1.22f, 1.22f}),
                 Piece(Cube(), {0.4f, 0.6f, 0}, Rgb(90, 120, 170), {}, {0.08f, 1.22f, 1.22f})};
            break;
    }
    return FarmModels::Model(FarmModels::Grounded(p), "Bundle");
}

MeshPtr MakeLoadPiece(int crop) {
    return FarmModels::Model({Piece(Bundle(crop), {0, 0, 0}, glm::vec4(1), {}, glm::vec3(0.55f))}, "LoadPiece");
}

}  // namespace

std::vector<engine::MeshDetail> CoarserLooks(const MeshPtr& model) {
    const auto found = Looks().find(model.get());
    return found == Looks().end() ? std::vector<engine::MeshDetail>{} : found->second;
}

MeshPtr Plants(int crop) {
    static std::array<MeshPtr, LevelNumbering::kCropCount> cache;
    return PerCrop(cache, crop, &MakePlants);
}
MeshPtr Seedlings(int crop) {
    static std::array<MeshPtr, LevelNumbering::kCropCount> cache;
    return PerCrop(cache, crop, &MakeSeedlings);
}
MeshPtr Stubble(int crop) {
    static std::array<MeshPtr, LevelNumbering::kCropCount> cache;
    return PerCrop(cache, crop, &MakeStubble);
}
MeshPtr Bundle(int crop) {
    static std::array<MeshPtr, LevelNumbering::kCropCount> cache;
    return PerCrop(cache, crop, &MakeBundle);
}
MeshPtr LoadPiece(int crop) {
    static std::array<MeshPtr, LevelNumbering::kCropCount> cache;
    return PerCrop(cache, crop, &MakeLoadPiece);
}

MeshPtr Tufts() {
    static const MeshPtr m = [] {
        std::vector<engine::MeshPart> p;
        for (const glm::vec3& at : Spots(4)) {
            p.push_back(Piece(Spike(), at + glm::vec3(0, 0.07f, 0), kGrass, {}, {0.35f, 0.14f, 0.35f}));
            p.push_back(
                Piece(Spike(), at + glm::vec3(0.25f, 0.05f, 0.3f), Rgb(124, 176, 70), {}, {0.25f, 0.1f, 0.25f}));
        }
        return WithLooks(p, p, "Tufts");
    }();
    return m;
}

namespace {
void Ridges(std::vector<engine::MeshPart>& p, float fromX, int count, float height) {
    for (int i = 0; i < count; ++i) {
        const float x = fromX + 0.8f * static_cast<float>(i);
        p.push_back(Piece(Cube(), {x, height / 2, 0}, kRidge, {}, {0.6f, height, kPatch - 0.1f}));
        p.push_back(Piece(Cube(), {x, height, 0}, kRidgeTop, {0, 0, 45}, {0.3f, 0.3f, kPatch - 0.1f}));
    }
}
}  // namespace

MeshPtr FurrowHalf() {
    static const MeshPtr m = [] {
        std::vector<engine::MeshPart> p;
        Ridges(p, -0.6f, 3, 0.1f);
        return FarmModels::Model(FarmModels::Grounded(p), "FurrowHalf");
    }();
    return m;
}

MeshPtr Furrows() {
    static const MeshPtr m = [] {
        std::vector<engine::MeshPart> p;
        Ridges(p, -1.6f, 5, 0.14f);
        return FarmModels::Model(FarmModels::Grounded(p), "Furrows");
    }();
    return m;
}

MeshPtr SownBed() {
    static const MeshPtr m = [] {
        std::vector<engine::MeshPart> p = {
            Piece(Cube(), {0, 0.13f, 0}, glm::vec4(1), {}, {kPatch - 0.1f, 0.26f, kPatch - 0.1f})};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c)
                p.push_back(Piece(Cube(), {-1.5f + r, 0.28f, -1.6f + 0.64f * c}, Rgb(236, 214, 150), {0, 30.0f * c, 0},
                                  {0.12f, 0.05f, 0.12f}));
        return FarmModels::Model(FarmModels::Grounded(p), "SownBed");
    }();
    return m;
}

MeshPtr WetSoil() {
    static const MeshPtr m = [] {
        return FarmModels::Model(
            FarmModels::Grounded({Piece(Cube(), {0, 0.04f, 0}, kWet, {}, {kPatch - 0.1f, 0.08f, kPatch - 0.1f}),
                                  Piece(Drum(), {-0.9f, 0.085f, 0.8f}, kPuddle, {}, {1.2f, 0.02f, 0.8f}),
                                  Piece(Drum(), {1.0f, 0.085f, -1.0f}, kPuddle, {}, {0.8f, 0.02f, 1.1f})}),
            "WetSoil");
    }();
    return m;
}

MeshPtr Seed() {
    static const MeshPtr m = [] {
        std::vector<engine::MeshPart> p;
        for (int i = 0; i < 5; ++i)
            p.push_back(Piece(Cube(), {0.06f * (i - 2), 0.03f * (i % 2), 0.05f * ((i * 3) % 5 - 2)}, Rgb(236, 214, 150),
                              {0, 40.0f * i, 0}, glm::vec3(0.07f)));
        return FarmModels::Model(p, "Seed");
    }();
    return m;
}

std::shared_ptr<engine::Material> SownMaterial() {
    static const std::shared_ptr<engine::Material> m = [] {
        auto material = std::make_shared<engine::Material>("Sown", glm::vec4(1));
        material->SetMainTexture(engine::Texture::Stripes(Rgb(92, 62, 38), Rgb(70, 46, 28), 64, 8, true));
        return material;
    }();
    return m;
}

}  // namespace FarmCropModels
