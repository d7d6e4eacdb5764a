#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Errors.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Actions.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/compass/FarmRadar.h"
#include "game/controls/GameControls.h"
#include "game/controls/GamePlayTouch.h"
#include "game/field/DirectionArrow.h"
#include "game/field/FieldAreaProgress.h"
#include "game/field/FieldGates.h"
#include "game/field/Manager.h"
#include "game/field/TransportManager.h"
#include "game/field/WorkTally.h"
#include "game/level/LevelClock.h"
#include "game/level/UIScript.h"
#include "game/menus/Garrage.h"
#include "game/menus/MissionSelection.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/LevelContent.h"
#include "game/scenes/MenuScene.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"
#include "game/state/LevelStars.h"
#include "game/state/MenuPanels.h"
#include "game/vehicles/BullAnimController.h"
#include "game/vehicles/EnableRespectiveMachine.h"
#include "game/vehicles/FieldPace.h"
#include "game/vehicles/SeedingLevels.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"
#include "tests/game/scenes/ShippedGamePlayTest.h"

namespace {

using engine::GameObject;
namespace LN = LevelNumbering;

// The real "GamePlay" scene (see ShippedGamePlayTest), with what these tests do to it besides.
class GamePlaySceneTest : public twtest::ShippedGamePlayTest {
public:
    void Run(double seconds) { Steps(static_cast<int>(seconds / kStep + 0.5)); }

    UIScript& ui() const { return *UIScript::instance; }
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
    // A key pressed for one frame and released in the next.
    void Tap(SDL_Keycode key) {
        engine::Input::SimulateKey(key, true);
        Steps(1);
        engine::Input::SimulateKey(key, false);
        Steps(1);
    }
    // Dismisses the objective at once, as its OK button does.
    void Begin() {
        ui().BtnOk();
        Steps(1);
        ASSERT_FALSE(ui().objective->activeSelf());
    }
    // Where the vehicle must stand, facing +z, for a part of its rig to be over a point.
    glm::vec3 VehicleFor(const std::string& part, glm::vec3 over) const {
        const GameObject* rig = Vehicle().transform().Find("Rig");
        const GameObject* p = rig->transform().Find(part);
        return over - rig->transform().LocalPosition() - p->transform().LocalPosition();
    }
    std::string Errors() const {
        std::string out;
        for (const auto& line : log_->Lines())
            if (line.level == engine::LogLevel::Error) out += line.text + "\n";
        return out;
    }

    engine::test::TempDir scratch_;  // its own folder: ctest runs tests side by side
};

// One level of each job and crop, and the last; tests/e2e/gameplay_levels.qa covers all 25.
TEST_F(GamePlaySceneTest, LevelsSetUpTheirOwnObjectsOnly) {
    const FarmContent farm = *LoadFarmContent(ShippedFarm()).content;
    for (const int level : {0, 6, 12, 18, 24, 21, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Load(level);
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

TEST_F(GamePlaySceneTest, ThePloughWorksPatchesInsideTheWheatArea) {
    Load(0);
    Begin();
    GameObject& patch = ui().levels[0]->transform().GetChild(0);
    GameObject& panel = Obj("ProgressPanel");
    EXPECT_FALSE(panel.activeSelf());
    Put(Vehicle(), VehicleFor("plougher", patch.transform().Position()));
    EXPECT_EQ(Manager::instance->patchesDone, 1.0f);
    EXPECT_TRUE(patch.GetComponent<engine::MeshRenderer>()->enabled()) << "the ploughed look shows";
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(Vehicle().GetComponent<BullAnimController>()->dustParticles->activeSelf());
    EXPECT_FALSE(ui().Fields[0]->activeSelf());
    Put(Vehicle(), {-35, 1.38f, 25});
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(Errors(), "");
}

// The harvest rig keeps its top speed on the farm's roads but works at field pace in and
// round the fence and by the storage shed: full throttle in the wheat never passes it, and
// the road between lifts it again.
TEST_F(GamePlaySceneTest, InAndRoundTheFenceTheRigWorksAtFieldPace) {
    Play(3);
    Begin();
    auto& drive = *Vehicle().GetComponent<engine::VehicleController>();
    auto* pace = Vehicle().GetComponent<FieldPace>();
    ASSERT_NE(pace, nullptr);
    ASSERT_GT(drive.maxSpeed, pace->pace * 2) << "the tractor look is fast on the road";
    Put(Vehicle(), {0, 1.38f, 0});  // the yard, between the fields
    EXPECT_EQ(drive.speedLimit, 0.0f);
    Put(Vehicle(), {-80, 1.38f, 40}, 90);  // in the wheat's fence, facing east along it
    EXPECT_EQ(drive.speedLimit, pace->pace);
    engine::Input::SimulateKey(SDLK_w, true);
    float fastest = 0;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        fastest = std::max(fastest, drive.CurrentSpeed());
    }
    engine::Input::SimulateKey(SDLK_w, false);
    EXPECT_GT(fastest, pace->pace * 0.8f);
    EXPECT_LE(fastest, pace->pace + 0.5f);
    Put(Vehicle(), {-70, 1.38f, 28 - 8});  // outside the fence, on the headland
    EXPECT_EQ(drive.speedLimit, pace->pace);
    Put(Vehicle(), {-10, 1.38f, 5});  // the yard, on the way from the field to the shed
    EXPECT_EQ(drive.speedLimit, 0.0f);
    Put(Vehicle(), Obj("targetsAreas5").transform().Position() + glm::vec3(0, 1.38f, 12));  // by the shed
    EXPECT_EQ(drive.speedLimit, pace->pace);
    EXPECT_EQ(Errors(), "");
}

// Inside the field the arrow and the compass lead to the nearest patch still to be worked,
// and the progress panel gives the share done; outside the fence they lead to a gate
// (FenceTest follows them in).
TEST_F(GamePlaySceneTest, InsideTheFieldTheArrowLeadsToTheNearestPatchLeft) {
    Load(0);
    Begin();
    const DirectionArrow& arrow = DirectionArrow::OfScene(ui());
    const auto& radar = *Obj("Radar").GetComponent<FarmRadar>();
    GameObject& way = Obj("ArrowWay");
    EXPECT_EQ(arrow.Lead(), &way) << "outside the fence: the way in";
    EXPECT_EQ(radar.Goal(), &way);

    const std::vector<GameObject*> patches = ui().levels[0]->transform().Children();
    const auto flat = [&](const GameObject* p) {
        const glm::vec3 d = p->transform().Position() - arrow.transform().Position();
        return glm::length(glm::vec2(d.x, d.z));
    };
    // The nearest patch left that is not underfoot: the one under the vehicle is about to be worked.
    const auto nearestLeft = [&] {
        GameObject* best = nullptr;
        for (GameObject* p : patches)
            if (Manager::Unworked(*p) && flat(p) >= DirectionArrow::kUnderfoot && (!best || flat(p) < flat(best)))
                best = p;
        return best;
    };
    // Work the corner patch, then stand on it: the next patch left is led to, never the one done.
    Put(Vehicle(), VehicleFor("plougher", patches[0]->transform().Position()));
    ASSERT_EQ(Manager::instance->patchesDone, 1.0f);
    Put(Vehicle(), patches[0]->transform().Position() + glm::vec3(0, 1.38f, 0));
    ASSERT_TRUE(arrow.InsideField(arrow.transform().Position()));
    GameObject* lead = arrow.Lead();
    ASSERT_NE(lead, nullptr);
    EXPECT_NE(lead, patches[0]);
    EXPECT_EQ(lead, nearestLeft());
    // Nosing over a patch still to be worked, the plough on the row behind, the arrow leads on past it.
    GameObject* under = patches[7];
    Put(Vehicle(), under->transform().Position() + glm::vec3(0, 1.38f, -2.0f));
    ASSERT_LT(flat(under), DirectionArrow::kUnderfoot);
    ASSERT_TRUE(Manager::Unworked(*under));
    EXPECT_NE(arrow.Lead(), under);
    EXPECT_EQ(arrow.Lead(), nearestLeft());
    lead = arrow.Lead();
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(radar.Goal(), lead) << "the compass agrees with the arrow";
    const glm::vec3 to = lead->transform().Position() - arrow.transform().Position();
    const glm::vec3 facing = arrow.transform().Forward();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(to.x, to.z)), glm::normalize(glm::vec2(facing.x, facing.z))), 0.99f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-3f) << "level, not nosing into the soil";

