/*
 * Assembles a vehicle under an inactive root: box, body, controller and engine sound, then the
 * optional attachment and draught parts. The root is activated at the very end, and only on
 * request, so no component on it starts half wired. Parts are stored both in the game component's
 * fields and, where tests need them, in the rig's own handles, and the two must point at the same
 * objects.
 */
#include "VehicleRig.h"

#include <string>

#include "PlayTest.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/vehicles/BullAnimController.h"
#include "game/vehicles/EnableRespectiveMachine.h"

namespace playtest {

namespace {

// The source is disabled as well as kept from playing on awake, so it stays quiet until something
// enables it.
engine::AudioSource* Silent(engine::GameObject& o) {
    auto* s = o.AddComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->SetEnabled(false);
    return s;
}

void AddAttachment(PlayTest& test, VehicleRig& v) {
    // These objects get no parent, and each is inactive in its own right, so activating the
    // vehicle does not reveal them.
    auto hidden = [&](const char* what) {
        engine::GameObject* o = test.Make(what);
        o->SetActive(false);
        return o;
    };
    v.connector = hidden("trolly_connector");
    v.btnAttach = hidden("btnAttach");
    v.btnDetach = hidden("btnDetach");
    v.machines = {hidden("Harvester"), hidden("Trailer")};
    v.panel = hidden("BtnsPanel");
    v.attach = v.object->AddComponent<EnableRespectiveMachine>();
    v.attach->trolly_connector = v.connector;
    v.attach->btnAttach = v.btnAttach;
    v.attach->btnDetach = v.btnDetach;
    // Copied in the order of v.machines, so an index means the same implement in the component and
    // in the rig.
    for (engine::GameObject* m : v.machines) v.attach->Machines.emplace_back(m);
    v.attach->BtnsPanel.emplace_back(v.panel);
}

void AddDraught(PlayTest& test, VehicleRig& v) {
    // All four figures share this one controller. It declares the three parameters and a single
    // state.
    auto figures = std::make_shared<engine::AnimatorController>("Figure");
    for (const char* p : {"walk", "idle", "reverse"}) figures->AddParameter(p);
    figures->AddState("Stand", nullptr);
    engine::GameObject* cart = v.object;
    BullAnimController& rig = *cart->AddComponent<BullAnimController>();
    v.rig = &rig;
    auto figure = [&](const char* name, engine::GameObject* parent) {
        auto* a = test.Make(name, parent)->AddComponent<engine::Animator>();
        a->SetController(figures);
        return a;
    };
    rig.a1 = figure("a1", cart);
    rig.a2 = figure("a2", cart);
    rig.f = figure("f", cart);
    // The nesting matters: cart_wheel sits under Axle, which sits under SeedCart, and SeedCart()
    // climbs exactly those two levels. The load is child 0, the axle child 1 and the figure a3
    // child 2.
    engine::GameObject* seedCart = test.Make("SeedCart", cart);
    test.Make("CartLoad", seedCart);
    engine::GameObject* axle = test.Make("Axle", seedCart);
    rig.a3 = figure("a3", seedCart);
    rig.brakes = test.Make("brakes");
    rig.race = test.Make("race");
    v.brake = rig.brakes->AddComponent<engine::Button>();
    v.race = rig.race->AddComponent<engine::Button>();
    auto wheel = [&](const char* name, engine::GameObject* parent) {
        engine::GameObject* w = test.Make(name, parent);
        w->AddComponent<engine::TweenRotation>()->SetEnabled(false);
        return w;
    };
    rig.cart_wheel = wheel("cart_wheel", axle);
    rig.spray_wheel1 = wheel("spray_wheel1", cart);
    rig.spray_wheel2 = wheel("spray_wheel2", cart);
    // The loop goes over the addresses of the component's fields, so each new hidden object is
    // written straight into its field. All eight share the name "Part" and can be told apart only
    // through those fields.
    for (auto* part : {&rig.plougher, &rig.sprayer, &rig.dustParticles, &rig.seedParticles, &rig.waterParticles,
                       &rig.machineDustParticles, &rig.scrollingArrows, &rig.exhausts}) {
        *part = test.Make("Part", cart);
        (*part)->SetActive(false);
    }
    rig.bullSound = test.Make("bullSound", cart);
    v.bullSound = Silent(*rig.bullSound);
    rig.tractor_body = test.Make("tractor_body", cart);
    // The tractor body starts out of sight in two ways: the shells have their renderers disabled,
    // while the cab is an inactive object.
    for (int i = 0; i < 2; ++i)
        test.Make("Shell", rig.tractor_body.Get())->AddComponent<engine::MeshRenderer>()->SetEnabled(false);
    test.Make("Cab", rig.tractor_body.Get())->SetActive(false);
    // Four wheels, the number BullAnimController's configuration check asks for.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* w = test.Make("TractorWheel", cart);
        w->AddComponent<engine::MeshRenderer>()->SetEnabled(false);
        rig.tractor_wheels.emplace_back(w);
    }
}

}  // namespace

VehicleRig VehicleRig::Build(PlayTest& test, const char* name, const Parts parts) {
    VehicleRig v;
    v.object = test.Make(name);
    v.object->SetActive(false);
    v.object->transform().SetPosition(kFarAway);
    // Only the first character is tested, so bodyPiece may be empty but must not be null. An empty
    // name puts the box on the vehicle itself; the rigid body goes on the root either way.
    engine::GameObject* shape = *parts.bodyPiece ? test.Make(parts.bodyPiece, v.object) : v.object;
    shape->AddComponent<engine::BoxCollider>()->size = glm::vec3(1);
    v.body = v.object->AddComponent<engine::Rigidbody>();
    v.body->useGravity = false;
    v.body->SetKinematic(true);
    v.controller = v.object->AddComponent<engine::VehicleController>();
    v.engineSound = Silent(*v.object);
    if (parts.attachment) AddAttachment(test, v);
    if (parts.draught) AddDraught(test, v);
    // Comes after all the wiring, so the components start with their fields set.
    if (parts.active) v.object->SetActive(true);
    return v;
}

// Valid only for a rig built with the draught parts; otherwise rig is null.
engine::GameObject& VehicleRig::SeedCart() const {
    return *rig->cart_wheel->transform().Parent()->transform().Parent();
}

}  // namespace playtest
