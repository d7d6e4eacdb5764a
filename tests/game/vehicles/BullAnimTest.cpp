/*
 * Checks how the draught vehicle picks its look from the level and how its figures, wheels and
 * sounds then follow pedals and speed. Each test opens a level, then feeds in a velocity and a set
 * of held pedals and runs one step before reading the animator flags. Pedal input comes from a
 * reader that looks in the fixture's own set, so no touch or key input is involved. Gait flags
 * persist between steps, so the order of the drives within a test matters: a later expectation
 * often rests on what an earlier drive left behind.
 */
#include <gtest/gtest.h>

#include <set>

#include "PlayTest.h"
#include "VehicleRig.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/Pedals.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/General.h"
#include "game/vehicles/BullAnimController.h"

namespace playtest {
namespace {

using engine::GameObject;

// The draught vehicle with all three looks: the rig's figures, plough and sprayer, the seed
// cart with its figure and wheel, and the tractor body. It floats without gravity, so its
// speed is what the test gives it.
class BullAnimTest : public PlayTest {
public:
    // The reader answers for a pedal by looking it up in held_, so a test holds a pedal simply by
    // putting its component in that set.
    void SetUp() override {
        PlayTest::SetUp();
        engine::Pedals::SetReader([this](const engine::Component& pedal) { return held_.count(&pedal) > 0; });
    }
    // The reader captures this fixture, so it has to be removed before the fixture is gone;
    // otherwise a later pedal query would reach into a dead object.
    void TearDown() override {
        engine::Pedals::SetReader(nullptr);
        PlayTest::TearDown();
    }

    // The level is set before the rig is built and switched on, because the look depends on it.
    // Speed and gears are copied while the values are still the rig's own: the tractor look
    // changes them to 35 and 3, and LookByJob needs the earlier values to compare the other looks
    // with.
    void Open(int level) {
        General::CurrentLevel = level;
        v_ = VehicleRig::Build(*this, "Cart", {.attachment = false, .draught = true});
        cart_ = v_.object;
        body_ = v_.body;
        controller_ = v_.controller;
        rig_ = v_.rig;
        engineSound_ = v_.engineSound;
        bullSound_ = v_.bullSound;
        brake_ = v_.brake;
        race_ = v_.race;
        defaultMaxSpeed_ = controller_->maxSpeed;
        defaultGears_ = controller_->gears;
        body_->SetKinematic(false);
        cart_->SetActive(true);
        Steps(1);
    }

    // Sets the speed in km/h (forward along +z) and the pedals held, then runs a frame.
    void Drive(float kmh, bool brake, bool accelerator) {
        // Velocity is in metres per second, so 5 km/h becomes about 1.39. The held set is cleared
        // first, which means each call states the complete pedal input and nothing carries over
        // from the call before.
        body_->SetVelocity({0, 0, kmh / 3.6f});
        held_.clear();
        if (brake) held_.insert(brake_);
        if (accelerator) held_.insert(race_);
        Steps(1);
    }

    // All four figures must agree, including those the current look hides, because the flags are
    // switched on every animator and not just on the visible ones.
    void ExpectFigures(bool walk, bool idle, bool reverse) {
        for (auto* a : {&rig_->a1, &rig_->a2, &rig_->a3, &rig_->f}) {
            EXPECT_EQ((*a)->GetBool("walk"), walk) << (*a)->gameObject().name;
            EXPECT_EQ((*a)->GetBool("idle"), idle) << (*a)->gameObject().name;
            EXPECT_EQ((*a)->GetBool("reverse"), reverse) << (*a)->gameObject().name;
        }
    }
    // The three wheel tweens share one setting. Going from 0 to 360 rolls forward and from 360 to
    // 0 rolls back, while the duration is the time for one turn.
    void ExpectWheels(bool on, glm::vec3 from, glm::vec3 to, float duration) {
        for (auto* w : {&rig_->wheelRot, &rig_->sRot_1, &rig_->sRot_2}) {
            EXPECT_EQ((*w)->enabled(), on);
            EXPECT_EQ((*w)->from, from);
            EXPECT_EQ((*w)->to, to);
            EXPECT_FLOAT_EQ((*w)->duration, duration);
        }
    }
    GameObject& SeedCart() { return v_.SeedCart(); }

