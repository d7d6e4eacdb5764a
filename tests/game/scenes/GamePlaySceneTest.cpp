#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorSystem.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/field/DirectionArrow.h"
#include "game/field/FieldAreaProgress.h"
#include "game/field/Manager.h"
#include "game/field/TransportManager.h"
#include "game/level/UIScript.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/LevelContent.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"
#include "game/vehicles/BullAnimController.h"
#include "game/vehicles/EnableRespectiveMachine.h"
#include "game/vehicles/SeedingLevels.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
namespace LN = LevelNumbering;

const std::filesystem::path kShipped = std::filesystem::path(TW_SOURCE_DIR) / "assets" / "data" / "farm.json";

// The real "GamePlay" scene on a headless engine with physics, tweens and animators, an empty
// settings store and no internet. Frames are one physics step long.
class GamePlaySceneTest : public twtest::EngineTest {
public:
    static constexpr double kStep = 0.02;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetAssetRoot(std::filesystem::path(TW_SOURCE_DIR) / "assets");
        engine::Prefs::UseMemory();
        engine::Input::Reset();
        physics_ = std::make_unique<engine::PhysicsWorld>();
        engine_->AddSubsystem(physics_.get());
        engine_->AddSubsystem(&tweens_);
        engine_->AddSubsystem(&animators_);
        engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder([](engine::Scene&) {}));
        engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder([](engine::Scene&) {}));
        engine::SceneManager::AddToBuild("GamePlay", GamePlayBuilder(content_));
    }
    void TearDown() override {
        engine_->RemoveSubsystem(&animators_);
        engine_->RemoveSubsystem(&tweens_);
        engine_->RemoveSubsystem(physics_.get());
        EngineTest::TearDown();
        physics_.reset();
    }

    // Loads "GamePlay" for the level and runs the frame that switches to it and the next.
    void Play(int level) {
        General::CurrentLevel = level;
        ASSERT_TRUE(engine::SceneManager::LoadScene("GamePlay"));
        Steps(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    }
    void Steps(int n) { Frames(n, kStep); }
    void Run(double seconds) { Steps(static_cast<int>(seconds / kStep + 0.5)); }

    GameObject& Obj(const std::string& name) const {
        GameObject* o = engine::SceneManager::GetActiveScene().Find(name, true);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    UIScript& ui() const { return *UIScript::instance; }
    GameObject& Vehicle() const { return *ui().tractorArr.at(0); }
    // Moves the vehicle (or the farmer) and lets physics see it there.
    void Put(GameObject& o, glm::vec3 at, float yaw = 0) {
        engine::Physics::Teleport(o, at, engine::Transform::EulerToQuat({0, yaw, 0}));
        Steps(2);
    }
    void Press(const std::string& name) {
        engine::Button* b = Obj(name).GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->Press()) << name << ": " << b->WhyNotClickable();
        Steps(1);
    }
    std::string Errors() const {
        std::string out;
        for (const auto& line : log_->Lines())
            if (line.level == engine::LogLevel::Error) out += line.text + "\n";
        return out;
    }

    std::filesystem::path content_ = kShipped;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    engine::TweenSystem tweens_;
    engine::AnimatorSystem animators_;
};

TEST_F(GamePlaySceneTest, EveryLevelSetsUpItsOwnObjectsOnly) {
    const FarmContent farm = *LoadFarmContent(kShipped).content;
    for (int level = 0; level < LN::kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Play(level);
        const int crop = LN::CropGroup(level), job = LN::JobOf(level);
        ASSERT_EQ(ui().levels.size(), 25u);
        ASSERT_EQ(ui().machineArea.size(), 25u);
        for (int i = 0; i < 25; ++i) {
            EXPECT_EQ(ui().levels[i]->activeSelf(), i == level) << i;
            EXPECT_EQ(ui().machineArea[i]->activeSelf(), i == level) << i;
        }
        for (int c = 0; c < 5; ++c) EXPECT_EQ(ui().Fields[c]->activeSelf(), c != crop) << c;
        for (int v = 0; v < 4; ++v) EXPECT_EQ(ui().tractorArr[v]->activeSelf(), v == 0) << v;
        const glm::vec3 start = ui().POS[level]->transform().LocalPosition();
        EXPECT_NEAR(Vehicle().transform().Position().x, start.x, 0.2f);
        EXPECT_NEAR(Vehicle().transform().Position().z, start.z, 0.2f);

        GameObject& levelObject = *ui().levels[level];
        const Manager* manager = levelObject.GetComponent<Manager>();
        if (job == LN::Transport) {
            EXPECT_EQ(manager, nullptr);
            ASSERT_NE(levelObject.GetComponent<TransportManager>(), nullptr);
            EXPECT_EQ(levelObject.GetComponent<TransportManager>()->totalBundles, levelObject.transform().ChildCount());
            for (GameObject* bundle : levelObject.transform().Children()) EXPECT_EQ(bundle->tag, "Bundles");
        } else {
            ASSERT_NE(manager, nullptr);
            EXPECT_EQ(Manager::instance.Get(), manager);
            const FieldLayout& field = *farm.levels[static_cast<size_t>(level)].field;
            EXPECT_EQ(manager->totalPatches, static_cast<float>(field.PatchCount()));
        }
        const GameObject& standing = ui().machineArea[level]->transform().GetChild(0);
        EXPECT_EQ(standing.tag == "Machine", job == LN::Harvesting);
        // The camera follows the vehicle in play and the driving controls match the job.
        EXPECT_EQ(Obj("drive_cam").GetComponent<engine::VehicleCamera>()->Target(), &Vehicle());
        EXPECT_EQ(Obj("drive_canvas").activeSelf(), job != LN::Seeding);
        EXPECT_EQ(Obj(engine::ThirdPersonCharacter::kObjectName).activeSelf(), job == LN::Seeding);
    }
    EXPECT_EQ(Errors(), "");
}

}  // namespace
