#include "game/vehicles/SeedingLevels.h"

#include "engine/anim/Animator.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/field/Wiring.h"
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

void SeedingLevels::PlaceAt(engine::GameObject& object, const engine::GameObject& marker) {
    object.transform().SetLocalPosition(marker.transform().LocalPosition());
    object.transform().SetEulerAngles(marker.transform().EulerAngles());
}

void SeedingLevels::Start() {
    instance = this;
    if (!SeedingLevel()) return;
    doorTriggObj->SetActive(true);
    shop->SetActive(true);
    Wiring::Child(*shop, 0).SetActive(true);
    lvlNum = LevelNumbering::CropGroup(General::CurrentLevel);
    PlaceAt(*farmer, Wiring::Object(seedingFarmerPOS, lvlNum, "seedingFarmerPOS"));
    seedingTrigg->transform().SetLocalPosition(
        Wiring::Object(seedingTriggerPOS, lvlNum, "seedingTriggerPOS").transform().LocalPosition());
    PlaceAt(*shop, Wiring::Object(shopPOS, lvlNum, "shopPOS"));
    SetOnFoot(true);
    Freeze(true, true);
    drive_cam->SetActive(false);
    drive_canvas->SetActive(false);
}

void SeedingLevels::SetOnFoot(const bool onFoot) {
    farmer->SetActive(onFoot);
    fCam->SetActive(onFoot);
    cf2->transform().SetLocalScale(onFoot ? glm::vec3(1) : glm::vec3(0));
}

void SeedingLevels::Freeze(const bool frozen, const bool withAttachment) {
    engine::GameObject& cart = *vehicle;
    Wiring::Need<engine::Rigidbody>(cart, "Rigidbody").SetKinematic(frozen);
    Wiring::Need<engine::VehicleController>(cart, "VehicleController").SetEnabled(!frozen);
    if (withAttachment) Wiring::Need<EnableRespectiveMachine>(cart, "EnableRespectiveMachine").SetEnabled(!frozen);
}

void SeedingLevels::DoorFunction() {
    SetOnFoot(false);
    Freeze(false, true);
    Wiring::Need<DoorTrigger>(*doorTriggObj, "DoorTrigger").doorBtn->SetActive(false);
    drive_cam->SetActive(true);
    drive_canvas->SetActive(true);
    sittingFarmer->SetActive(true);
    doorTriggObj->SetActive(false);
}

void SeedingLevels::ShopFunction() {
    shopkeeper->SetActive(true);
    Freeze(true, false);
    Invoke("DisableShopkeeper", kShopVisitSeconds);
    Wiring::Need<BullAnimController>(*vehicle, "BullAnimController").StopAnims();
}

void SeedingLevels::DisableShopkeeper() {
    if (GuideWanted()) {
        UIScript& ui = *UIScript::instance;
        ui.Guide2Panel->SetActive(true);
        ui.guide2Text->text = Wiring::At(ui.guide2_Arr, ui.guide2_counter, "UIScript.guide2_Arr");
    }
    shopkeeper->SetActive(false);
    seedingTrigg->SetActive(true);
    cartSacks->SetActive(true);
    Freeze(false, false);
    Wiring::Need<BullAnimController>(*vehicle, "BullAnimController").RestartAnims();
}

void SeedingLevels::StartSeeding() {
    if (GuideWanted()) {
        UIScript& ui = *UIScript::instance;
        ui.Guide2Panel->SetActive(true);
        ui.guide2Text->text = UIScript::kSowingHint;
    }
    SetOnFoot(true);
    Freeze(true, true);
    for (auto* hidden : {&drive_cam, &drive_canvas, &sittingFarmer, &doorTriggObj, &cartSacks})
        (*hidden)->SetActive(false);
    engine::GameObject& walker = *farmer;
    PlaceAt(walker, Wiring::Object(fieldFarmerPOS, lvlNum, "fieldFarmerPOS"));
    Wiring::Child(walker, 1).SetActive(true);
    Wiring::Need<engine::Animator>(walker, "Animator").SetController(newController);
    Wiring::Need<engine::ThirdPersonCharacter>(walker, "ThirdPersonCharacter").moveSpeed = kSowingWalkSpeed;
    Wiring::Need<BullAnimController>(*vehicle, "BullAnimController").StopAnims();
    BullAnimController::instance->bullSound->SetActive(false);
}