    VehicleRig v_;
    float defaultMaxSpeed_ = 0;
    int defaultGears_ = 0;
    GameObject* cart_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
    engine::VehicleController* controller_ = nullptr;
    BullAnimController* rig_ = nullptr;
    engine::AudioSource* engineSound_ = nullptr;
    engine::AudioSource* bullSound_ = nullptr;
    engine::Button* brake_ = nullptr;
    engine::Button* race_ = nullptr;
    std::set<const engine::Component*> held_;
};

TEST_F(BullAnimTest, LookByJob) {
    struct Case {
        int level;
        bool rig, plough, sprayer, seedCart, tractor, arrows;
        bool cartShown;  // the tractor looks leave the seed cart as the scene has it (shown here)
    };
    const Case cases[] = {
        {0, true, true, false, false, false, false, false},  {6, false, false, false, true, false, false, true},
        {12, true, false, true, false, false, false, false}, {18, false, false, false, false, true, false, true},
        {24, false, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Open(c.level);
        // Every pass builds a new rig, so this also shows that the shared instance has moved on to
        // the newest one and does not still name the cart destroyed in the pass before.
        EXPECT_EQ(BullAnimController::instance.Get(), rig_);
        for (auto* a : {&rig_->a1, &rig_->a2, &rig_->f}) EXPECT_EQ((*a)->gameObject().activeSelf(), c.rig);
        EXPECT_EQ(rig_->a3->gameObject().activeSelf(), c.seedCart);
        EXPECT_EQ(rig_->plougher->activeSelf(), c.plough);
        EXPECT_EQ(rig_->sprayer->activeSelf(), c.sprayer);
        EXPECT_EQ(SeedCart().activeSelf(), c.cartShown);
        if (c.seedCart) {
            // With the seed cart look the cart's first child is hidden although the cart itself is
            // shown.
            EXPECT_FALSE(SeedCart().transform().GetChild(0).activeSelf());
        }
        const engine::Transform& body = rig_->tractor_body->transform();
        // The first two body parts are hidden through their renderers and stay active as objects,
        // while the third is switched off as a whole. The wheels are handled like the first two.
        EXPECT_EQ(body.GetChild(0).GetComponent<engine::MeshRenderer>()->enabled(), c.tractor);
        EXPECT_EQ(body.GetChild(1).GetComponent<engine::MeshRenderer>()->enabled(), c.tractor);
        EXPECT_EQ(body.GetChild(2).activeSelf(), c.tractor);
        EXPECT_EQ(rig_->exhausts->activeSelf(), c.tractor);
        for (auto& w : rig_->tractor_wheels) EXPECT_EQ(w->GetComponent<engine::MeshRenderer>()->enabled(), c.tractor);
        EXPECT_FLOAT_EQ(controller_->maxSpeed, c.tractor ? 35.0f : defaultMaxSpeed_);
        EXPECT_EQ(controller_->gears, c.tractor ? 3 : defaultGears_);
        EXPECT_EQ(rig_->scrollingArrows->activeSelf(), c.arrows);
        cart_->SetActive(false);  // the next case builds its own
        GameObject::Destroy(cart_);
        // Gives the destruction a step to take effect before the next level is opened.
        Steps(1);
    }
    EXPECT_EQ(Errors(), "");
}

TEST_F(BullAnimTest, GaitFollowsPedalsAndSpeed) {
    Open(0);
    // With no pedal held and no speed the figures idle, and the wheels are off but already set to
    // the forward turn of one second.
    Drive(0, false, false);  // standing
    ExpectFigures(false, true, false);
    ExpectWheels(false, {0, 0, 0}, {360, 0, 0}, 1);
    EXPECT_FALSE(bullSound_->enabled());

    Drive(0, true, false);  // brake at a standstill: reverse, wheels turn back once a second
    ExpectFigures(false, true, true);
    ExpectWheels(true, {360, 0, 0}, {0, 0, 0}, 1);

    Drive(0, false, false);  // released: reverse stays until the accelerator
    ExpectFigures(false, true, true);
    // At 0.9 km/h the speed is below the walking limit of 1, so the accelerator does not start a
    // walk. It does clear the reverse flag that releasing the brake had left set.
    Drive(0.9f, false, true);  // accelerator against an obstacle: standing, reverse cleared
    ExpectFigures(false, true, false);
    ExpectWheels(false, {0, 0, 0}, {360, 0, 0}, 1);

    // Above the limit the accelerator swaps idle for walk, slows the wheels to one turn in two
    // seconds and turns on the animals' sound in place of the engine's.
    Drive(5, false, true);  // walking
    ExpectFigures(true, false, false);
    ExpectWheels(true, {0, 0, 0}, {360, 0, 0}, 2);
    EXPECT_TRUE(bullSound_->enabled());
    EXPECT_FALSE(engineSound_->enabled());
    EXPECT_NEAR(rig_->speed, 5.0f, 1e-3f);

    Drive(4, false, false);  // coasting keeps everything
    ExpectFigures(true, false, false);
    EXPECT_TRUE(bullSound_->enabled());
    // Both pedals are held: reverse comes on and the wheels turn back, yet walk stays set, so the
    // two flags can be true together.
    Drive(4, true, true);  // the brake wins over the accelerator and leaves the gait and sound
    ExpectFigures(true, false, true);
    ExpectWheels(true, {360, 0, 0}, {0, 0, 0}, 1);
    EXPECT_TRUE(bullSound_->enabled());
}

TEST_F(BullAnimTest, ExactlyOneKilometrePerHourIsStanding) {
    Open(0);
    Drive(5, false, true);
    body_->SetVelocity({0, 0, 1.0f / 3.6f});
    // The limit can only be tested if converting 1 km/h to metres per second and back gives
    // exactly 1, so the test stops here should rounding miss it.
    ASSERT_EQ(controller_->CurrentSpeed(), 1.0f);
    // The cart was walking before this, so idle shows that exactly 1 counts as standing and is not
    // merely the starting state.
    Drive(1, false, true);
    ExpectFigures(false, true, false);
}

TEST_F(BullAnimTest, TractorUsesItsOwnSoundAndHiddenFiguresStillSwitch) {
    Open(23);
    Drive(10, false, true);
    EXPECT_TRUE(engineSound_->enabled());
    EXPECT_FALSE(bullSound_->enabled());
    ExpectFigures(true, false, false);
    // The engine sound needs speed too: at a standstill with no pedal held it goes off.
    Drive(0, false, false);
    EXPECT_FALSE(engineSound_->enabled());
}

TEST_F(BullAnimTest, DisabledControllerFreezesTheRigUntilStopAndRestart) {
    Open(1);
    Drive(5, false, true);
    controller_->SetEnabled(false);
    // Stopping with the brake held would normally bring idle and reverse, but with the controller
    // disabled the flags from the last drive remain.
    Drive(0, true, false);
    ExpectFigures(true, false, false);

    // Stopping and restarting work directly on the animator and the wheel, so they take effect
    // even while the controller is disabled.
    rig_->StopAnims();
    EXPECT_TRUE(rig_->a3->GetBool("idle"));
    EXPECT_FALSE(rig_->a3->GetBool("walk"));
    EXPECT_FALSE(rig_->wheelRot->enabled());
    EXPECT_TRUE(rig_->a1->GetBool("walk"));  // only the seed cart's figure
    rig_->RestartAnims();
    EXPECT_FALSE(rig_->a3->GetBool("idle"));
    EXPECT_TRUE(rig_->a3->GetBool("walk"));
    EXPECT_TRUE(rig_->wheelRot->enabled());
}

TEST_F(BullAnimTest, WorkEffects) {
    Open(0);
    struct Case {
        const char* on;
        const char* off;
        engine::Ref<GameObject> BullAnimController::*effect;
    };
    // Each row names an on method, an off method and the member they switch, so one loop covers
    // three effects. The methods are called by name, and the asserted result catches a name that
    // is not found.
    for (const Case c : {Case{"enableDustParticles", "disableDustParticles", &BullAnimController::dustParticles},
                         Case{"enableWaterParticles", "disableWaterParticles", &BullAnimController::waterParticles},
                         Case{"enableMachineDustParticles", "disableMachineDustParticles",
                              &BullAnimController::machineDustParticles}}) {
        SCOPED_TRACE(c.on);
        ASSERT_TRUE(rig_->CallMethod(c.on));
        EXPECT_TRUE((rig_->*c.effect)->activeSelf());
        ASSERT_TRUE(rig_->CallMethod(c.off));
        EXPECT_FALSE((rig_->*c.effect)->activeSelf());
    }
    // Sowing is by hand: the seeding effect only sets the flag the thrown seed reads.
    ASSERT_TRUE(rig_->CallMethod("enableSeedParticles"));
    EXPECT_TRUE(rig_->seedingFlag);
    EXPECT_FALSE(rig_->seedParticles->activeSelf());
    ASSERT_TRUE(rig_->CallMethod("disableSeedParticles"));
    EXPECT_FALSE(rig_->seedingFlag);
}

}  // namespace
}  // namespace playtest