    const auto& count = *Obj("ProgressPanel").transform().Find("Count")->GetComponent<engine::Text>();
    ASSERT_EQ(Manager::instance->patchesDone, 2.0f) << "the corner and the one behind the plough";
    EXPECT_EQ(count.text, WorkTally::Percent(2.0f / static_cast<float>(patches.size())));
    Put(Vehicle(), {-35, 1.38f, 25});
    EXPECT_EQ(arrow.Lead(), &way) << "out of the field again";
    EXPECT_EQ(Errors(), "");
}

TEST_F(GamePlaySceneTest, BundlesLoadOntoTheTrailerAndTheStoragePointWins) {
    Load(4);
    Begin();
    auto& transport = *ui().levels[4]->GetComponent<TransportManager>();
    const auto& attach = *Vehicle().GetComponent<EnableRespectiveMachine>();
    ASSERT_TRUE(attach.Machines[1]->activeSelf()) << "the trailer is on from the start";
    GameObject& storage = Obj("targetsAreas5");
    Put(Vehicle(), storage.transform().Position() + glm::vec3(0, 1.38f, 0));
    Put(Vehicle(), {-35, 1.38f, 25});
    EXPECT_FALSE(LevelClock::WonInThisScene()) << "an empty trailer wins nothing";
    std::vector<GameObject*> bundles = ui().levels[4]->transform().Children();
    auto* radar = Obj("Radar").GetComponent<FarmRadar>();
    GameObject& panel = Obj("ProgressPanel");
    const auto& count = *panel.transform().Find("Count")->GetComponent<engine::Text>();
    const auto& caption = *panel.transform().Find("Caption")->GetComponent<engine::Text>();
    EXPECT_TRUE(panel.activeSelf()) << "the bundle count shows all level long";
    int loaded = 0;
    for (GameObject* bundle : bundles) {
        EXPECT_EQ(count.text, WorkTally::OfTotal(loaded, static_cast<int>(bundles.size())));
        EXPECT_EQ(caption.text, WorkTally::kBundlesCaption);
        // Off the line of bales on the bundle's side, facing away, clear of its pick-up.
        const bool north = bundle->transform().Position().z >= 50;
        Put(Vehicle(), bundle->transform().Position() + glm::vec3(0, 1.38f, north ? 10 : -10), north ? 0 : 180);
        EXPECT_EQ(radar->Goal(), bundle) << "the compass shows the nearest bundle";
        EXPECT_EQ(DirectionArrow::OfScene(ui()).Lead(), bundle) << "and so does the arrow";
        // Passing close beside it loads it: no need to drive over it.
        Put(Vehicle(), bundle->transform().Position() + glm::vec3(0, 1.38f, north ? 4.8f : -4.8f), north ? 0 : 180);
        EXPECT_FALSE(bundle->activeSelf());
        ++loaded;
    }
    EXPECT_EQ(count.text, std::to_string(loaded) + " / " + std::to_string(loaded));
    EXPECT_EQ(caption.text, WorkTally::kAllLoadedCaption);
    EXPECT_EQ(transport.bundlesCollected, static_cast<int>(bundles.size()));
    GameObject& load = transport.trailers[0]->transform().GetChild(0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(load.transform().GetChild(i).activeSelf(), i < static_cast<int>(bundles.size())) << i;
    EXPECT_EQ(DirectionArrow::OfScene(transport).target.Get(), &storage);
    EXPECT_EQ(radar->Goal(), &Obj("ArrowWay")) << "inside the fence: the way out first";
    Put(Vehicle(), {-35, 1.38f, 25});
    EXPECT_EQ(radar->Goal(), &storage);
    Put(Vehicle(), storage.transform().Position() + glm::vec3(0, 1.38f, 0));
    EXPECT_TRUE(LevelClock::WonInThisScene());
    EXPECT_FALSE(Obj("Fanfare").GetComponent<engine::AudioSource>()->isPlaying()) << "the success jingle first";
    // The win is marked before the dialog: a burst at the vehicle and the camera easing back.
    GameObject& burst = Obj("winBurst");
    EXPECT_TRUE(burst.activeSelf());
    EXPECT_GT(burst.GetComponent<engine::ParticleSystem>()->ParticleCount(), 0);
    EXPECT_LT(glm::distance(burst.transform().Position(), Vehicle().transform().Position()), 4.0f);
    EXPECT_FALSE(ui().dia_success->activeSelf());
    GameObject& cam = Obj("drive_cam");
    const auto& drive = *Vehicle().GetComponent<engine::VehicleController>();
    const float usual = std::hypot(drive.cameraDistance, drive.cameraHeight);  // where it follows in play
    Run(2.1);
    EXPECT_GT(glm::distance(cam.transform().Position(), Vehicle().transform().Position()), usual * 1.5f);
    EXPECT_TRUE(ui().dia_success->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("TotalScore"), ui().scoreArray[4]);
    // A quick win: three stars on the dialog and in the store; the fanfare came with the burst.
    EXPECT_EQ(ui().starsText->text, LevelStars::Row(3));
    EXPECT_EQ(ui().bestStarsText->text, "") << "this win is the best";
    EXPECT_EQ(engine::Prefs::GetInt("Stars4"), 3);
    EXPECT_TRUE(Obj("Fanfare").GetComponent<engine::AudioSource>()->isPlaying());
    Run(2.3);  // level 4 offers the rating, over a backdrop that hides the dialog beneath
    ASSERT_TRUE(ui().rateUsPopup->activeSelf());
    EXPECT_EQ(ui().rateUsPopup->GetComponent<engine::Image>()->colour.a, 1.0f);
    EXPECT_EQ(Errors(), "");
}

// A slow win earns fewer stars; the level keeps its best, and the dialog shows this win's.
TEST_F(GamePlaySceneTest, ASlowReplayShowsItsOwnStarsAndKeepsTheBest) {
    engine::Prefs::SetInt("Stars4", 2);
    Load(4);
    Begin();
    const LevelClock& clock = *LevelClock::instance;
    ASSERT_GT(clock.TimeLimit(), 0);
    Frames(static_cast<int>(clock.TimeLimit() * 0.85 / 0.1), 0.1);  // 15 % of the clock left
    ASSERT_FALSE(clock.RanOut());
    auto& transport = *ui().levels[4]->GetComponent<TransportManager>();
    for (GameObject* bundle : ui().levels[4]->transform().Children())
        Put(Vehicle(), bundle->transform().Position() + glm::vec3(0, 1.38f, 0));
    ASSERT_TRUE(transport.flag);
    Put(Vehicle(), Obj("targetsAreas5").transform().Position() + glm::vec3(0, 1.38f, 0));
    ASSERT_TRUE(LevelClock::WonInThisScene());
    Run(2.1);
    ASSERT_TRUE(ui().dia_success->activeSelf());
    EXPECT_EQ(ui().starsText->text, LevelStars::Row(1));
    EXPECT_EQ(ui().bestStarsText->text, "Best " + LevelStars::Row(2));
    EXPECT_EQ(engine::Prefs::GetInt("Stars4"), 2);
    EXPECT_EQ(Errors(), "");
}

// The attach button shows anywhere in a zone round the standing implement, without pushing
// against it, stays while the vehicle stands there, and goes when it drives off.
TEST_F(GamePlaySceneTest, TheAttachButtonShowsBesideTheImplementAndStays) {
    Load(3);
    Begin();
    GameObject& standing = ui().machineArea[3]->transform().GetChild(0);
    GameObject& attachButton = Obj("btnAttach");
    const float yaw = standing.transform().EulerAngles().y;
    const glm::quat facing = engine::Transform::EulerToQuat({0, yaw, 0});
    const glm::vec3 beside = standing.transform().Position() + facing * glm::vec3(4.2f, 1.38f, 0);
    Put(Vehicle(), beside, yaw);
    const auto& machine = *Vehicle().GetComponent<EnableRespectiveMachine>();
    EXPECT_TRUE(machine.InAttachZone());
    EXPECT_TRUE(attachButton.activeSelf()) << "close enough, not touching";
    Run(3.0);
    EXPECT_TRUE(attachButton.activeSelf()) << "standing still beside it";
    Put(Vehicle(), beside + facing * glm::vec3(12, 0, 0), yaw);
    EXPECT_FALSE(attachButton.activeSelf()) << "driven off";
    Put(Vehicle(), beside, yaw);
    Press("btnAttach");
    EXPECT_TRUE(machine.isAttached);
    EXPECT_FALSE(attachButton.activeSelf());
    EXPECT_FALSE(machine.InAttachZone()) << "the zone went with the standing implement";
    EXPECT_EQ(Errors(), "");
}

TEST_F(GamePlaySceneTest, TheHarvesterIsAttachedWithTheKeyboard) {
    Load(3);
    Begin();
    GameObject& standing = ui().machineArea[3]->transform().GetChild(0);
    GameObject& attachButton = Obj("btnAttach");
    const glm::vec3 at = standing.transform().Position();
    const float yaw = standing.transform().EulerAngles().y + 180;
    const glm::vec3 back = engine::Transform::EulerToQuat({0, yaw, 0}) * glm::vec3(0, 0, -3.6f);
    // Nose up against the standing implement until the attach button shows, then back off.
    auto touchAndLeave = [&] {
        Put(Vehicle(), at + back + glm::vec3(0, 1.38f, 0), yaw);
        for (int i = 0; i < 100 && !attachButton.activeSelf(); ++i) {
            engine::Input::SimulateKey(SDLK_w, true);
            Steps(1);
        }
        engine::Input::SimulateKey(SDLK_w, false);
        ASSERT_TRUE(attachButton.activeSelf());
        Put(Vehicle(), at + back * 6.0f + glm::vec3(0, 1.38f, 0), yaw);
        ASSERT_FALSE(attachButton.activeSelf()) << "the contact ended";
    };
    // A key press long after the button went does nothing; one a moment after still attaches.
    touchAndLeave();
    Run(1.0);
    Tap(SDLK_e);
    EXPECT_FALSE(Vehicle().GetComponent<EnableRespectiveMachine>()->isAttached);
    // Under the pause dialog the level's keys do nothing; after Resume they act again.
    touchAndLeave();
    Tap(SDLK_ESCAPE);
    ASSERT_TRUE(ui().dia_pause->activeSelf());
    Tap(SDLK_e);
    EXPECT_FALSE(Vehicle().GetComponent<EnableRespectiveMachine>()->isAttached) << "E under the pause dialog";
    Tap(SDLK_ESCAPE);
    ASSERT_FALSE(ui().dia_pause->activeSelf());
    Tap(SDLK_e);
    const auto& attach = *Vehicle().GetComponent<EnableRespectiveMachine>();
    EXPECT_TRUE(attach.Machines[0]->activeSelf());
    EXPECT_TRUE(Obj("BtnsPanel").activeSelf());
    EXPECT_FALSE(ui().machineArea[3]->activeSelf());
    EXPECT_TRUE(Obj("btnDown").activeSelf());
    Tap(SDLK_q);
    EXPECT_TRUE(Obj("btnUp").activeSelf()) << "lowered: the raise button shows";
    EXPECT_TRUE(attach.Machines[0]->transform().GetChild(0).activeSelf()) << "chaff flies while it is down";
    EXPECT_EQ(Errors(), "");
}

TEST_F(GamePlaySceneTest, SeedingRunsFromTheDoorToTheShopToTheField) {
    engine::Prefs::SetInt("LevelTutorial_2", 1);
    Load(1);
    Begin();
    auto& seeding = *SeedingLevels::instance;
    GameObject& farmer = *seeding.farmer;
    ASSERT_TRUE(farmer.activeSelf());
    EXPECT_FALSE(Obj("drive_cam").activeSelf());
    GameObject& door = *seeding.doorTriggObj;
    Put(farmer, door.transform().Position());
    ASSERT_TRUE(Obj("doorBtn").activeSelf());
    Tap(SDLK_e);
    EXPECT_FALSE(farmer.activeSelf());
    EXPECT_TRUE(Obj("drive_cam").activeSelf());
    EXPECT_TRUE(seeding.sittingFarmer->activeSelf());

    GameObject& shopTrigger = *seeding.shop->transform().Find("ShopTrigger");
    Put(Vehicle(), shopTrigger.transform().Position() + glm::vec3(0, 1.38f, 0));
    EXPECT_TRUE(seeding.shopkeeper->activeSelf());
    Run(3.2);
    EXPECT_FALSE(seeding.shopkeeper->activeSelf());
    ASSERT_TRUE(seeding.seedingTrigg->activeSelf());
    EXPECT_TRUE(seeding.cartSacks->activeSelf());

    Put(Vehicle(), seeding.seedingTrigg->transform().Position() + glm::vec3(0, 1.38f, 0));
    EXPECT_TRUE(farmer.activeSelf());
    EXPECT_TRUE(Obj("fCam").activeSelf());
    EXPECT_TRUE(farmer.transform().GetChild(1).activeSelf()) << "the seed bag";
    EXPECT_NEAR(farmer.transform().Position().x, seeding.fieldFarmerPOS[0]->transform().Position().x, 0.3f);
    // Walking onto the field, each throw leaves a seed that counts the patch it lands on.
    GameObject& patch = ui().levels[1]->transform().GetChild(0);
    Put(farmer, patch.transform().Position() - glm::vec3(0, 0, 2));
    Run(3);
    EXPECT_GE(Manager::instance->patchesDone, 1.0f);
    EXPECT_GT(Manager::instance->sBar->fillAmount(), 0.0f);
    // On foot in the field the compass leads to a patch still to be sown.
    const GameObject* goal = Obj("Radar").GetComponent<FarmRadar>()->Goal();
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->transform().Parent(), ui().levels[1].Get());
    EXPECT_TRUE(Manager::Unworked(*goal));
    // Walked out of the fence (north of it, where it has no gate), he is led back through a gate.
    const DirectionArrow& arrow = DirectionArrow::OfScene(ui());
    Put(farmer, {-70, 0, 78});
    ASSERT_FALSE(arrow.Fence()->Inside(farmer.transform().Position()));
    GameObject& way = Obj("ArrowWay");
    EXPECT_EQ(arrow.Lead(), &way);
    EXPECT_EQ(Obj("Radar").GetComponent<FarmRadar>()->Goal(), &way);
    EXPECT_GT(way.transform().Position().z, 72.0f) << "round the fence's corner, outside it";
    EXPECT_EQ(Errors(), "");
}

