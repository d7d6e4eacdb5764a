/*
 * Dresses and animates the draught vehicle. Start caches the components behind the configured
 * objects and shows the look for the level's job, so it has to run before the other methods use
 * those references. Update then chooses between braking, walking, idling and leaving things as
 * they are, from the two pedals and the speed. Walk, Idle and TurnWheels share the same three
 * wheel tweens, while StopAnims and RestartAnims act on the seed cart alone. StartWork and
 * StopWork translate a job number into the matching effect switch.
 */
#include "game/vehicles/BullAnimController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCheck.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/Pedals.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"

// Assigned in Start, so it must not be dereferenced earlier; SeedingLevels reaches bullSound
// through it.
engine::Ref<BullAnimController> BullAnimController::instance;

const engine::MethodTable BullAnimController::methods{
    TW_METHOD(BullAnimController, StopAnims),
    TW_METHOD(BullAnimController, RestartAnims),
    TW_METHOD(BullAnimController, enableDustParticles),
    TW_METHOD(BullAnimController, disableDustParticles),
    TW_METHOD(BullAnimController, enableSeedParticles),
    TW_METHOD(BullAnimController, disableSeedParticles),
    TW_METHOD(BullAnimController, enableWaterParticles),
    TW_METHOD(BullAnimController, disableWaterParticles),
    TW_METHOD(BullAnimController, enableMachineDustParticles),
    TW_METHOD(BullAnimController, disableMachineDustParticles),
};

namespace {

constexpr float kStandingSpeed = 1.0f;  // km/h at or below which the figures stand

// Reads the current level on each call, so nothing here holds a job that could go stale.
int Job() { return LevelNumbering::JobOf(General::CurrentLevel); }

// The seed cart the wheel turns under: two levels up (Missing makes sure it is there).
engine::GameObject& SeedCart(const engine::GameObject& wheel) {
    return *wheel.transform().Parent()->transform().Parent();
}

}  // namespace

// Covers the references the other methods dereference without a test of their own. seedParticles
// is left out because no method here touches it.
std::vector<engine::FieldProblem> BullAnimController::Missing() const {
    engine::FieldCheck check;
    check.Set(a1, "a1")
        .Set(a2, "a2")
        .Set(a3, "a3")
        .Set(f, "f")
        .Carries<engine::Button>(brakes, "brakes")
        .Carries<engine::Button>(race, "race")
        .Carries<engine::TweenRotation>(cart_wheel, "cart_wheel")
        .Carries<engine::TweenRotation>(spray_wheel1, "spray_wheel1")
        .Carries<engine::TweenRotation>(spray_wheel2, "spray_wheel2")
        .Set(plougher, "plougher")
        .Set(sprayer, "sprayer")
        .Set(dustParticles, "dustParticles")
        .Set(waterParticles, "waterParticles")
        .Set(machineDustParticles, "machineDustParticles")
        .Set(scrollingArrows, "scrollingArrows")
        .Carries<engine::AudioSource>(bullSound, "bullSound")
        .Children(tractor_body, 3, "tractor_body")
        .Set(exhausts, "exhausts")
        .EntriesCarry<engine::MeshRenderer>(tractor_wheels, 4, "tractor_wheels")
        .Carries<engine::VehicleController>(gameObject(), "gameObject")
        .Carries<engine::AudioSource>(gameObject(), "gameObject");
    // SeedCart follows two parent links without testing them, so both are checked here. An unset
    // wheel is skipped, since the chain above already covers that field.
    if (const engine::GameObject* wheel = cart_wheel.Get()) {
        const engine::GameObject* holder = wheel->transform().Parent();
        if (!holder || !holder->transform().Parent()) check.Add("cart_wheel", "has no seed cart two levels up");
    }
    // ShowLook enables a renderer on children 0 and 1, so both must carry one; child 2 is only
    // activated and needs none. The count test keeps GetChild in range when the body is too short.
    if (const engine::GameObject* body = tractor_body.Get(); body && body->transform().ChildCount() >= 3)
        for (int i = 0; i < 2; ++i)
            check.Carries<engine::MeshRenderer>(body->transform().GetChild(i),
                                                "tractor_body[" + std::to_string(i) + "]");
    return check.Problems();
}

