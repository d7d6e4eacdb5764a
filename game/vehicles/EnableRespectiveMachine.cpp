#include "game/vehicles/EnableRespectiveMachine.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Configured.h"
#include "engine/core/FieldCheck.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/store/Prefs.h"
#include "engine/vehicle/VehicleController.h"
#include "game/field/DirectionArrow.h"
#include "game/field/TransportManager.h"
#include "game/level/LevelClock.h"
#include "game/level/UIScript.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"

const engine::MethodTable EnableRespectiveMachine::methods{
    TW_METHOD(EnableRespectiveMachine, EnableMachineWithPanel),
    TW_METHOD(EnableRespectiveMachine, DisableMachineWithPanel),
};

namespace {

int Crop() { return LevelNumbering::CropGroup(General::CurrentLevel); }
int CurrentJob() { return LevelNumbering::JobOf(General::CurrentLevel); }

// The transport controller of the level being played, or null on other levels.
TransportManager* LevelTransport() {
    const UIScript& ui = *UIScript::instance;
    return engine::Configured::Object(ui, ui.levels, General::CurrentLevel, "levels").GetComponent<TransportManager>();
}

}  // namespace

std::vector<engine::FieldProblem> EnableRespectiveMachine::Missing() const {
    return engine::FieldCheck()
        .Set(trolly_connector, "trolly_connector")
        .Set(btnAttach, "btnAttach")
        .Set(btnDetach, "btnDetach")
        .EntriesSet(Machines, 2, "Machines")
        .EntriesSet(BtnsPanel, 1, "BtnsPanel")
        .Carries<engine::VehicleController>(gameObject(), "gameObject")
        .Problems();
}

void EnableRespectiveMachine::Start() {
    DirectionArrow::OfScene(*this).FieldMarker(Crop()).SetActive(true);

    const UIScript& ui = *UIScript::instance;
    engine::GameObject& standing = engine::Configured::Child(
        ui, engine::Configured::Object(ui, ui.machineArea, General::CurrentLevel, "machineArea"), 0, "machineArea");
    // Every vehicle with an attachment of its own is handed the standing implement.
    for (const auto& vehicle : ui.tractorArr)
        if (auto* attachment = vehicle->GetComponent<EnableRespectiveMachine>()) attachment->machine = &standing;

    auto& controller = *gameObject().GetComponent<engine::VehicleController>();
    if (CurrentJob() == LevelNumbering::Transport) {
        Machines[1]->SetActive(true);
        trolly_connector->SetActive(true);
        // Behind and high over the trailer, so the bundles ahead show over it.
        controller.cameraDistance = 11.5f;
        controller.cameraHeight = 5.5f;
    } else if (CurrentJob() == LevelNumbering::Harvesting) {
        // High over the cab, so the standing crop ahead of the header shows.
        controller.cameraDistance = 9.0f;
        controller.cameraHeight = 5.0f;
    } else {
        controller.cameraDistance = 6.5f;
        controller.cameraHeight = 2.75f;
    }
}

void EnableRespectiveMachine::OnCollisionStay(engine::Collision& collision) {
    if (!collision.gameObject().CompareTag("Machine")) return;
    OfferButton();
}

void EnableRespectiveMachine::OnCollisionExit(engine::Collision&) {
    // Any contact ending (a wheel leaving a bump) would take the offer away while the vehicle
    // still stands at the implement; inside the attach zone it stays.
    if (InAttachZone()) return;
    HideButtons();
}

void EnableRespectiveMachine::OfferButton() { (isAttached ? btnDetach : btnAttach)->SetActive(true); }

void EnableRespectiveMachine::HideButtons() {
    btnAttach->SetActive(false);
    btnDetach->SetActive(false);
}

void EnableRespectiveMachine::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    if (volume.CompareTag("StoragePoint"))
        ReachStoragePoint();
    else if (volume.CompareTag("Bundles"))
        LoadBundle(volume);
    else if (volume.CompareTag("FieldArea"))
        ReachFieldArea();
    else if (volume.CompareTag(kAttachZoneTag)) {
        ++zoneContacts_;
        OfferButton();
    }
}

void EnableRespectiveMachine::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kAttachZoneTag) || zoneContacts_ == 0) return;
    if (--zoneContacts_ == 0) HideButtons();
}

void EnableRespectiveMachine::ReachStoragePoint() {
    const TransportManager* transport = LevelTransport();
    if (!transport || !transport->flag) return;
    // A level is won once: driving in again must not pay the coins or open the dialog again.
    if (LevelClock::WonInThisScene()) return;
    UIScript::instance->SuccessFunction();
}

void EnableRespectiveMachine::LoadBundle(engine::GameObject& bundle) {
    TransportManager* transport = LevelTransport();
    if (!transport) return;
    // The load piece is found first, so a trailer set up too short changes nothing.
    const int vehicle = engine::Prefs::GetInt("SelectedVehicle");
    engine::GameObject& loadSet = engine::Configured::Child(
        *transport, engine::Configured::Object(*transport, transport->trailers, vehicle, "trailers"), Crop(),
        "trailers");
    engine::GameObject& piece = engine::Configured::Child(*transport, loadSet, transport->bundlesCollected, "trailers");
    transport->bundlesCollected += 1;
    piece.SetActive(true);
    bundle.SetActive(false);
}

void EnableRespectiveMachine::ReachFieldArea() { DirectionArrow::OfScene(*this).FieldMarker(Crop()).SetActive(false); }

void EnableRespectiveMachine::EnableMachineWithPanel() {
    engine::Configured::Need<engine::AudioSource>(*this, engine::Configured::Named(*this, "MachineAttach"),
                                                  "MachineAttach")
        .Play();
    isAttached = true;
    engine::GameObject& standing = *machine;
    standing.SetActive(false);
    btnAttach->SetActive(false);
    btnDetach->SetActive(false);
    if (engine::GameObject* area = standing.transform().Parent()) area->SetActive(false);
    switch (CurrentJob()) {
        case LevelNumbering::Transport:
            Machines[1]->SetActive(true);
            trolly_connector->SetActive(true);
            break;
        case LevelNumbering::Harvesting:
            Machines[0]->SetActive(true);
            BtnsPanel[0]->SetActive(true);
            break;
        default: break;
    }
}

void EnableRespectiveMachine::DisableMachineWithPanel() {}
