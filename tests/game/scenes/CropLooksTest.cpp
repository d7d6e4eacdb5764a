#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/FarmCropModels.h"
#include "game/scenes/FarmModels.h"
#include "game/state/LevelNumbering.h"
#include "tests/game/scenes/ShippedGamePlayTest.h"

namespace {

using FarmCropModels::MeshPtr;
namespace LN = LevelNumbering;

// Each crop look made with coarser looks: named for messages.
std::vector<std::pair<std::string, MeshPtr>> LooksWithDetail() {
    std::vector<std::pair<std::string, MeshPtr>> out = {{"tufts", FarmCropModels::Tufts()}};
    for (int crop = 0; crop < LN::kCropCount; ++crop) {
        out.emplace_back("plants of crop " + std::to_string(crop), FarmCropModels::Plants(crop));
        out.emplace_back("shoots of crop " + std::to_string(crop), FarmCropModels::Seedlings(crop));
        out.emplace_back("stubble of crop " + std::to_string(crop), FarmCropModels::Stubble(crop));
    }
    return out;
}

}  // namespace

// Farther looks cost fewer triangles and stand where the crop does: a look turned on its side or
// moved off its patch would stick out of the near look's bounds.
TEST(CropLooksTest, FartherLooksAreCheaperAndKeepTheCropsPlace) {
    for (const auto& [name, near] : LooksWithDetail()) {
        SCOPED_TRACE(name);
        const auto looks = FarmCropModels::CoarserLooks(near);
        ASSERT_GE(looks.size(), 1u);
        ASSERT_LE(looks.size(), 4u);
        size_t triangles = near->TriangleCount();
        float below = 1e9f;  // each look for a smaller picture than the one before
        for (const engine::MeshDetail& look : looks) {
            ASSERT_NE(look.mesh, nullptr);
            EXPECT_LT(look.belowPixelsPerMetre, below);
            EXPECT_GT(look.belowPixelsPerMetre, 0);
            EXPECT_LT(look.mesh->TriangleCount(), triangles);
            EXPECT_GT(look.mesh->TriangleCount(), 0u);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(look.mesh->boundsMin()[axis], near->boundsMin()[axis] - 0.1f) << "axis " << axis;
                EXPECT_LE(look.mesh->boundsMax()[axis], near->boundsMax()[axis] + 0.1f) << "axis " << axis;
                // and fills about as much of it: no look shrinks to a corner (one shape a plant
                // keeps the plants' places, not the reach of their leaves)
                EXPECT_GT(look.mesh->boundsMax()[axis] - look.mesh->boundsMin()[axis],
                          0.55f * (near->boundsMax()[axis] - near->boundsMin()[axis]))
                    << "axis " << axis;
            }
            triangles = look.mesh->TriangleCount();
            below = look.belowPixelsPerMetre;
        }
    }
    EXPECT_TRUE(FarmCropModels::CoarserLooks(FarmCropModels::Furrows()).empty());
    EXPECT_TRUE(FarmCropModels::CoarserLooks(nullptr).empty());
}

