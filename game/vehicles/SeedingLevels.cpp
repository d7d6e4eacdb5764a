/*
 * Runs a seeding level as a sequence: the farmer starts on foot, boards the vehicle, visits the
 * shop, then gets down in the field to sow. Each step is a method that switches the same cameras,
 * canvas, farmer and vehicle, mostly through SetOnFoot and Freeze. Start picks the crop and stores
 * it in lvlNum, which StartSeeding uses later to find the field position.
 */
#include "game/vehicles/SeedingLevels.h"

#include "engine/anim/Animator.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Configured.h"
#include "engine/core/FieldCheck.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/UIScript.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"
#include "game/vehicles/BullAnimController.h"
#include "game/vehicles/DoorTrigger.h"
#include "game/vehicles/EnableRespectiveMachine.h"

engine::Ref<SeedingLevels> SeedingLevels::instance;

const engine::MethodTable SeedingLevels::methods{
    TW_METHOD(SeedingLevels, DoorFunction),
    TW_METHOD(SeedingLevels, ShopFunction),
    TW_METHOD(SeedingLevels, DisableShopkeeper),
    TW_METHOD(SeedingLevels, StartSeeding),
};

namespace {

constexpr float kShopVisitSeconds = 3.0f;
constexpr float kSowingWalkSpeed = 2.0f;

bool SeedingLevel() { return LevelNumbering::JobOf(General::CurrentLevel) == LevelNumbering::Seeding; }

}  // namespace

bool SeedingLevels::GuideWanted() { return SeedingLevel() && engine::Prefs::GetInt("LevelTutorial_2") == 0; }

// The position is copied in local coordinates, so the object lands on the marker only if their
// parents share the same frame.
void SeedingLevels::PlaceAt(engine::GameObject& object, const engine::GameObject& marker) {
    object.transform().SetLocalPosition(marker.transform().LocalPosition());
    object.transform().SetEulerAngles(marker.transform().EulerAngles());
}

std::vector<engine::FieldProblem> SeedingLevels::Missing() const {
    // Each position list needs an entry for every crop, because the crop number indexes all four.
    const auto crops = static_cast<size_t>(LevelNumbering::kCropCount);
    return engine::FieldCheck()
        .Set(newController, "newController")
        .Carries<engine::Rigidbody>(vehicle, "vehicle")
        .Carries<engine::VehicleController>(vehicle, "vehicle")
        .Carries<EnableRespectiveMachine>(vehicle, "vehicle")
        .Carries<BullAnimController>(vehicle, "vehicle")
        .Children(farmer, 2, "farmer")
        .Carries<engine::Animator>(farmer, "farmer")
        .Carries<engine::ThirdPersonCharacter>(farmer, "farmer")
        .Set(fCam, "fCam")
        .Set(cf2, "cf2")
        .Set(drive_canvas, "drive_canvas")
        .Set(drive_cam, "drive_cam")
        .Carries<DoorTrigger>(doorTriggObj, "doorTriggObj")
        .Set(sittingFarmer, "sittingFarmer")
        .Set(shopkeeper, "shopkeeper")
        .Set(cartSacks, "cartSacks")
        .Set(seedingTrigg, "seedingTrigg")
        .Children(shop, 1, "shop")
        .EntriesSet(seedingFarmerPOS, crops, "seedingFarmerPOS")
        .EntriesSet(fieldFarmerPOS, crops, "fieldFarmerPOS")
        .EntriesSet(seedingTriggerPOS, crops, "seedingTriggerPOS")
        .EntriesSet(shopPOS, crops, "shopPOS")
        .Problems();
}

