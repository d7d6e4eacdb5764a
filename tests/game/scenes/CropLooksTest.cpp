#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/FarmCropModels.h"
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
        ASSERT_LE(looks.size(), 2u);
        size_t triangles = near->TriangleCount();
        float from = 0;
        for (const engine::MeshDetail& look : looks) {
            ASSERT_NE(look.mesh, nullptr);
            EXPECT_GT(look.fromDistance, from);
            EXPECT_LT(look.mesh->TriangleCount(), triangles);
            EXPECT_GT(look.mesh->TriangleCount(), 0u);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(look.mesh->boundsMin()[axis], near->boundsMin()[axis] - 0.1f) << "axis " << axis;
                EXPECT_LE(look.mesh->boundsMax()[axis], near->boundsMax()[axis] + 0.1f) << "axis " << axis;
                // and fills about as much of it: no look shrinks to a corner
                EXPECT_GT(look.mesh->boundsMax()[axis] - look.mesh->boundsMin()[axis],
                          0.7f * (near->boundsMax()[axis] - near->boundsMin()[axis]))
                    << "axis " << axis;
            }
            triangles = look.mesh->TriangleCount();
            from = look.fromDistance;
        }
    }
    EXPECT_TRUE(FarmCropModels::CoarserLooks(FarmCropModels::Furrows()).empty());
    EXPECT_TRUE(FarmCropModels::CoarserLooks(nullptr).empty());
}

class CropLooksSceneTest : public twtest::ShippedGamePlayTest {};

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