TEST_F(GamePlaySceneTest, EnterTakesTheObjectiveAndEscapePausesAndResumes) {
    Load(2);
    Tap(SDLK_RETURN);
    EXPECT_TRUE(ui().objective->activeSelf()) << "OK waits for the objective to be typed";
    Run(6);
    Tap(SDLK_RETURN);
    EXPECT_FALSE(ui().objective->activeSelf());
    Tap(SDLK_ESCAPE);
    EXPECT_TRUE(ui().dia_pause->activeSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Press("btn_settings");
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(ui().dia_settings->activeSelf()) << "Escape first closes the settings";
    EXPECT_TRUE(ui().dia_pause->activeSelf());
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(ui().dia_pause->activeSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Escape pressed fast, in every rhythm (a press and release inside one frame, on frames in a
// row, held, two presses with one frame between), over the level, the objective and a guide:
// the level clock runs in every frame that nothing covers from start to end and in none that a
// dialog covers throughout (a frame that opens or closes one may go either way), the pause
// dialog is up exactly while the game is frozen, and the vehicle holds still under a guide.
TEST_F(GamePlaySceneTest, FastEscapePressesNeverLeaveTheClockRunningUnderADialog) {
    struct Frame {
        bool down = false, up = false;  // Escape's events before this frame
    };
    const auto press = [](bool down, bool up) { return Frame{down, up}; };
    const std::vector<std::vector<Frame>> rhythms = {
        {press(true, true), {}, press(true, true), {}, press(true, true)},             // taps inside a frame
        {press(true, true), press(true, true), press(true, true), press(true, true)},  // on frames in a row
        {press(true, false), {}, {}, {}, press(false, true), press(true, true)},       // held, then tapped
        {press(true, false),
         press(false, true),
         press(true, false),
         press(false, true),
         press(true, true),
         {},
         press(true, true),
         press(true, true),
         press(true, true)},
    };
    struct Case {
        int level;
        const char* cover;  // what covers the level as the presses start, "" for nothing
    };
    engine::Prefs::SetInt("LevelTutorial_1", 0);
    for (const Case& c : {Case{2, ""}, Case{2, "objective"}, Case{0, "Guide1Panel"}}) {
        for (size_t r = 0; r < rhythms.size(); ++r) {
            SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + " under '" + c.cover + "', rhythm " +
                         std::to_string(r));
            Load(c.level);
            if (std::string(c.cover) != "objective") {
                Run(6);  // the objective typed
                Begin();
            }
            ASSERT_EQ(std::string(c.cover) == "Guide1Panel", ui().Guide1Panel->activeSelf());
            const auto covered = [&] {
                for (GameObject* o : {ui().objective.Get(), ui().dia_pause.Get(), ui().dia_settings.Get(),
                                      ui().Guide1Panel.Get(), ui().Guide2Panel.Get()})
                    if (o->activeInHierarchy()) return true;
                return false;
            };
            const auto* drive = Vehicle().GetComponent<engine::VehicleController>();
            std::vector<Frame> frames = rhythms[r];
            frames.resize(frames.size() + 8);  // and a few frames after
            for (size_t f = 0; f < frames.size(); ++f) {
                SCOPED_TRACE("frame " + std::to_string(f));
                const float before = LevelClock::instance->timeLeft;
                const bool coveredBefore = covered();
                if (frames[f].down) engine::Input::SimulateKey(SDLK_ESCAPE, true);
                if (frames[f].up) engine::Input::SimulateKey(SDLK_ESCAPE, false);
                engine::Input::SimulateKey(SDLK_w, true);  // the driver keeps his foot down
                Steps(1);
                const bool ran = LevelClock::instance->timeLeft < before;
                if (coveredBefore == covered()) {
                    EXPECT_EQ(ran, !coveredBefore) << "the clock runs exactly while nothing covers the level";
                }
                EXPECT_EQ(ui().dia_pause->activeSelf(), engine::Time::TimeScale() == 0.0f)
                    << "paused exactly while the pause dialog shows";
                if (ui().Guide1Panel->activeSelf()) {
                    EXPECT_TRUE(drive->inputHeld) << "held under the guide";
                }
            }
            engine::Input::SimulateKey(SDLK_w, false);
            engine::Input::SimulateKey(SDLK_ESCAPE, false);
            Steps(1);
        }
    }
}

// One vehicle table: the garage's cards show the figures each vehicle of play drives with.
TEST_F(GamePlaySceneTest, TheGarageShowsTheVehiclesThatDrive) {
    const FarmContent farm = *LoadFarmContent(ShippedFarm()).content;
    engine::SceneManager::ClearBuild();
    engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder([](engine::Scene&) {}));
    engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder(BuildMenuScene));
    engine::SceneManager::AddToBuild("GamePlay", GamePlayBuilder(content_));
    ASSERT_TRUE(engine::SceneManager::LoadScene("Menu"));
    Steps(2);
    std::vector<std::string> cards;
    for (size_t i = 0; i < farm.vehicles.size(); ++i) {
        const GameObject& card = Obj("Spec" + std::to_string(i));
        cards.push_back(card.transform().Find("Name")->GetComponent<engine::Text>()->text + " / " +
                        card.transform().Find("Lines")->GetComponent<engine::Text>()->text);
    }
    EXPECT_EQ(Obj("Tractor0").transform().Find("OxL") != nullptr, true) << "vehicle 0 is shown as the ox team";
    // A tractor's look, part by part: name, place, shape and the colour each corner shows (its
    // own colour times the material's colour and texture).
    const auto look = [](const GameObject& root) {
        // The size it is seen at, then each part.
        std::vector<std::string> parts{"scale " + glm::to_string(root.transform().LossyScale())};
        for (const GameObject* part : root.transform().Children()) {
            const auto* r = part->GetComponent<engine::MeshRenderer>();
            if (!r || !r->mesh || !std::set<std::string>{"Shell", "Hood", "Cab", "Wheel"}.count(part->name))
                continue;  // in play the rig carries its implements as well
            const auto& m = *r->sharedMaterial;
            const auto texture = m.GetTexture(engine::Material::kMainTex);
            const glm::vec4 tint = m.color() * (texture ? texture->Pixel(0, 0) : glm::vec4(1));
            std::string line = part->name;
            line.append(" at ")
                .append(glm::to_string(part->transform().LocalPosition()))
                .append(", ")
                .append(std::to_string(r->mesh->vertices().size()))
                .append(" corners");
            for (const engine::Vertex& v : r->mesh->vertices())
                line.append(" ").append(glm::to_string(glm::round(v.colour * tint * 255.0f)));
            parts.push_back(line);
        }
        return parts;
    };
    std::vector<std::vector<std::string>> garageLooks;
    auto& garage = *Obj("GunSelectionPanel").GetComponent<Garrage>();
    for (size_t i = 1; i < farm.vehicles.size(); ++i) {
        garage.RightArrow();  // the paint follows the vehicle shown
        ASSERT_EQ(garage.count, static_cast<int>(i));
        garageLooks.push_back(look(Obj("Tractor" + std::to_string(i))));
    }
    Load(0);
    for (size_t i = 1; i < farm.vehicles.size(); ++i) {
        SCOPED_TRACE(farm.vehicles[i].name);
        const GameObject& rig = *ui().tractorArr.at(i)->transform().Find("Rig");
        EXPECT_EQ(garageLooks[i - 1], look(rig)) << "the garage shows the tractor as it drives";
    }
    for (size_t i = 0; i < farm.vehicles.size(); ++i) {
        const VehicleContent& v = farm.vehicles[i];
        const auto* drive = ui().tractorArr.at(i)->GetComponent<engine::VehicleController>();
        EXPECT_EQ(drive->maxSpeed, v.topSpeed) << v.name;
        EXPECT_EQ(drive->gears, v.gears) << v.name;
        char speed[64];
        std::snprintf(speed, sizeof speed, "Top speed %.0f km/h\nGears %d", static_cast<double>(drive->maxSpeed),
                      drive->gears);
        EXPECT_EQ(cards[i].rfind(v.name + " / " + speed, 0), 0u) << cards[i];
    }
    EXPECT_NE(cards[0].find("Works: plough, sow, water, harvest, haul"), std::string::npos) << cards[0];
    // The ox team shows its tractor look on harvest levels, with the figures its card gives.
    Load(3);
    const auto* tractorLook = Vehicle().GetComponent<engine::VehicleController>();
    char asTractor[64];
    std::snprintf(asTractor, sizeof asTractor, "As a tractor %.0f km/h, %d gears",
                  static_cast<double>(tractorLook->maxSpeed), tractorLook->gears);
    EXPECT_EQ(tractorLook->maxSpeed, farm.vehicles[0].tractorTopSpeed);
    EXPECT_NE(cards[0].find(asTractor), std::string::npos) << cards[0];
    EXPECT_NE(cards[1].find("Works: harvest, haul"), std::string::npos) << cards[1];
}

// Under a result dialog only its own buttons answer: no key pauses, resumes or works the level,
// so time cannot run again under "Out of time!".
TEST_F(GamePlaySceneTest, UnderAResultDialogOnlyItsOwnButtonsAnswerTheKeys) {
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "success dialog" : "fail dialog");
        Load(2);
        Begin();
        if (won)
            ui().SuccessFunction();
        else
            ui().FailFunction();
        Run(2.1);
        GameObject& dialog = won ? *ui().dia_success : *ui().dia_failed;
        ASSERT_TRUE(dialog.activeSelf());
        const float scale = engine::Time::TimeScale();
        for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_e, SDLK_q, SDLK_ESCAPE}) {
            Tap(key);
            EXPECT_FALSE(ui().dia_pause->activeSelf()) << SDL_GetKeyName(key);
            EXPECT_EQ(engine::Time::TimeScale(), scale) << SDL_GetKeyName(key);
            EXPECT_TRUE(dialog.activeSelf()) << SDL_GetKeyName(key);
        }
        Tap(SDLK_RETURN);  // the dialog's own first button: Next or Restart
        EXPECT_TRUE(ui().loadingScreenBG->activeSelf());
        Steps(10);
    }
}