void SeedingLevels::Start() {
    instance = this;
    // On other levels only the instance is published; lvlNum and the scene objects stay untouched.
    if (!SeedingLevel()) return;
    doorTriggObj->SetActive(true);
    shop->SetActive(true);
    shop->transform().GetChild(0).SetActive(true);
    lvlNum = LevelNumbering::CropGroup(General::CurrentLevel);
    const auto crop = static_cast<size_t>(lvlNum);
    PlaceAt(*farmer, *seedingFarmerPOS.at(crop));
    // Only the position is taken, so the trigger keeps its own rotation. It is activated later,
    // when the shop visit ends.
    seedingTrigg->transform().SetLocalPosition(seedingTriggerPOS.at(crop)->transform().LocalPosition());
    PlaceAt(*shop, *shopPOS.at(crop));
    SetOnFoot(true);
    Freeze(true, true);
    drive_cam->SetActive(false);
    drive_canvas->SetActive(false);
}

void SeedingLevels::SetOnFoot(const bool onFoot) {
    farmer->SetActive(onFoot);
    fCam->SetActive(onFoot);
    // The object is shrunk to nothing instead of deactivated, so its components stay active while
    // it cannot be seen.
    cf2->transform().SetLocalScale(onFoot ? glm::vec3(1) : glm::vec3(0));
}

// Disabling the controller also halts BullAnimController's Update, so callers that freeze a moving
// cart stop its animation themselves. withAttachment must match between a freeze and its release,
// or the attachment component stays disabled.
void SeedingLevels::Freeze(const bool frozen, const bool withAttachment) {
    engine::GameObject& cart = *vehicle;
    cart.GetComponent<engine::Rigidbody>()->SetKinematic(frozen);
    cart.GetComponent<engine::VehicleController>()->SetEnabled(!frozen);
    if (withAttachment) cart.GetComponent<EnableRespectiveMachine>()->SetEnabled(!frozen);
}

void SeedingLevels::DoorFunction() {
    SetOnFoot(false);
    Freeze(false, true);
    // Hidden directly, not left to OnTriggerExit, because the farmer and the trigger are both
    // deactivated in this method.
    doorTriggObj->GetComponent<DoorTrigger>()->doorBtn->SetActive(false);
    drive_cam->SetActive(true);
    drive_canvas->SetActive(true);
    sittingFarmer->SetActive(true);
    doorTriggObj->SetActive(false);
}

void SeedingLevels::ShopFunction() {
    shopkeeper->SetActive(true);
    Freeze(true, false);
    // The callback is found by its name, so renaming the method means changing this string and the
    // method table too.
    Invoke("DisableShopkeeper", kShopVisitSeconds);
    vehicle->GetComponent<BullAnimController>()->StopAnims();
}

// Ends the visit 3 seconds after ShopFunction. Activating seedingTrigg only now keeps the sowing
// step from being reached through it before the shop.
void SeedingLevels::DisableShopkeeper() {
    if (GuideWanted()) {
        // With the picture of its step: the panel alone would show the text over an empty frame.
        UIScript::instance->ShowGuide2Step();
    }
    shopkeeper->SetActive(false);
    seedingTrigg->SetActive(true);
    cartSacks->SetActive(true);
    // Releases just what ShopFunction froze; the attachment stayed enabled during the visit.
    Freeze(false, false);
    vehicle->GetComponent<BullAnimController>()->RestartAnims();
}

void SeedingLevels::StartSeeding() {
    if (GuideWanted()) UIScript::instance->ShowSowingHint();
    SetOnFoot(true);
    Freeze(true, true);
    // The door trigger goes too, so the farmer is not offered the vehicle again while sowing.
    for (auto* hidden : {&drive_cam, &drive_canvas, &sittingFarmer, &doorTriggObj, &cartSacks})
        (*hidden)->SetActive(false);
    engine::GameObject& walker = *farmer;
    PlaceAt(walker, *fieldFarmerPOS.at(static_cast<size_t>(lvlNum)));
    // Child 1 exists because Missing requires two children on the farmer.
    walker.transform().GetChild(1).SetActive(true);
    walker.GetComponent<engine::Animator>()->SetController(newController);
    walker.GetComponent<engine::ThirdPersonCharacter>()->moveSpeed = kSowingWalkSpeed;
    vehicle->GetComponent<BullAnimController>()->StopAnims();
    // StopAnims does not touch the sound, and with the controller disabled Update no longer
    // reaches Idle to silence it.
    BullAnimController::instance->bullSound->SetActive(false);
}
