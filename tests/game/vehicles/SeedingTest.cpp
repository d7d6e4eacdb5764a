/*
 * Plays the sowing job from start to end: the farmer walks to the cart, drives to the shop, waits
 * there, drives to the field and throws seeds on foot. One level controller moves through these
 * stages by switching objects, cameras and the cart's control on and off, and triggers or direct
 * calls take it from one stage to the next. The fixture builds every object the controller refers
 * to, and the tests then put the farmer or the cart into trigger volumes. Throwing links the
 * farmer's animation event, the rig's seeding flag and the field's patch count.
 */
#include <gtest/gtest.h>

#include "FieldRig.h"
#include "LevelStage.h"
#include "PlayTest.h"
#include "VehicleRig.h"
#include "engine/anim/Animator.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/field/Manager.h"
#include "game/vehicles/AnimEvent.h"
#include "game/vehicles/BullAnimController.h"
#include "game/vehicles/DoorTrigger.h"
#include "game/vehicles/EnableRespectiveMachine.h"
#include "game/vehicles/SeedFlight.h"
#include "game/vehicles/SeedingLevels.h"
#include "game/vehicles/SeedingTrigger.h"
#include "game/vehicles/ShopTrigger.h"
#include "game/vehicles/destroyMe.h"

namespace playtest {
namespace {

using engine::GameObject;

// Where things stand for crop c: the farmer starts at (5 + 100c, 0, 40), the door trigger
// waits at (100, 0, 40); the shop stands at (100c, 0, 60), the sowing trigger at
// (100c, 0, 80) and the farmer sows from (3 + 100c, 0, 80) facing -z, over a one-patch field.
class SeedingTest : public PlayTest {
public:
    // The controller's host stays inactive while its references are filled in and is switched on
    // last, so it starts with the farmer, shop, triggers and markers already in place. Activated
    // any earlier, it would begin with empty references.
    void Open(int level) {
        cart_ = VehicleRig::Build(*this, "Cart", {.attachment = true, .draught = true, .bodyPiece = "Body(Clone)"});
        stage_ = LevelStage::Open(level, {cart_.object});

        GameObject* host = Make("SeedingLevels");
        host->SetActive(false);
        seeding_ = host->AddComponent<SeedingLevels>();
        auto hidden = [&](const char* name) {
            GameObject* o = Make(name);
            o->SetActive(false);
            return o;
        };
        seeding_->vehicle = cart_.object;
        farmer_ = hidden(engine::ThirdPersonCharacter::kObjectName);
        farmer_->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.5f);
        farmer_->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        walker_ = farmer_->AddComponent<engine::ThirdPersonCharacter>();
        walkAnimations_ = std::make_shared<engine::AnimatorController>("Walk");
        walkAnimations_->AddState("Walk", nullptr);
        farmer_->AddComponent<engine::Animator>()->SetController(walkAnimations_);
        Make("Model", farmer_);
        // The order of the farmer's children matters: the model is 0, the seed bag 1 and the hand
        // 2. Tests find the bag by index 1 and the first thrown seed by index 3, so a new child
        // added here would shift them.
        Make("SeedBag", farmer_)->SetActive(false);
        GameObject* hand = Make("insidePlayerPOS", farmer_);
        hand->transform().SetLocalPosition({0, 1, 0.3f});
        thrower_ = farmer_->AddComponent<AnimEvent>();
        thrower_->insidePlayerPOS = hand;
        // The seed to be copied sits under an inactive parent, which keeps its flight and its
        // three second lifetime from running before it is thrown. Copies go under the farmer
        // instead and are active there.
        GameObject* templates = hidden("Templates");
        GameObject* seed = Volume("Seed", glm::vec3(0), glm::vec3(0.2f), true, templates);
        seed->tag = "Seeder";
        seed->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        seed->AddComponent<SeedFlight>();
        seed->AddComponent<destroyMe>()->destryAfter = 3;
        thrower_->seeds = seed;

        sowing_ = std::make_shared<engine::AnimatorController>("Sowing");
        auto throwing = std::make_shared<engine::AnimationClip>();
        throwing->name = "Throw";
        // The event fires half a second into the clip and finds its method on the farmer by name,
        // so the spelling must match that of the component's method exactly.
        throwing->events.push_back({0.5f, "InstatntiateParticles", 0});
        sowing_->AddState("Throw", throwing);
        seeding_->newController = sowing_;