TEST_F(GamePlaySceneTest, BrokenContentBuildsNothingAndNamesTheField) {
    std::ifstream in(ShippedFarm());
    nlohmann::json farm = nlohmann::json::parse(in);
    farm["levels"][13]["timeLimit"] = "soon";
    content_ = scratch_ / "farm.json";
    std::ofstream(content_) << farm.dump();
    engine::SceneManager::ClearBuild();
    RegisterScenes();
    General::CurrentLevel = 13;
    engine::SceneManager::LoadScene("GamePlay");
    Steps(2);
    EXPECT_NE(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    EXPECT_NE(Errors().find("farm.json: level 13.timeLimit: must be a number"), std::string::npos) << Errors();
}
// A level chosen in the menu whose content is broken: the loading screen says what is wrong
// instead of waiting forever, and its button or the back key goes back to the main menu.
TEST_F(GamePlaySceneTest, BrokenContentShowsTheErrorOnTheLoadingScreenWithAWayBack) {
    std::ifstream in(ShippedFarm());
    nlohmann::json farm = nlohmann::json::parse(in);
    farm["levels"][13]["timeLimit"] = "soon";
    content_ = scratch_ / "farm.json";
    std::ofstream(content_) << farm.dump();
    engine::SceneManager::ClearBuild();
    engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder([](engine::Scene&) {}));
    engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder(BuildMenuScene));  // the shipped file
    engine::SceneManager::AddToBuild("GamePlay", GamePlayBuilder(content_));
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "button");
        MenuPanels::menuPanelNum = 3;
        ASSERT_TRUE(engine::SceneManager::LoadScene("Menu"));
        Steps(2);
        GameObject& missionPanel = Obj("MissionSelectionPanel");
        missionPanel.SetActive(true);
        auto* missions = missionPanel.GetComponent<MissionSelection>();
        ASSERT_NE(missions, nullptr);
        missions->ModeSelected(2);
        missions->LevelSelected(13);
        missions->Play();
        Steps(10);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu");
        EXPECT_TRUE(Obj("loadingUI").activeInHierarchy());
        ASSERT_TRUE(Obj("loadError").activeInHierarchy());
        const std::string shown = Obj("loadErrorText").GetComponent<engine::Text>()->text;
        EXPECT_NE(shown.find("farm.json: level 13.timeLimit: must be a number"), std::string::npos) << shown;

        if (byKey) {
            Tap(SDLK_ESCAPE);
        } else {
            Press("btn_loadErrorMenu");
        }
        Steps(6);
        // A fresh menu on its main panel: the failed loading screen went with the old one.
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu");
        EXPECT_EQ(MenuPanels::menuPanelNum, 1);
        EXPECT_FALSE(Obj("loadingUI").activeInHierarchy());
        EXPECT_FALSE(Obj("loadError").activeInHierarchy());
        EXPECT_TRUE(Obj("MenuPanel").activeInHierarchy());
    }

    // When the menu cannot be built either, the panel says so again instead of an empty bar.
    Obj("MissionSelectionPanel").SetActive(true);
    auto* missions = Obj("MissionSelectionPanel").GetComponent<MissionSelection>();
    missions->ModeSelected(2);
    missions->Play();
    Steps(10);
    ASSERT_TRUE(Obj("loadError").activeInHierarchy());
    engine::SceneManager::ClearBuild();
    engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder([](engine::Scene&) {}));
    engine::SceneManager::AddToBuild(
        "Menu", engine::PlainBuilder([](engine::Scene&) { throw engine::EngineError("menu.json: broken too"); }));
    Press("btn_loadErrorMenu");
    Steps(6);
    EXPECT_TRUE(Obj("loadError").activeInHierarchy());
    const std::string again = Obj("loadErrorText").GetComponent<engine::Text>()->text;
    EXPECT_NE(again.find("menu.json: broken too"), std::string::npos) << again;
}

