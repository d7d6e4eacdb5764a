/*
 * Checks how a vehicle takes over the implement standing in a level, and how the raise/lower panel
 * moves an implement and shows its particles. The attachment tests open a level with two tractors,
 * read what the stage has told them, then attach either by calling the method directly or by
 * bringing real bodies into contact. The panel tests need no level: they build a bare implement
 * and panel and press the toggle in code. Contacts and tweens advance only while steps or frames
 * are run, so each check depends on how many were run before it.
 */
#include <gtest/gtest.h>

#include "LevelStage.h"
#include "PlayTest.h"
#include "VehicleRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenPosition.h"
#include "engine/vehicle/VehicleController.h"
#include "game/vehicles/BtnsController.h"
#include "game/vehicles/EnableRespectiveMachine.h"

namespace playtest {
namespace {

using engine::GameObject;

class AttachmentTest : public PlayTest {
public:
    // Both tractors have to be built first, because the stage is opened with their objects as its
    // list of vehicles. The single step at the end runs before a test reads anything the level has
    // set up.
    void Open(int level) {
        vehicle_ = VehicleRig::Tractor(*this);
        spare_ = VehicleRig::Tractor(*this, "Spare");
        stage_ = LevelStage::Open(level, {vehicle_.object, spare_.object});
        Steps(1);
    }