// Only a piece standing upright on the ground loses its faces down there; its shape keeps
// every other face, and its bounds.
TEST(CropLooksTest, GroundedPiecesLoseOnlyTheFacesOnTheGround) {
    using FarmModels::Piece;
    const glm::vec4 c(1);
    struct Case {
        const char* what;
        engine::MeshPart piece;
        size_t trianglesLost;
    };
    const Case cases[] = {
        {"a standing post", Piece(FarmModels::Cube(), {1, 0.6f, 2}, c, {0, 30, 0}, {0.2f, 1.2f, 0.2f}), 2},
        {"a drum on end", Piece(FarmModels::Drum(), {0, 0.5f, 0}, c, {}, {0.4f, 1, 0.4f}), 8},
        {"a cone", Piece(FarmModels::Spike(), {0, 0.07f, 0}, c, {}, {0.3f, 0.14f, 0.3f}), 7},
        {"a box off the ground", Piece(FarmModels::Cube(), {0, 0.8f, 0}, c, {}, {0.2f, 1.2f, 0.2f}), 0},
        {"a box tipped over", Piece(FarmModels::Cube(), {0, 0.1f, 0}, c, {0, 0, 90}, {1.2f, 0.2f, 0.2f}), 0},
        {"a drum on its side", Piece(FarmModels::Drum(), {0, 0.65f, 0}, c, {0, 0, 90}, {1.3f, 1.4f, 1.3f}), 0},
        {"a ball", Piece(FarmModels::Ball(), {0, 0.35f, 0}, c, {}, glm::vec3(0.7f)), 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto before = FarmModels::Model({k.piece}, "Before");
        const auto after = FarmModels::Model(FarmModels::Grounded({k.piece}), "After");
        EXPECT_EQ(before->TriangleCount() - after->TriangleCount(), k.trianglesLost);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(after->boundsMin()[axis], before->boundsMin()[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(after->boundsMax()[axis], before->boundsMax()[axis], 1e-4f) << "axis " << axis;
        }
        // What is left faces down nowhere on the ground.
        for (size_t t = 0; t < after->indices().size(); t += 3) {
            bool down = true;
            for (size_t i = 0; i < 3; ++i) {
                const engine::Vertex& v = after->vertices()[after->indices()[t + i]];
                down = down && v.normal.y < -0.99f && v.position.y < 1e-3f;
            }
            EXPECT_FALSE(down && k.trianglesLost > 0) << "triangle " << t / 3;
        }
    }
}

// Ground kept to some lines of its grid covers the same square with fewer, wider cells, and each
// corner it keeps is as bright as in the full grid: the land near the kept lines looks the same.
TEST(CropLooksTest, MottledGroundOnFewerLinesKeepsItsCornersAndItsExtent) {
    const glm::vec4 green(0.4f, 0.6f, 0.3f, 1);
    const auto full = FarmModels::Mottled({60, 60}, 6, green, 0.2f, 9);
    const auto thinned = FarmModels::Mottled({60, 60}, 6, green, 0.2f, 9, {0, 2, 3, 4, 6});
    EXPECT_EQ(full->TriangleCount(), 72u);
    EXPECT_EQ(thinned->TriangleCount(), 32u);
    EXPECT_EQ(thinned->boundsMin(), full->boundsMin());
    EXPECT_EQ(thinned->boundsMax(), full->boundsMax());
    // The cells' areas add up to the square's: no gap, no overlap.
    float area = 0;
    for (size_t t = 0; t < thinned->indices().size(); t += 3) {
        const auto& v = thinned->vertices();
        const glm::vec3 a = v[thinned->indices()[t]].position, b = v[thinned->indices()[t + 1]].position,
                        c = v[thinned->indices()[t + 2]].position;
        const glm::vec3 n = glm::cross(b - a, c - a);
        EXPECT_GT(n.y, 0) << "triangle " << t / 3 << " faces up";
        area += glm::length(n) / 2;
    }
    EXPECT_NEAR(area, 3600, 0.5f);
    int matched = 0;
    for (const engine::Vertex& kept : thinned->vertices())
        for (const engine::Vertex& v : full->vertices())
            if (glm::length(v.position - kept.position) < 1e-3f) {
                EXPECT_EQ(kept.colour, v.colour);
                ++matched;
            }
    EXPECT_EQ(matched, 25);
}

class CropLooksSceneTest : public twtest::ShippedGamePlayTest {};

// Every look a renderer of the scene switches to, the fences' included, is cheaper than the
// one before and stays where the object is: a look moved or turned would show as a jump.
TEST_F(CropLooksSceneTest, EveryCoarserLookInTheSceneIsCheaperAndStaysInItsObjectsBounds) {
    ASSERT_NO_FATAL_FAILURE(Load(LN::Wheat * LN::kLevelsPerCrop + LN::Ploughing));
    int fences = 0;
    for (const auto& o : engine::SceneManager::GetActiveScene().Objects())
        for (auto* r : o->GetComponents<engine::MeshRenderer>()) {
            if (r->coarser.empty()) continue;
            SCOPED_TRACE(o->name + " showing " + r->mesh->name());
            fences += r->mesh->name() == "Fence";
            size_t triangles = r->mesh->TriangleCount();
            for (const engine::MeshDetail& look : r->coarser) {
                ASSERT_NE(look.mesh, nullptr);
                EXPECT_LT(look.mesh->TriangleCount(), triangles);
                triangles = look.mesh->TriangleCount();
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_GE(look.mesh->boundsMin()[axis], r->mesh->boundsMin()[axis] - 0.1f) << "axis " << axis;
                    EXPECT_LE(look.mesh->boundsMax()[axis], r->mesh->boundsMax()[axis] + 0.1f) << "axis " << axis;
                }
            }
        }
    EXPECT_EQ(fences, LN::kCropCount) << "each crop area's fence has its far look";
}

// In the shipped scene every crop on a patch or in a scenic field, and every harvested patch's
// stubble, is drawn with its coarser looks from afar; the field's crop keeps its own mesh.
TEST_F(CropLooksSceneTest, EveryCropInTheSceneCarriesItsCoarserLooks) {
    const int level = LN::Rice * LN::kLevelsPerCrop + LN::Harvesting;
    ASSERT_NO_FATAL_FAILURE(Load(level));
    const MeshPtr rice = FarmCropModels::Plants(LN::Rice), stubble = FarmCropModels::Stubble(LN::Rice);
    int crops = 0, stubbles = 0;
    for (const auto& o : engine::SceneManager::GetActiveScene().Objects())
        for (auto* r : o->GetComponents<engine::MeshRenderer>()) {
            const auto expected = FarmCropModels::CoarserLooks(r->mesh);
            if (expected.empty()) continue;
            SCOPED_TRACE(o->name + " showing " + r->mesh->name());
            ASSERT_EQ(r->coarser.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(r->coarser[i].mesh, expected[i].mesh);
            crops += r->mesh == rice;
            stubbles += r->mesh == stubble;
        }
    EXPECT_GT(crops, 100) << "the rice field's halves and the scenic paddy";
    EXPECT_GT(stubbles, 10) << "the field's worked looks";
}
