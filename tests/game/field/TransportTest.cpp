/*
 * Plays a transport level with a tractor and checks that bundles move onto the trailer, that the
 * storage point then wins the level, and that the arrow follows the progress. Open builds the
 * vehicle, the stage, the bundles, the trailer pieces and the trigger volumes, and has to come
 * first because it fills the pointers the other helpers use. DriveTo then supplies the events:
 * each call is one visit to a volume. The tests read the outcome from the manager's counters, the
 * active state of objects, the arrow's target and the stored prefs.
 */
#include <gtest/gtest.h>

#include "LevelStage.h"
#include "PlayTest.h"
#include "VehicleRig.h"
#include "engine/store/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/field/DirectionArrow.h"
#include "game/field/TransportManager.h"
#include "game/level/LevelClock.h"
#include "game/vehicles/EnableRespectiveMachine.h"

namespace playtest {
namespace {

using engine::GameObject;

// A transport level: bundles in a row at z = 10, the storage point at z = 30, a field area
// at z = 50 and a trailer with a load set per crop.
class TransportTest : public PlayTest {
public:
    // The vehicle is built first because the stage takes its object. Bundle i stands at x = 3 * i,
    // so driving to x = 6 meets bundle 2. Bundles become children of the level object before the
    // manager is added to it, and the closing step lets the new objects start before a test looks
    // at them.
    void Open(int level, int bundles, bool withTransport = true) {
        vehicle_ = VehicleRig::Tractor(*this);
        stage_ = LevelStage::Open(level, {vehicle_.object});
        arrow_ = stage_.arrow;
        if (withTransport) {
            GameObject& levelObject = stage_.LevelObject();
            for (int i = 0; i < bundles; ++i)
                Volume("Bundle" + std::to_string(i), {3.0f * i, 0, 10}, glm::vec3(1), true, &levelObject)->tag =
                    "Bundles";
            transport_ = levelObject.AddComponent<TransportManager>();
            GameObject* trailerLoad = Make("TrailerLoad");
            for (int crop = 0; crop < 5; ++crop) {
                GameObject* set = Make("Crop" + std::to_string(crop), trailerLoad);
                // Pieces start hidden, so an active piece shows that a load took place. Each crop
                // gets as many pieces as there are bundles.
                for (int p = 0; p < bundles; ++p) Make("Piece" + std::to_string(p), set)->SetActive(false);
            }
            transport_->trailers.emplace_back(trailerLoad);
        }
        Volume("StoragePoint", {0, 0, 30})->tag = "StoragePoint";
        Volume("FieldAreaVolume", {0, 0, 50})->tag = "FieldArea";
        Steps(1);
    }

    GameObject& Target(int i) { return stage_.Target(i); }
    // Needs an Open with transport and an uncleared trailer list; otherwise transport_ is null or
    // trailers[0] does not exist.
    GameObject& Piece(int crop, int p) {
        return transport_->trailers[0]->transform().GetChild(crop).transform().GetChild(p);
    }
    // Leaving again at once makes a second call for the same spot a new visit and keeps the
    // vehicle from resting in a volume.
    void DriveTo(glm::vec3 at) {
        Place(vehicle_.object, at);
        Place(vehicle_.object, kFarAway);
    }