    VehicleRig vehicle_, spare_;
    LevelStage stage_;
};

// What the attachment does, by level.
struct AttachCase {
    int level;
    bool harvester, trailer, panel;
    float distance, height;
};
// Listed tests name the case, not its bytes.
void PrintTo(const AttachCase& c, std::ostream* os) { *os << "level " << c.level; }

// Joins the level-opening fixture with one table row per run, so each row gets freshly built
// vehicles and its own stage.
class AttachByLevel : public AttachmentTest, public ::testing::WithParamInterface<AttachCase> {};

TEST_P(AttachByLevel, StartAndAttach) {
    const AttachCase c = GetParam();
    Open(c.level);
    GameObject& standing = stage_.Standing();
    EXPECT_EQ(vehicle_.attach->machine.Get(), &standing);
    EXPECT_EQ(spare_.attach->machine.Get(), &standing);  // inactive vehicles learn it too
    EXPECT_FLOAT_EQ(vehicle_.controller->cameraDistance, c.distance);
    EXPECT_FLOAT_EQ(vehicle_.controller->cameraHeight, c.height);
    // True in the table for level 24 alone, where the trailer and its connector are already on
    // before any attaching. The same two checks are repeated after the attach to show that it
    // leaves them as they were.
    EXPECT_EQ(vehicle_.machines[1]->activeSelf(), c.trailer);  // mounted from the start on transport
    EXPECT_EQ(vehicle_.connector->activeSelf(), c.trailer);

    // Switched on by hand, since no contact has offered it here. Without this the later check that
    // attaching hides the button could pass on a button that was off all along.
    vehicle_.btnAttach->SetActive(true);
    auto* attachSound = engine::GameObject::Find("MachineAttach")->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(attachSound->isPlaying());
    EXPECT_TRUE(vehicle_.attach->CallMethod("EnableMachineWithPanel"));
    EXPECT_TRUE(attachSound->isPlaying()) << "attaching is heard";
    EXPECT_TRUE(vehicle_.attach->isAttached);
    EXPECT_FALSE(standing.activeSelf());
    // The holder of the standing implement is switched off as well as the implement itself, so
    // both flags are checked.
    EXPECT_FALSE(standing.transform().Parent()->activeSelf());
    EXPECT_FALSE(vehicle_.btnAttach->activeSelf());
    // Attaching always clears away the standing implement, but what appears on the vehicle depends
    // on the level: level 18 shows the harvester and its panel, while levels 0, 6 and 12 show
    // neither machine.
    EXPECT_EQ(vehicle_.machines[0]->activeSelf(), c.harvester);
    EXPECT_EQ(vehicle_.panel->activeSelf(), c.panel);
    EXPECT_EQ(vehicle_.machines[1]->activeSelf(), c.trailer);
    EXPECT_EQ(vehicle_.connector->activeSelf(), c.trailer);
    EXPECT_EQ(Errors(), "");
}

// Levels 0, 6 and 12 share the near camera at 6.5 and 2.75. Level 18 moves it back to 9 and 5, and
// level 24, with the trailer, to 11.5 and 5.5.
INSTANTIATE_TEST_SUITE_P(Levels, AttachByLevel,
                         ::testing::Values(AttachCase{0, false, false, false, 6.5f, 2.75f},
                                           AttachCase{6, false, false, false, 6.5f, 2.75f},
                                           AttachCase{12, false, false, false, 6.5f, 2.75f},
                                           AttachCase{18, true, false, true, 9.0f, 5.0f},
                                           AttachCase{24, false, true, false, 11.5f, 5.5f}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(AttachmentTest, TouchingTheImplementOffersTheButton) {
    Open(3);
    // The vehicle (a dynamic body, parked) stands touching the standing implement and a post.
    vehicle_.controller->SetEnabled(false);
    // The implement's box ends at x 0.5 and the post's begins at x 1.5, so the vehicle centred at
    // x 1 stands in the gap between them and has two separate contacts.
    GameObject& standing = stage_.Standing();
    standing.transform().SetPosition({0, 0.5f, 0});
    standing.AddComponent<engine::BoxCollider>()->size = glm::vec3(1);
    GameObject* post = Volume("Post", {2, 0.5f, 0}, glm::vec3(1), false);
    vehicle_.object->transform().SetPosition({1, 0.5f, 0});
    vehicle_.body->SetKinematic(false);
    Steps(3);
    EXPECT_TRUE(vehicle_.btnAttach->activeSelf());
    EXPECT_FALSE(vehicle_.btnDetach->activeSelf());

    // Some other contact ends: both buttons go, and the next contact step brings one back.
    vehicle_.btnDetach->SetActive(true);
    // No step runs between this and the checks below, so the end of the contact must be reported
    // as soon as the post is switched off.
    post->SetActive(false);
    EXPECT_FALSE(vehicle_.btnAttach->activeSelf());
    EXPECT_FALSE(vehicle_.btnDetach->activeSelf());
    Steps(1);
    EXPECT_TRUE(vehicle_.btnAttach->activeSelf());

    // Once attached the touching vehicle is offered the detach button, which changes nothing.
    vehicle_.attach->isAttached = true;
    // The flag was set by hand, so the implement still stands there and the contact goes on; a
    // real attach would have hidden it. Clearing this button first means only the contact step
    // could bring it back.
    vehicle_.btnAttach->SetActive(false);
    Steps(1);
    EXPECT_TRUE(vehicle_.btnDetach->activeSelf());
    EXPECT_FALSE(vehicle_.btnAttach->activeSelf());
    vehicle_.attach->DisableMachineWithPanel();
    EXPECT_TRUE(standing.activeSelf());
    EXPECT_TRUE(vehicle_.attach->isAttached);
    EXPECT_EQ(Errors(), "");
}

// The raise/lower panel over a harvest implement with eight particle children.
class PanelTest : public PlayTest {
public:
    // Builds the raised state: the down button is shown, the up button hidden, and the implement
    // stands at height 1 with all its particles off. Each call replaces implement_, so the helpers
    // look at the latest one.
    BtnsController* Panel(const char* implementTag, bool glide) {
        implement_ = Make("Implement");
        implement_->tag = implementTag;
        implement_->transform().SetLocalPosition({0, 1, 0});
        for (int i = 0; i < 8; ++i) Make("Particles", implement_)->SetActive(false);
        if (glide) implement_->AddComponent<engine::TweenPosition>()->SetEnabled(false);
        GameObject* panel = Make("BtnsPanel");
        auto* controller = panel->AddComponent<BtnsController>();
        controller->btnUp = Make("btnUp");
        controller->btnDown = Make("btnDown");
        controller->btnUp->SetActive(false);
        // The stored vehicle index 1 must pick the second entry. The first is a stand-alone object
        // that would take the movement if the index were ignored, and the height checks would then
        // fail.
        controller->machines = {Make("OtherVehicleImplement"), implement_};
        engine::Prefs::SetInt("SelectedVehicle", 1);
        return controller;
    }
    // Counts direct children that are switched on, which works because the particles are the
    // implement's only children.
    int ParticlesShown() const {
        int n = 0;
        for (GameObject* c : implement_->transform().Children()) n += c->activeSelf() ? 1 : 0;
        return n;
    }
    GameObject* implement_ = nullptr;
};

TEST_F(PanelTest, LoweringShowsParticlesAndMovesTheImplementDown) {
    BtnsController* panel = Panel("Harvester", false);
    ASSERT_TRUE(panel->CallMethod("MachineUpDown"));
    EXPECT_TRUE(panel->machineDownStatus);
    EXPECT_TRUE(panel->btnUp->activeSelf());
    EXPECT_FALSE(panel->btnDown->activeSelf());
    EXPECT_EQ(ParticlesShown(), 3);
    EXPECT_FLOAT_EQ(implement_->transform().LocalPosition().y, 1.0f - panel->lowerBy);

    panel->MachineUpDown();  // back to the starting state
    EXPECT_FALSE(panel->machineDownStatus);
    EXPECT_FALSE(panel->btnUp->activeSelf());
    EXPECT_TRUE(panel->btnDown->activeSelf());
    EXPECT_EQ(ParticlesShown(), 0);
    EXPECT_FLOAT_EQ(implement_->transform().LocalPosition().y, 1.0f);
}

TEST_F(PanelTest, ImplementGlidesWithAPositionTween) {
    BtnsController* panel = Panel("Plougher", true);
    auto* glide = implement_->GetComponent<engine::TweenPosition>();
    glide->duration = 0.5f;
    panel->MachineUpDown();
    // With a tween present the toggle must not jump: right after the call the height is still 1,
    // and the frames do the moving.
    EXPECT_FLOAT_EQ(implement_->transform().LocalPosition().y, 1.0f);  // starts where it stood
    // 30 frames of 0.02 s make 0.6 s, longer than the 0.5 s glide, so the end position has been
    // reached.
    Frames(30, 0.02);
    EXPECT_NEAR(implement_->transform().LocalPosition().y, 1.0f - panel->lowerBy, 1e-5f);
    panel->MachineUpDown();
    Frames(30, 0.02);
    EXPECT_NEAR(implement_->transform().LocalPosition().y, 1.0f, 1e-5f);
}

TEST_F(PanelTest, ParticlesByImplementTag) {
    struct Case {
        const char* tag;
        int shown;
    };
    // Of the eight children, three are shown for the plough and harvester tags, all eight for the
    // sprayer and none for the other two tags.
    for (const Case c :
         {Case{"Plougher", 3}, Case{"Harvester", 3}, Case{"Sprayer", 8}, Case{"Seeder", 0}, Case{"Untagged", 0}}) {
        SCOPED_TRACE(c.tag);
        BtnsController* panel = Panel(c.tag, false);
        panel->EnableParticles();
        EXPECT_EQ(ParticlesShown(), c.shown);
        panel->DisableParticles();
        EXPECT_EQ(ParticlesShown(), 0);
    }
}

}  // namespace
}  // namespace playtest