void BullAnimController::Start() {
    instance = this;
    current = this;
    brakeController = brakes->GetComponent<engine::Button>();
    raceController = race->GetComponent<engine::Button>();
    wheelRot = cart_wheel->GetComponent<engine::TweenRotation>();
    sRot_1 = spray_wheel1->GetComponent<engine::TweenRotation>();
    sRot_2 = spray_wheel2->GetComponent<engine::TweenRotation>();
    // Must be cached before ShowLook runs, because the tractor look writes its top speed and gears
    // through it.
    mainController = gameObject().GetComponent<engine::VehicleController>();
    const int job = Job();
    if (job == LevelNumbering::Transport) scrollingArrows->SetActive(true);
    ShowLook(job);
}

// Switches whole objects on or off per job. A job without a case leaves the scene as it was set
// up.
void BullAnimController::ShowLook(const int job) {
    auto rig = [this](bool shown) {
        a1->gameObject().SetActive(shown);
        a2->gameObject().SetActive(shown);
        f->gameObject().SetActive(shown);
    };
    switch (job) {
        case LevelNumbering::Ploughing:
        case LevelNumbering::Watering:
            rig(true);
            // The two jobs share the figures and differ in the implement: on a ploughing level the
            // first comparison is true and the second false, so the plough shows and the sprayer
            // hides.
            plougher->SetActive(job == LevelNumbering::Ploughing);
            sprayer->SetActive(job == LevelNumbering::Watering);
            a3->gameObject().SetActive(false);
            // Hiding the cart hides its wheel too, as the wheel sits below it. The wheel's tween
            // is still written by TurnWheels and Idle, so the reference has to stay valid on these
            // levels.
            SeedCart(*cart_wheel).SetActive(false);
            break;
        case LevelNumbering::Seeding: {
            rig(false);
            plougher->SetActive(false);
            sprayer->SetActive(false);
            a3->gameObject().SetActive(true);
            engine::GameObject& cart = SeedCart(*cart_wheel);
            cart.SetActive(true);
            cart.transform().GetChild(0).SetActive(false);
            break;
        }
        case LevelNumbering::Harvesting:
        case LevelNumbering::Transport: {
            rig(false);
            a3->gameObject().SetActive(false);
            plougher->SetActive(false);
            sprayer->SetActive(false);
            const engine::Transform& body = tractor_body->transform();
            // Children 0 and 1 are shown through their renderers, child 2 by activating the whole
            // object.
            for (int i = 0; i < 2; ++i) body.GetChild(i).GetComponent<engine::MeshRenderer>()->SetEnabled(true);
            body.GetChild(2).SetActive(true);
            exhausts->SetActive(true);
            // Exactly the first four entries are switched on; further wheels in the list would
            // keep their state.
            for (int i = 0; i < 4; ++i)
                tractor_wheels[static_cast<size_t>(i)]->GetComponent<engine::MeshRenderer>()->SetEnabled(true);
            engine::VehicleController& controller = *mainController;
            // Replaces the controller's own figures, by default with 35 km/h and 3 gears.
            controller.maxSpeed = tractorTopSpeed;
            controller.gears = tractorGears;
            break;
        }
        default: break;
    }
}

void BullAnimController::Update() {
    // While the controller is disabled nothing below runs, so gait, wheels and sound freeze in
    // their last state. That is why SeedingLevels calls StopAnims itself when it holds the vehicle
    // still.
    if (!mainController->enabled()) return;
    speed = mainController->CurrentSpeed();
    // The brake is tested first, so with both pedals held the brake wins. This branch leaves the
    // idle and walk flags and the driving sound unchanged.
    if (engine::Pedals::IsHeld(brakeController)) {
        for (auto* figure : {&a1, &a2, &a3, &f}) (*figure)->SetBool("reverse", true);
        // Running from 360 down to 0 turns the wheels the opposite way to Walk, and in half its
        // duration.
        TurnWheels({360, 0, 0}, {0, 0, 0}, 1);
        return;
    }
    if (engine::Pedals::IsHeld(raceController)) {
        // The reverse flag is cleared only in this branch: after the brake is released the figures
        // keep it until the accelerator is held.
        for (auto* figure : {&a1, &a2, &a3, &f}) (*figure)->SetBool("reverse", false);
        // Holding the pedal is not enough: at 0.8 km/h the figures still stand, at 1.2 km/h they
        // walk.
        if (speed > kStandingSpeed)
            Walk();
        else
            Idle();
        return;
    }
    // Coasting above walking pace keeps the gait, the wheels and the sound as they are.
    if (speed <= kStandingSpeed) Idle();
}

