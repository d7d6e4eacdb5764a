#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/UIScript.h"
#include "game/scenes/GamePlayScene.h"
#include "game/state/General.h"
#include "support/EngineTest.h"

namespace twtest {

// The shipped "GamePlay" scene on a headless engine with physics and an empty store in memory,
// stepped one physics step a frame.
class ShippedGamePlayTest : public EngineTest {
public:
    static constexpr double kStep = 0.02;
    static std::filesystem::path ShippedFarm() {
        return std::filesystem::path(TW_SOURCE_DIR) / "assets" / "data" / "farm.json";
    }

    engine::RuntimeBuilder Needs() const override {
        return engine::RuntimeBuilder().WithInput().WithPhysics().WithTweens().WithAnimators();
    }
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetAssetRoot(std::filesystem::path(TW_SOURCE_DIR) / "assets");
        RegisterScenes();
    }
    // Empty "Splash" and "Menu" scenes and "GamePlay" from content_; a test that changes content_
    // registers them again.
    void RegisterScenes() {
        engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder([](engine::Scene&) {}));
        engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder([](engine::Scene&) {}));
        engine::SceneManager::AddToBuild("GamePlay", GamePlayBuilder(content_));
    }
    // Loads the level; its objective still shows.
    void Load(int level) {
        General::CurrentLevel = level;
        ASSERT_TRUE(engine::SceneManager::LoadScene("GamePlay"));
        Steps(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    }
    // Loads the level and reads the objective and the guides, so the vehicle answers.
    void Play(int level) {
        ASSERT_NO_FATAL_FAILURE(Load(level));
        UIScript::instance->BtnOk();
        Steps(1);
        for (const char* ok : {"btn_guide1Ok", "btn_guide2Ok"})
            if (auto* b = Obj(ok).GetComponent<engine::Button>(); b && Obj(ok).activeInHierarchy()) b->Press();
        Steps(1);
        ASSERT_FALSE(Vehicle().GetComponent<engine::VehicleController>()->inputHeld);
    }
    void Steps(int n) { Frames(n, kStep); }
    engine::GameObject& Vehicle() const { return *UIScript::instance->tractorArr.at(0); }
    engine::GameObject& Obj(const std::string& name) const {
        engine::GameObject* o = engine::SceneManager::GetActiveScene().Find(name, true);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    std::filesystem::path content_ = ShippedFarm();  // the farm content "GamePlay" is built from
};

}  // namespace twtest
