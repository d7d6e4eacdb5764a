/*
 * Checks three small components driven by the game clock: scrolling water, an object that removes
 * itself, and a thrown seed. Each test runs a known number of 0.02 s frames and compares the
 * result with the time that makes, and two of them set the time scale to 0 to show that a pause
 * halts progress.
 */
#include <gtest/gtest.h>

#include "PlayTest.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/vehicles/SeedFlight.h"
#include "game/vehicles/Water.h"
#include "game/vehicles/destroyMe.h"

namespace playtest {
namespace {

using engine::GameObject;

class SceneryTest : public PlayTest {};

TEST_F(SceneryTest, WaterScrollsWithTheGameClockAndStopsWhilePaused) {
    GameObject* pond = Make("Pond");
    auto* shared = pond->AddComponent<engine::MeshRenderer>();
    shared->sharedMaterial = std::make_shared<engine::Material>("Water");
    const auto sceneMaterial = shared->sharedMaterial;
    auto* water = pond->AddComponent<Water>();
    // 250 frames make 5 s and move the texture by 1, so it scrolls 0.2 each second.
    Frames(250, 0.02);  // 5 s
    const glm::vec2 offset = shared->material().GetTextureOffset("_MainTex");
    EXPECT_NEAR(offset.x, 1.0f, 1e-4f);  // one whole repeat, never wrapped
    EXPECT_NEAR(offset.y, 1.0f, 1e-4f);
    EXPECT_EQ(sceneMaterial->mainTextureOffset(), glm::vec2(0));  // only this object's copy moves
    EXPECT_EQ(water->rend.Get(), shared);

    engine::Time::SetTimeScale(0);
    Frames(50, 0.02);
    EXPECT_NEAR(shared->material().mainTextureOffset().x, 1.0f, 1e-4f);
    engine::Time::SetTimeScale(1);
    // Another 0.5 s adds 0.1, with nothing caught up from the pause.
    Frames(25, 0.02);
    EXPECT_NEAR(shared->material().mainTextureOffset().x, 1.1f, 1e-4f);
}

TEST_F(SceneryTest, DestroyMeRemovesTheObjectWithItsChildrenAfterItsLifetime) {
    GameObject* now = Make("Now");
    now->AddComponent<destroyMe>()->destryAfter = 0;
    GameObject* later = Make("Later");
    engine::Ref<GameObject> child = Make("Child", later);
    auto* timer = later->AddComponent<destroyMe>();
    timer->destryAfter = 1;
    engine::Ref<GameObject> nowRef = now, laterRef = later;

    Frames(1, 0.02);
    EXPECT_FALSE(nowRef);  // a lifetime of 0 ends in the first frame
    Frames(30, 0.02);
    engine::Time::SetTimeScale(0);
    Frames(100, 0.02);  // paused: the lifetime stands still
    ASSERT_TRUE(laterRef);
    // 31 frames ran before the pause, giving 0.62 s; the 100 paused frames add nothing.
    EXPECT_NEAR(timer->timer, 0.62f, 1e-4f);
    engine::Time::SetTimeScale(1);
    // 49 counted frames make 0.98 s, just short of the lifetime of 1; three more make 1.04 s.
    Frames(18, 0.02);
    EXPECT_TRUE(laterRef);
    Frames(3, 0.02);
    EXPECT_FALSE(laterRef);
    EXPECT_FALSE(child);
}

TEST_F(SceneryTest, ThrownSeedFliesAheadAndRestsOnTheGround) {
    GameObject* seed = Make("Seed");
    seed->transform().SetPosition({0, 1, 0});
    seed->transform().SetEulerAngles({0, 90, 0});  // facing +x
    auto* flight = seed->AddComponent<SeedFlight>();
    // After 0.1 s the seed is still on its way up, so it must be higher than its start.
    Frames(5, 0.02);
    const glm::vec3 rising = seed->transform().Position();
    EXPECT_GT(rising.x, 0.2f);
    EXPECT_GT(rising.y, 1.0f);
    EXPECT_NEAR(rising.z, 0.0f, 1e-4f);
    Frames(100, 0.02);
    const glm::vec3 landed = seed->transform().Position();
    EXPECT_FLOAT_EQ(landed.y, flight->groundY);
    // lift 2, gravity 9.81, from 1 up: lands after about 0.70 s, about 2.1 units ahead.
    EXPECT_NEAR(landed.x, 2.1f, 0.05f);
    // Once landed, the seed must not creep or sink, so the position is compared exactly.
    Frames(10, 0.02);
    EXPECT_EQ(seed->transform().Position(), landed);
}

}  // namespace
}  // namespace playtest