// Leaving a level for a scene that turns out broken: the level's own loading screen says what is
// wrong and its button goes back to the menu, whichever way out was taken.
TEST_F(GamePlaySceneTest, ALoadFromALevelThatFailsShowsTheErrorWithAWayBack) {
    std::ifstream in(ShippedFarm());
    nlohmann::json farm = nlohmann::json::parse(in);
    content_ = scratch_ / "farm.json";
    struct Case {
        const char* name;
        bool brokenLevel;  // else the menu is broken
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"restart from the pause dialog", true,
         [this] {
             Press("btn_pause");
             Press("btn_restart");
         }},
        {"the scene by its build number", true, [this] { ui().LoadTheLevel(2); }},
        {"next level after a win", false,
         [this] {
             ui().SuccessFunction();
             Run(2.2);
             Press("btn_next");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(content_, std::ios::trunc) << farm.dump();
        engine::SceneManager::ClearBuild();
        RegisterScenes();
        Load(13);
        Begin();
        if (c.brokenLevel) {
            nlohmann::json broken = farm;
            broken["levels"][13]["timeLimit"] = "soon";
            std::ofstream(content_, std::ios::trunc) << broken.dump();
        } else {
            engine::SceneManager::ClearBuild();
            engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder([](engine::Scene&) {}));
            engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder([](engine::Scene&) {
                                                 throw engine::EngineError("menu.json: line 3: not JSON");
                                             }));
            engine::SceneManager::AddToBuild("GamePlay", GamePlayBuilder(content_));
        }
        c.leave();
        Steps(12);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
        EXPECT_TRUE(Obj("loadingScreenBG").activeInHierarchy());
        ASSERT_TRUE(Obj("loadError").activeInHierarchy());
        const std::string shown = Obj("loadErrorText").GetComponent<engine::Text>()->text;
        EXPECT_NE(shown.find(c.brokenLevel ? "farm.json: level 13.timeLimit: must be a number"
                                           : "menu.json: line 3: not JSON"),
                  std::string::npos)
            << shown;

        engine::SceneManager::ClearBuild();
        RegisterScenes();
        Press("btn_loadErrorMenu");
        Steps(6);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menu");
        EXPECT_EQ(MenuPanels::menuPanelNum, 1);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

// Steering by the compass alone, as a player new to the farm would, the cart finds the shop.
TEST_F(GamePlaySceneTest, TheCompassLeadsTheCartFromTheDoorToTheShop) {
    engine::Prefs::SetInt("LevelTutorial_2", 1);
    Load(1);
    Begin();
    auto& seeding = *SeedingLevels::instance;
    auto* radar = Obj("Radar").GetComponent<FarmRadar>();
    EXPECT_EQ(radar->Goal(), seeding.doorTriggObj.Get()) << "first the cart";
    Put(*seeding.farmer, seeding.doorTriggObj->transform().Position());
    Tap(SDLK_e);
    GameObject* shop = seeding.shop->transform().Find("ShopTrigger");
    ASSERT_EQ(radar->Goal(), shop) << "then the shop";
    engine::Input::SimulateKey(SDLK_w, true);
    SDL_Keycode held = SDLK_UNKNOWN;
    for (int i = 0; i < 200 && !seeding.shopkeeper->activeSelf(); ++i) {
        const glm::vec2 dot = radar->dot->anchoredPosition;  // where the player sees the shop
        const SDL_Keycode want = dot.x > 8 ? SDLK_d : dot.x < -8 ? SDLK_a : SDLK_UNKNOWN;
        if (want != held) {
            if (held != SDLK_UNKNOWN) engine::Input::SimulateKey(held, false);
            if (want != SDLK_UNKNOWN) engine::Input::SimulateKey(want, true);
            held = want;
        }
        Steps(5);
    }
    engine::Input::SimulateKey(SDLK_w, false);
    EXPECT_TRUE(seeding.shopkeeper->activeSelf());
    Run(3.2);
    EXPECT_EQ(radar->Goal(), seeding.seedingTrigg.Get()) << "then the sowing spot";
    EXPECT_EQ(Errors(), "");
}

namespace {

engine::Text& TextOf(GameObject& o) {
    auto* t = o.GetComponent<engine::Text>();
    if (!t) t = o.transform().Find("Text")->GetComponent<engine::Text>();
    return *t;
}

glm::vec2 Centre(GameObject& o) { return o.GetComponent<engine::RectTransform>()->ScreenRect().Center(); }

}  // namespace

// Hints name the keys after a key and nothing but the on-screen controls after a touch; fingers
// alone drive, and a dialog lets go of every one of them.
TEST_F(GamePlaySceneTest, HintsFollowTheDeviceAndFingersAloneDrive) {
    engine_->AddSubsystem(&engine::EventSystem::Get());  // fingers press widgets through the event system
    engine::Prefs::SetInt("LevelTutorial_1", 1);         // an open guide would hold the rig still
    Load(0);
    Begin();
    engine::Input::SimulateKey(SDLK_LSHIFT, true);
    Steps(1);
    EXPECT_EQ(TextOf(Obj("race")).text, "\xE2\x96\xB2\nGO\n(W)");
    EXPECT_EQ(TextOf(Obj("SteerHint")).text, "Steer: A/D \xC2\xB7 Handbrake: Space");
    engine::Input::SimulateKey(SDLK_LSHIFT, false);

    engine::Input::SimulateTouch(9, {640, 300}, true);  // a finger on the field, on no control
    Steps(1);
    engine::Input::SimulateTouch(9, {640, 300}, false);
    Steps(1);
    EXPECT_EQ(TextOf(Obj("race")).text, "\xE2\x96\xB2\nGO");
    EXPECT_EQ(TextOf(Obj("brakes")).text, "\xE2\x96\xBC\nBRAKE");
    EXPECT_EQ(TextOf(Obj("SteerHint")).text, "Steer: \xE2\x97\x80 \xE2\x96\xB6");
    std::function<void(GameObject&)> noKeys = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (auto* t = o.GetComponent<engine::Text>()) {
            for (const char* key : {"(W)", "(S)", "(E)", "(Q)", "(Enter)", "Return", "{", "Esc"})
                EXPECT_EQ(t->text.find(key), std::string::npos) << o.Path() << ": " << t->text;
        }
        for (GameObject* c : o.transform().Children()) noKeys(*c);
    };
    noKeys(Obj("Canvas"));

    const glm::vec3 from = Vehicle().transform().Position();
    engine::Input::SimulateTouch(1, Centre(Obj("race")), true);
    engine::Input::SimulateTouch(2, Centre(Obj("steerRight")), true);
    Run(2.0);
    const glm::vec3 moved = Vehicle().transform().Position() - from;
    EXPECT_GT(glm::length(moved), 1.0f) << "the GO pedal drives";
    EXPECT_GT(Vehicle().GetComponent<engine::VehicleController>()->SteerAngle(), 20.0f) << "full lock to the right";

    ui().Btn_Paused();  // a dialog: every finger lets go
    Steps(2);
    EXPECT_FALSE(Obj("race").GetComponent<engine::Button>()->IsHeld());
    EXPECT_EQ(engine::Actions::Value(controls::kSteer), 0.0f);
    engine::Input::SimulateTouch(1, Centre(Obj("race")), false);
    engine::Input::SimulateTouch(2, Centre(Obj("steerRight")), false);
    ui().Btn_Resume();
    Steps(1);

    // Left-handed: the steering goes under the right thumb, the pedals under the left.
    const float steerX = Centre(Obj("steerLeft")).x, raceX = Centre(Obj("race")).x;
    ui().Btn_Paused();
    ui().Btn_Settings();
    Steps(1);
    Press("btn_hands");
    ui().Settings_Back();
    ui().Btn_Resume();
    Steps(1);
    EXPECT_EQ(engine::Prefs::GetInt(GamePlayTouch::kLeftHandedKey), 1);
    EXPECT_NEAR(Centre(Obj("steerLeft")).x, 1280 - steerX, 0.5f);
    EXPECT_NEAR(Centre(Obj("race")).x, 1280 - raceX, 0.5f);
    EXPECT_EQ(Errors(), "");
}