        seeding_->fCam = hidden("fCam");
        seeding_->cf2 = Make("cf2");
        // The walking controls are hidden by a scale of zero and not by switching the object off,
        // and ExpectOnFoot reads the scale for that reason.
        seeding_->cf2->transform().SetLocalScale(glm::vec3(0));
        seeding_->drive_canvas = Make("drive_canvas");
        seeding_->drive_cam = Make("drive_cam");
        seeding_->farmer = farmer_;
        GameObject* door = Volume("doorTriggObj", {100, 0, 40}, glm::vec3(2));
        door->SetActive(false);
        door->AddComponent<DoorTrigger>()->doorBtn = hidden("doorBtn");
        seeding_->doorTriggObj = door;
        seeding_->sittingFarmer = hidden("sittingFarmer");
        seeding_->shopkeeper = hidden("shopkeeper");
        seeding_->cartSacks = hidden("cartSacks");
        // Starts inactive and far from everything, so a test that finds it beside the field knows
        // the level controller moved it there.
        GameObject* sowingTrigger = Volume("seedingTrigg", kFarAway, glm::vec3(2));
        sowingTrigger->SetActive(false);
        sowingTrigger->AddComponent<SeedingTrigger>();
        seeding_->seedingTrigg = sowingTrigger;
        GameObject* shop = hidden("shop");
        // The sign has to be child 0 and the trigger child 1, because the tests reach both by
        // index.
        Make("ShopSign", shop)->SetActive(false);
        Volume("ShopTrigger", glm::vec3(0), glm::vec3(2), true, shop)->AddComponent<ShopTrigger>();
        seeding_->shop = shop;
        // The five crops lie 100 units apart along x, so using the wrong crop number would put
        // things visibly in the wrong place. Crop 1, for example, has its shop at x 100 and its
        // farmer at x 105.
        for (int c = 0; c < 5; ++c) {
            const float x = 100.0f * c;
            seeding_->seedingFarmerPOS.emplace_back(Marker({5 + x, 0, 40}, {0, 45, 0}));
            seeding_->shopPOS.emplace_back(Marker({x, 0, 60}, {0, 90, 0}));
            seeding_->seedingTriggerPOS.emplace_back(Marker({x, 0, 80}, {0, 10, 0}));
            seeding_->fieldFarmerPOS.emplace_back(Marker({3 + x, 0, 80}, {0, 180, 0}));
        }
        // The patch lies where a thrown seed comes down: the farmer sows from z 80 facing -z, the
        // hand is 0.3 ahead and the flight covers about 2.1, which gives z 77.6, close to the
        // patch at 77.9.
        field_ = FieldRig::Build(*this, 1, {3, 0, 77.9f});
        host->SetActive(true);
        Steps(1);
    }

    GameObject* Marker(glm::vec3 at, glm::vec3 euler) {
        GameObject* m = Make("Marker");
        m->transform().SetLocalPosition(at);
        m->transform().SetEulerAngles(euler);
        return m;
    }
    GameObject& DoorButton() { return *seeding_->doorTriggObj->GetComponent<DoorTrigger>()->doorBtn; }
    // Both halves count: the body no longer responds to forces and the driver's controls are off.
    bool Frozen() { return cart_.body->isKinematic() && !cart_.controller->enabled(); }
    // Walking and driving exclude each other, so one flag decides all five: farmer, walking camera
    // and walking controls on one side, driving camera and driving canvas on the other.
    void ExpectOnFoot(bool onFoot) {
        EXPECT_EQ(farmer_->activeSelf(), onFoot);
        EXPECT_EQ(seeding_->fCam->activeSelf(), onFoot);
        EXPECT_EQ(seeding_->cf2->transform().LocalScale(), glm::vec3(onFoot ? 1.0f : 0.0f));
        EXPECT_EQ(seeding_->drive_cam->activeSelf(), !onFoot);
        EXPECT_EQ(seeding_->drive_canvas->activeSelf(), !onFoot);
    }
    // The cart drives to a place and stops there.
    void Drive(glm::vec3 at) { Place(cart_.object, at); }