// Writes both flags each time, so idle and walk are never left set together on a figure.
void BullAnimController::SetGait(const bool walking) {
    for (auto* figure : {&a1, &a2, &a3, &f}) {
        // The loop runs over pointers to the references, so the first star reaches the reference
        // and the second the animator.
        engine::Animator& animator = **figure;
        if (walking) {
            animator.SetBool("idle", false);
            animator.SetBool("walk", true);
        } else {
            animator.SetBool("idle", true);
            animator.SetBool("walk", false);
        }
    }
}

void BullAnimController::Walk() {
    SetGait(true);
    TurnWheels({0, 0, 0}, {360, 0, 0}, 2);
    DrivingSound().SetEnabled(true);
}

void BullAnimController::Idle() {
    SetGait(false);
    for (auto* wheel : {&wheelRot, &sRot_1, &sRot_2}) {
        engine::TweenRotation& tween = **wheel;
        // The range goes back to a forward turn although the tween is then switched off.
        // RestartAnims only enables the cart wheel's tween, so after an Idle it turns forward
        // instead of repeating the braking turn. The duration keeps its last value.
        tween.to = {360, 0, 0};
        tween.from = {0, 0, 0};
        tween.SetEnabled(false);
    }
    DrivingSound().SetEnabled(false);
}

// Gives all three wheels the same turn, whichever rig is showing. The range is written before the
// tween is enabled, so it is not switched on with the old one.
void BullAnimController::TurnWheels(const glm::vec3& from, const glm::vec3& to, const float duration) {
    for (auto* wheel : {&wheelRot, &sRot_1, &sRot_2}) {
        engine::TweenRotation& tween = **wheel;
        tween.from = from;
        tween.to = to;
        tween.SetEnabled(true);
        tween.duration = duration;
    }
}

// The tractor jobs use the audio source on this object, the others the one on bullSound. Walk and
// Idle both come through here, so they switch the same source.
engine::AudioSource& BullAnimController::DrivingSound() const {
    const int job = Job();
    const bool tractor = job == LevelNumbering::Harvesting || job == LevelNumbering::Transport;
    return *(tractor ? gameObject() : *bullSound).GetComponent<engine::AudioSource>();
}

// Leaves the other figures, the sprayer wheels and the driving sound alone. It holds only while
// the vehicle controller is disabled, since otherwise the next Update may set the gait again.
void BullAnimController::StopAnims() {
    a3->SetBool("idle", true);
    a3->SetBool("walk", false);
    wheelRot->SetEnabled(false);
}

// Once the controller is enabled, Update takes over: with no pedal held and a speed of 1 km/h or
// less it goes straight back to Idle.
void BullAnimController::RestartAnims() {
    a3->SetBool("idle", false);
    a3->SetBool("walk", true);
    wheelRot->SetEnabled(true);
}

void BullAnimController::enableDustParticles() { dustParticles->SetActive(true); }
void BullAnimController::disableDustParticles() { dustParticles->SetActive(false); }
// Switches no object, unlike its neighbours; it only raises a flag for other code to read.
void BullAnimController::enableSeedParticles() { seedingFlag = true; }
void BullAnimController::disableSeedParticles() { seedingFlag = false; }
void BullAnimController::enableWaterParticles() { waterParticles->SetActive(true); }
void BullAnimController::disableWaterParticles() { waterParticles->SetActive(false); }
void BullAnimController::enableMachineDustParticles() { machineDustParticles->SetActive(true); }
void BullAnimController::disableMachineDustParticles() { machineDustParticles->SetActive(false); }

// Jobs without an effect, such as transport, fall through to the default and do nothing.
void BullAnimController::StartWork(const int job) {
    switch (job) {
        case LevelNumbering::Ploughing: enableDustParticles(); break;
        case LevelNumbering::Seeding: enableSeedParticles(); break;
        case LevelNumbering::Watering: enableWaterParticles(); break;
        case LevelNumbering::Harvesting: enableMachineDustParticles(); break;
        default: break;
    }
}

// Must mirror StartWork case by case: a job added only there would leave its effect running after
// the vehicle leaves the crop area.
void BullAnimController::StopWork(const int job) {
    switch (job) {
        case LevelNumbering::Ploughing: disableDustParticles(); break;
        case LevelNumbering::Seeding: disableSeedParticles(); break;
        case LevelNumbering::Watering: disableWaterParticles(); break;
        case LevelNumbering::Harvesting: disableMachineDustParticles(); break;
        default: break;
    }
}
