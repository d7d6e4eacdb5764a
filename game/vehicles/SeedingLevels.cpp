#include "game/vehicles/SeedingLevels.h"

#include "engine/anim/Animator.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/Configured.h"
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

void SeedingLevels::PlaceAt(engine::GameObject& object, const engine::GameObject& marker) {
    object.transform().SetLocalPosition(marker.transform().LocalPosition());
    object.transform().SetEulerAngles(marker.transform().EulerAngles());
}

void SeedingLevels::Start() {
    instance = this;
    if (!SeedingLevel()) return;
    doorTriggObj->SetActive(true);
    shop->SetActive(true);
    engine::Configured::Child(*this, *shop, 0, "shop").SetActive(true);
    lvlNum = LevelNumbering::CropGroup(General::CurrentLevel);
    PlaceAt(*farmer, engine::Configured::Object(*this, seedingFarmerPOS, lvlNum, "seedingFarmerPOS"));
    seedingTrigg->transform().SetLocalPosition(
        engine::Configured::Object(*this, seedingTriggerPOS, lvlNum, "seedingTriggerPOS").transform().LocalPosition());
    PlaceAt(*shop, engine::Configured::Object(*this, shopPOS, lvlNum, "shopPOS"));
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
    engine::Configured::Need<engine::Rigidbody>(*this, cart, "vehicle").SetKinematic(frozen);
    engine::Configured::Need<engine::VehicleController>(*this, cart, "vehicle").SetEnabled(!frozen);
    if (withAttachment) engine::Configured::Need<EnableRespectiveMachine>(*this, cart, "vehicle").SetEnabled(!frozen);
}

void SeedingLevels::DoorFunction() {
    SetOnFoot(false);
    Freeze(false, true);
    engine::Configured::Need<DoorTrigger>(*this, *doorTriggObj, "doorTriggObj").doorBtn->SetActive(false);
    drive_cam->SetActive(true);
    drive_canvas->SetActive(true);
    sittingFarmer->SetActive(true);
    doorTriggObj->SetActive(false);
}

void SeedingLevels::ShopFunction() {
    shopkeeper->SetActive(true);
    Freeze(true, false);
    Invoke("DisableShopkeeper", kShopVisitSeconds);
    engine::Configured::Need<BullAnimController>(*this, *vehicle, "vehicle").StopAnims();
}

void SeedingLevels::DisableShopkeeper() {
    if (GuideWanted()) {
        UIScript& ui = *UIScript::instance;
        ui.Guide2Panel->SetActive(true);
        ui.guide2Text->text = engine::Configured::Entry(ui, ui.guide2_Arr, ui.guide2_counter, "guide2_Arr");
    }
    shopkeeper->SetActive(false);
    seedingTrigg->SetActive(true);
    cartSacks->SetActive(true);
    Freeze(false, false);
    engine::Configured::Need<BullAnimController>(*this, *vehicle, "vehicle").RestartAnims();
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
    PlaceAt(walker, engine::Configured::Object(*this, fieldFarmerPOS, lvlNum, "fieldFarmerPOS"));
    engine::Configured::Child(*this, walker, 1, "farmer").SetActive(true);
    engine::Configured::Need<engine::Animator>(*this, walker, "farmer").SetController(newController);
    engine::Configured::Need<engine::ThirdPersonCharacter>(*this, walker, "farmer").moveSpeed = kSowingWalkSpeed;
    engine::Configured::Need<BullAnimController>(*this, *vehicle, "vehicle").StopAnims();
    BullAnimController::instance->bullSound->SetActive(false);
}