    DirectionArrow* arrow_ = nullptr;
    VehicleRig vehicle_;
    LevelStage stage_;
    TransportManager* transport_ = nullptr;
};

TEST_F(TransportTest, StartMountsTheTrailerAndAimsAtTheCropField) {
    Open(9, 2);  // sunflower transport
    EXPECT_TRUE(vehicle_.machines[1]->activeSelf());
    EXPECT_TRUE(vehicle_.connector->activeSelf());
    EXPECT_FLOAT_EQ(vehicle_.controller->cameraDistance, 11.5f);
    EXPECT_FLOAT_EQ(vehicle_.controller->cameraHeight, 5.5f);
    // The expected targets fit level / 5 while loading and level / 5 + 5 once loaded: level 9 aims
    // at 1, level 4 goes from 0 to 5, and level 14 with nothing to load ends at 7.
    EXPECT_EQ(arrow_->target.Get(), &Target(1));
    EXPECT_TRUE(Target(1).transform().GetChild(0).activeSelf());
    EXPECT_TRUE(Target(1).transform().GetChild(1).activeSelf());
    EXPECT_EQ(transport_->totalBundles, 2);
    EXPECT_EQ(transport_->arr.size(), 2u);
    EXPECT_EQ(TransportManager::instance.Get(), transport_);
}

TEST_F(TransportTest, BundlesLoadInOrderThenTheStoragePointWinsOnce) {
    Open(4, 3);
    DriveTo({0, 0, 30});  // not loaded yet: nothing
    EXPECT_FALSE(LevelClock::WonInThisScene());

    DriveTo({6, 0, 10});  // the third bundle first: it shows piece 0
    // The bundle is hidden by its own index, 2, while the piece is chosen by the number already
    // loaded, 0. The two orders are independent.
    EXPECT_FALSE(stage_.LevelObject().transform().GetChild(2).activeSelf());
    EXPECT_TRUE(Piece(0, 0).activeSelf());
    EXPECT_FALSE(Piece(0, 1).activeSelf());
    DriveTo({6, 0, 10});  // a loaded bundle is gone: it counts once
    EXPECT_EQ(transport_->bundlesCollected, 1);
    DriveTo({0, 0, 10});
    // Two of three bundles are loaded here, so the flag and the arrow must not have changed yet.
    EXPECT_FALSE(transport_->flag);
    EXPECT_EQ(arrow_->target.Get(), &Target(0));
    DriveTo({3, 0, 10});
    EXPECT_TRUE(Piece(0, 2).activeSelf());
    EXPECT_TRUE(transport_->flag);
    EXPECT_EQ(arrow_->target.Get(), &Target(5));

    DriveTo({0, 0, 30});
    EXPECT_TRUE(LevelClock::WonInThisScene());
    // The three waits last 1.2 s, 2 s and 3 s, which spreads the repeated visits over the time in
    // which the success dialog opens.
    Frames(60, 0.02);
    DriveTo({0, 0, 30});  // driving in again, before and after the dialog, pays nothing more
    Frames(100, 0.02);
    DriveTo({0, 0, 30});
    Frames(150, 0.02);
    EXPECT_TRUE(stage_.ui->dia_success->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("TotalScore"), 104);
    EXPECT_EQ(engine::Prefs::GetInt("lvl_lockstate5"), 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(TransportTest, TrailerWithoutLoadSetIsNamedAndLoadsNothing) {
    Open(4, 2);
    // Clearing the list after the start leaves the error to the moment of loading. The bundle must
    // then stay visible and uncounted.
    transport_->trailers.clear();
    DriveTo({0, 0, 10});
    EXPECT_NE(Errors().find("TransportManager.trailers has 0 entries"), std::string::npos) << Errors();
    EXPECT_EQ(transport_->bundlesCollected, 0);
    EXPECT_TRUE(stage_.LevelObject().transform().GetChild(0).activeSelf());
}

TEST_F(TransportTest, NoBundlesTurnsTheArrowInTheFirstFrame) {
    Open(14, 0);
    EXPECT_TRUE(transport_->flag);
    EXPECT_EQ(arrow_->target.Get(), &Target(7));
}

TEST_F(TransportTest, FieldAreaHidesOnlyTheFirstMarker) {
    Open(19, 1);
    DriveTo({0, 0, 50});
    EXPECT_FALSE(Target(3).transform().GetChild(0).activeSelf());
    EXPECT_TRUE(Target(3).transform().GetChild(1).activeSelf());
}

TEST_F(TransportTest, LevelWithoutTransportIgnoresBundlesAndStoragePoint) {
    Open(0, 0, false);
    // Unlike those made by Open, this bundle is no child of the level object, and z = 70 keeps it
    // apart from the other volumes.
    GameObject* bundle = Volume("LooseBundle", {0, 0, 70});
    bundle->tag = "Bundles";
    DriveTo({0, 0, 70});
    DriveTo({0, 0, 30});
    EXPECT_TRUE(bundle->activeSelf());
    EXPECT_FALSE(LevelClock::WonInThisScene());
    EXPECT_FLOAT_EQ(vehicle_.controller->cameraDistance, 6.5f);
    EXPECT_FLOAT_EQ(vehicle_.controller->cameraHeight, 2.75f);
    EXPECT_EQ(Errors(), "");
}

TEST_F(TransportTest, ArrowTurnsTowardsItsTarget) {
    Open(0, 0, false);
    GameObject& arrowObject = arrow_->gameObject();
    arrowObject.transform().SetPosition({0, 2, 0});
    arrow_->target = &Target(6);  // at (700, 0, 0): level with the arrow's heading along +x
    Steps(1);
    const glm::vec3 forward = arrowObject.transform().Forward();
    // The arrow is 2 units above a target 700 units away, a slope of about 0.003, so both
    // tolerances hold whether or not it tilts down.
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(arrowObject.transform().Up().y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace playtest
