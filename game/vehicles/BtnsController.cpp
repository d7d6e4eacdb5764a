/*
 * Lowers and raises the selected vehicle's implement and switches its particle effects along with
 * it. MachineUpDown flips the state, swaps the two buttons, and then calls MoveImplement and the
 * particle methods. Both look up the implement afresh through the stored "SelectedVehicle" index,
 * which must fit the order of `machines`.
 */
#include "game/vehicles/BtnsController.h"

#include "engine/core/Configured.h"
#include "engine/core/FieldCheck.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenPosition.h"

const engine::MethodTable BtnsController::methods{
    TW_METHOD(BtnsController, MachineUpDown),
    TW_METHOD(BtnsController, EnableParticles),
    TW_METHOD(BtnsController, DisableParticles),
};

std::vector<engine::FieldProblem> BtnsController::Missing() const {
    return engine::FieldCheck()
        .Set(btnUp, "btnUp")
        .Set(btnDown, "btnDown")
        .EntriesSet(machines, 1, "machines")
        .Problems();
}

void BtnsController::MachineUpDown() {
    // btnUp is the button shown while the implement is down, and btnDown while it is up.
    if (machineDownStatus) {
        btnDown->SetActive(true);
        btnUp->SetActive(false);
        machineDownStatus = false;
        MoveImplement(false);
        DisableParticles();
    } else {
        btnDown->SetActive(false);
        btnUp->SetActive(true);
        machineDownStatus = true;
        MoveImplement(true);
        EnableParticles();
    }
}

void BtnsController::EnableParticles() { SetParticles(true); }
void BtnsController::DisableParticles() { SetParticles(false); }

void BtnsController::SetParticles(const bool on) {
    const int vehicle = engine::Prefs::GetInt("SelectedVehicle");
    const engine::GameObject& implement = engine::Configured::Object(*this, machines, vehicle, "machines");
    // The effects must be the implement's first children: three on a plough or harvester, eight on
    // a sprayer. Other tags keep a count of 0, so nothing is switched.
    int count = 0;
    if (implement.CompareTag("Plougher") || implement.CompareTag("Harvester"))
        count = 3;
    else if (implement.CompareTag("Sprayer"))
        count = 8;
    for (int i = 0; i < count; ++i) engine::Configured::Child(*this, implement, i, "machines").SetActive(on);
}

void BtnsController::MoveImplement(const bool down) {
    const int vehicle = engine::Prefs::GetInt("SelectedVehicle");
    engine::GameObject& implement = engine::Configured::Object(*this, machines, vehicle, "machines");
    engine::Transform& where = implement.transform();
    // Remembered on the first move, so the implement has to be in its raised place then. Later
    // goals are worked out from this value and do not drift: raised at 1.0 with lowerBy 0.3, it
    // goes to 0.7 and back to exactly 1.0.
    if (!raisedAt_) raisedAt_ = where.LocalPosition();
    const glm::vec3 goal = down ? *raisedAt_ - glm::vec3(0, lowerBy, 0) : *raisedAt_;
    // With a position tween on the implement it glides there; otherwise it moves at once.
    if (auto* glide = implement.GetComponent<engine::TweenPosition>()) {
        glide->style = engine::TweenStyle::Once;
        // Starting from the present position lets a press in mid-glide turn the implement round
        // without a jump.
        glide->from = where.LocalPosition();
        glide->to = goal;
        glide->ResetToBeginning();
        glide->PlayForward();
    } else {
        where.SetLocalPosition(goal);
    }
}