    VehicleRig cart_;
    LevelStage stage_;
    SeedingLevels* seeding_ = nullptr;
    GameObject* farmer_ = nullptr;
    engine::ThirdPersonCharacter* walker_ = nullptr;
    AnimEvent* thrower_ = nullptr;
    std::shared_ptr<engine::AnimatorController> walkAnimations_, sowing_;
    FieldRig field_;
};

// For a level with another job the controller registers itself as the instance but leaves the
// farmer, door and shop hidden and the cart ready to drive.
TEST_F(SeedingTest, OtherJobsOnlyPublishTheController) {
    Open(2);
    EXPECT_EQ(SeedingLevels::instance.Get(), seeding_);
    EXPECT_FALSE(seeding_->doorTriggObj->activeSelf());
    EXPECT_FALSE(seeding_->shop->activeSelf());
    EXPECT_FALSE(farmer_->activeSelf());
    EXPECT_TRUE(cart_.controller->enabled());
    EXPECT_TRUE(seeding_->drive_cam->activeSelf());
}

TEST_F(SeedingTest, TheWholeSowingDay) {
    Open(6);  // sunflower: crop 1
    // The guide step is set by hand, as nothing here advances it. The number chooses both the text
    // and the picture, so 1 must bring up "step 1" with child 1.
    stage_.ui->guide2_counter = 1;
    // Walking to the cart.
    EXPECT_EQ(seeding_->lvlNum, 1);
    ExpectOnFoot(true);
    EXPECT_TRUE(Frozen());
    EXPECT_FALSE(cart_.attach->enabled());
    EXPECT_TRUE(seeding_->doorTriggObj->activeSelf());
    EXPECT_TRUE(seeding_->shop->activeSelf());
    EXPECT_TRUE(seeding_->shop->transform().GetChild(0).activeSelf());
    EXPECT_EQ(farmer_->transform().LocalPosition(), glm::vec3(105, 0, 40));
    EXPECT_NEAR(farmer_->transform().EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(seeding_->seedingTrigg->transform().LocalPosition(), glm::vec3(100, 0, 80));
    EXPECT_NEAR(seeding_->seedingTrigg->transform().EulerAngles().y, 0.0f, 1e-3f);  // position only
    EXPECT_EQ(seeding_->shop->transform().LocalPosition(), glm::vec3(100, 0, 60));

    Drive({100, 0, 40});  // only the farmer opens the door
    EXPECT_FALSE(DoorButton().activeSelf());
    // The cart has just stood in this same volume without effect, so the button now appearing
    // shows that the trigger tells the two apart.
    Place(farmer_, {100, 0, 40});
    EXPECT_TRUE(DoorButton().activeSelf());
    EXPECT_TRUE(stage_.ui->Guide2Panel->activeSelf());
    EXPECT_EQ(stage_.ui->guide2Text->text, "step 1");
    EXPECT_TRUE(stage_.Guide2Child(1).activeSelf());
    Place(farmer_, {105, 0, 40});  // and walks away again
    EXPECT_FALSE(DoorButton().activeSelf());
    Place(farmer_, {100, 0, 40});
    Place(farmer_, {100, 0, 60});  // the farmer walking into the shop buys nothing
    EXPECT_FALSE(seeding_->shopkeeper->activeSelf());
    Place(farmer_, {100, 0, 40});

    // Driving to the shop.
    stage_.ui->guide2_counter = 2;
    ASSERT_TRUE(seeding_->CallMethod("DoorFunction"));
    ExpectOnFoot(false);
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(cart_.attach->enabled());
    EXPECT_FALSE(DoorButton().activeSelf());
    EXPECT_TRUE(seeding_->sittingFarmer->activeSelf());
    EXPECT_FALSE(seeding_->doorTriggObj->activeSelf());
    // The cart goes to the sowing place too early. Still being in the driving view proves that the
    // stages cannot be taken out of order.
    Drive({100, 0, 80});  // the sowing trigger is still hidden
    EXPECT_TRUE(seeding_->drive_cam->activeSelf());

    // At the shop for three seconds.
    Drive({100, 0, 60});
    EXPECT_TRUE(seeding_->shopkeeper->activeSelf());
    EXPECT_TRUE(Frozen());
    // Stopping at the shop freezes the cart but leaves its attachment component on, unlike the
    // stages on foot, where that is disabled too.
    EXPECT_TRUE(cart_.attach->enabled());
    EXPECT_TRUE(cart_.rig->a3->GetBool("idle"));
    EXPECT_FALSE(cart_.rig->wheelRot->enabled());
    GameObject& shopTrigger = seeding_->shop->transform().GetChild(1);
    EXPECT_FALSE(shopTrigger.activeSelf());
    // Closed by hand, so that finding it open after the wait shows that the end of the shop visit
    // opened it again.
    stage_.ui->Guide2Panel->SetActive(false);
    int frames = 0;
    // The limit on frames ends the loop even if the shopkeeper never leaves, and the time check
    // below then fails instead of the test hanging.
    while (seeding_->shopkeeper->activeSelf() && frames < 200) {
        Steps(1);
        ++frames;
    }
    // The wait is measured by counting steps, so an error of up to 0.03 s is allowed around the
    // three seconds.
    EXPECT_NEAR(frames * kStep, 3.0, 0.03);

    // Driving to the field.
    EXPECT_FALSE(seeding_->shopkeeper->activeSelf());
    EXPECT_TRUE(stage_.ui->Guide2Panel->activeSelf());
    EXPECT_EQ(stage_.ui->guide2Text->text, "step 2");
    EXPECT_TRUE(stage_.Guide2Child(2).activeSelf()) << "the text over the picture of its step, not an empty frame";
    EXPECT_TRUE(seeding_->seedingTrigg->activeSelf());
    EXPECT_TRUE(seeding_->cartSacks->activeSelf());
    EXPECT_FALSE(Frozen());
    EXPECT_TRUE(cart_.rig->wheelRot->enabled());
    // The cart already stands here, and placing it again must not start a second visit, because
    // the trigger was switched off by the first one.
    Drive({100, 0, 60});  // the shop acts once
    EXPECT_FALSE(seeding_->shopkeeper->activeSelf());

    // Sowing.
    Drive({100, 0, 80});
    EXPECT_FALSE(seeding_->seedingTrigg->activeSelf());
    EXPECT_EQ(stage_.ui->guide2Text->text, "Now throw seeds in the field area");
    ExpectOnFoot(true);
    EXPECT_TRUE(Frozen());
    EXPECT_FALSE(cart_.attach->enabled());
    for (auto* gone : {&seeding_->sittingFarmer, &seeding_->doorTriggObj, &seeding_->cartSacks})
        EXPECT_FALSE((*gone)->activeSelf());
    EXPECT_EQ(farmer_->transform().LocalPosition(), glm::vec3(103, 0, 80));
    EXPECT_TRUE(farmer_->transform().GetChild(1).activeSelf());
    // The farmer's walking animations have been exchanged for the sowing set, whose clip carries
    // the throw event; without the exchange no seed would ever be thrown.
    EXPECT_EQ(farmer_->GetComponent<engine::Animator>()->controller(), sowing_);
    EXPECT_FLOAT_EQ(walker_->moveSpeed, 2.0f);
    EXPECT_FALSE(BullAnimController::instance->bullSound->activeSelf());
    EXPECT_EQ(Errors(), "");
}

TEST_F(SeedingTest, FinishedTutorialOpensNoGuide) {
    // Stored before the level opens, so that the finished tutorial is already known from the first
    // step. The key ending in 2 goes with level 1.
    engine::Prefs::SetInt("LevelTutorial_2", 1);
    Open(1);
    Place(farmer_, {100, 0, 40});
    EXPECT_TRUE(DoorButton().activeSelf());
    seeding_->DoorFunction();
    seeding_->ShopFunction();
    // 160 frames make 3.2 s, a little over the shop's three seconds, so the stage that follows the
    // visit has also had its chance to open a guide.
    Frames(160, 0.02);
    seeding_->StartSeeding();
    EXPECT_FALSE(stage_.ui->Guide2Panel->activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(stage_.Guide2Child(i).activeSelf());
    EXPECT_EQ(stage_.ui->guide2Text->text, "");
}

TEST_F(SeedingTest, ThrownSeedsCountOnlyInsideTheCropArea) {
    Open(1);
    seeding_->DoorFunction();
    // Sowing is started straight after the door, leaving out the shop, since this test needs no
    // more than the farmer standing at the field with the sowing animation.
    seeding_->StartSeeding();
    // Outside the crop area the throwing animation makes no seed.
    Frames(50, 0.02);
    // The first second of animation has passed the event at 0.5 s, yet the farmer still has just
    // the three children built by the fixture, because the seeding flag was not set.
    EXPECT_EQ(farmer_->transform().ChildCount(), 3);
    EXPECT_EQ(field_.manager->patchesDone, 0.0f);

    // Inside it each throw leaves a seed that flies ahead, counts the patch and later goes.
    cart_.rig->enableSeedParticles();
    // With the 1.00 s already played, 26 frames reach 1.52 s, just past the next throw.
    Frames(26, 0.02);  // the clip's event at 1.5 s
    // Asserted, since the next line takes child 3 and must not run without it.
    ASSERT_EQ(farmer_->transform().ChildCount(), 4);
    GameObject& thrown = farmer_->transform().GetChild(3);
    EXPECT_EQ(thrown.name, "Seed(Clone)");
    EXPECT_TRUE(thrown.activeSelf());
    EXPECT_EQ(thrown.tag, "Seeder");
    // 40 frames make 0.8 s, longer than the flight of about 0.70 s, so the seed has landed by the
    // time the patch is counted.
    Frames(40, 0.02);
    EXPECT_EQ(field_.manager->patchesDone, 1.0f);
    EXPECT_FLOAT_EQ(field_.manager->sBar->fillAmount(), 1.0f);
    // The hand is at z 79.7, and 2.1 further along -z gives 77.6. The seed travels on its own
    // although it is the farmer's child, as the farmer stands still here.
    EXPECT_NEAR(thrown.transform().Position().z, 77.6f, 0.05f);  // about 2.1 ahead of the hand
    // Turned off at about 2.3 s of animation, before another throw could come, so the count of
    // children can fall back.
    cart_.rig->disableSeedParticles();
    // Four more seconds outlast the seed's lifetime of three, which removes it and leaves the
    // farmer's own three children.
    Frames(200, 0.02);
    EXPECT_EQ(farmer_->transform().ChildCount(), 3);
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace playtest
