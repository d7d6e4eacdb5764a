#include "game/scenes/FarmVehicles.h"

#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/camera/LookAroundDrag.h"
#include "game/level/UIScript.h"
#include "game/scenes/FarmAnimations.h"
#include "game/scenes/FarmCropModels.h"
#include "game/scenes/FarmModels.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TractorLook.h"
#include "game/state/LevelNumbering.h"
#include "game/vehicles/BtnsController.h"
#include "game/vehicles/BullAnimController.h"
#include "game/vehicles/EnableRespectiveMachine.h"
#include "game/vehicles/FieldPace.h"
#include "game/vehicles/TractorEffects.h"

namespace {

using engine::GameObject;
using FarmModels::Look;
using FarmModels::MeshPtr;
using kit::Hidden;
using kit::Rgb;

// The height the body settles at on its springs: the looks hang this far below its origin,
// so wheels, hooves and boots touch the ground.
constexpr float kRideHeight = 1.38f;

engine::AudioSource* Loop(GameObject* o, const char* clip, float volume) {
    auto* s = o->AddComponent<engine::AudioSource>();
    s->clip = engine::AudioClip::Load(clip);
    s->loop = true;
    s->playOnAwake = true;  // the driving sound plays while enabled
    s->volume = volume;
    s->SetEnabled(false);
    return s;
}

GameObject* Effect(const std::string& name, GameObject* parent, engine::ParticlePreset preset, glm::vec3 at,
                   glm::vec3 direction = {0, 1, 0}) {
    GameObject* o = kit::Empty(name, parent, at);
    auto* p = o->AddComponent<engine::ParticleSystem>();
    p->ApplyPreset(preset);
    p->settings.direction = direction;
    return Hidden(o);
}

// An ox with the parts its animations pose: the legs hang from the hips, the head nods.
engine::Animator* Ox(const std::string& name, GameObject* parent, glm::vec3 at) {
    GameObject* ox = kit::Empty(name, parent, at);
    Look("Body", ox, FarmModels::OxBody(), {0, 0, 0});
    Look("Head", ox, FarmModels::OxHead(), {0, 1.35f, 0.95f});
    for (const auto& [leg, x, z] : {std::tuple{"LegFL", -0.3f, 0.7f}, std::tuple{"LegFR", 0.3f, 0.7f},
                                    std::tuple{"LegBL", -0.3f, -0.7f}, std::tuple{"LegBR", 0.3f, -0.7f}})
        Look(leg, ox, FarmModels::OxLeg(), {x, 0.82f, z});
    auto* animator = ox->AddComponent<engine::Animator>();
    animator->SetController(FarmAnimations::Figure());
    return animator;
}

// A person standing: legs from the hips, arms from the shoulders.
GameObject* Person(const std::string& name, GameObject* parent, glm::vec3 at, glm::vec4 shirt) {
    GameObject* person = kit::Empty(name, parent, at);
    Look("Body", person, FarmModels::PersonBody(shirt), {0, 0, 0});
    Look("HeadLook", person, FarmModels::PersonHead(), {0, 1.66f, 0});
    Look("ArmL", person, FarmModels::Arm(shirt), {-0.33f, 1.42f, 0});
    Look("ArmR", person, FarmModels::Arm(shirt), {0.33f, 1.42f, 0});
    Look("LegL", person, FarmModels::Leg(), {-0.13f, 0.76f, 0});
    Look("LegR", person, FarmModels::Leg(), {0.13f, 0.76f, 0});
    return person;
}

GameObject* Body(GameObject* vehicle, glm::vec3 size, glm::vec3 centre, float mass, float shift) {
    auto* body = vehicle->AddComponent<engine::Rigidbody>();
    body->mass = mass;
    body->angularDrag = 0.05f;
    body->drag = 0.05f;
    body->canSleep = false;
    // The chassis the wheels hang from; the solid shape is the body piece below.
    auto* chassis = vehicle->AddComponent<engine::BoxCollider>();
    chassis->size = {2.0f, 0.4f, 4.0f};
    chassis->center = {0, -0.6f, shift};
    chassis->SetEnabled(false);
    // Solid: a box with a round nose as wide as the body, so a gate post or a fence corner met
    // head-on but off the middle pushes the rig aside rather than stopping it square.
    GameObject* piece = kit::Empty("Body(Clone)", vehicle);
    const float nose = size.x * 0.5f;
    auto* box = piece->AddComponent<engine::BoxCollider>();
    box->size = size - glm::vec3(0, 0, nose);
    box->center = centre + glm::vec3(0, 0, shift - nose * 0.5f);
    box->friction = 0.3f;
    auto* round = piece->AddComponent<engine::CylinderCollider>();
    round->radius = nose;
    round->height = size.y;
    round->center = centre + glm::vec3(0, 0, shift + size.z * 0.5f - nose);
    round->friction = box->friction;
    return piece;
}

// The harvest implement on the front (Machines[0]) with its three chaff effects, and the trailer
// behind (Machines[1]) with one load set per crop, pieces hidden until bundles are loaded.
void Implements(GamePlayParts& parts, GameObject* rig, EnableRespectiveMachine& attach, float front, float back) {
    GameObject* header = Hidden(Look("Machines0", rig, FarmModels::Header(), {0, 0, front}));
    header->tag = "Harvester";
    auto* cutter = header->AddComponent<engine::BoxCollider>();
    cutter->isTrigger = true;
    cutter->size = {3.8f, 1.2f, 1.8f};
    cutter->center = {0, 0.6f, 0.3f};
    for (int i = 0; i < 3; ++i)
        Effect("Chaff" + std::to_string(i), header, engine::ParticlePreset::Dust, {-1.2f + 1.2f * i, 0.6f, 0.4f});
    GameObject* trailer = Hidden(Look("Machines1", rig, FarmModels::Trailer(), {0, 0, back}));
    GameObject* load = kit::Empty("TrailerLoad", trailer);
    for (int crop = 0; crop < LevelNumbering::kCropCount; ++crop) {
        GameObject* set = kit::Empty("Load" + std::to_string(crop), load);
        for (int i = 0; i < parts.farm->loadPieces; ++i)
            Hidden(
                Look("Piece", set, FarmCropModels::LoadPiece(crop),
                     {-0.5f + (i % 2) * 1.0f, 1.03f + (i / 4) * 0.7f, -1.1f + ((i / 2) % 2) * 1.1f + (i / 4) * 0.5f}));
    }
    GameObject* coupling = Hidden(Look("trolly_connector", rig, FarmModels::Coupling(), {0, 0, back + 2.2f}));
    attach.trolly_connector = coupling;
    attach.Machines = {header, trailer};
    attach.btnAttach = parts.btnAttach;
    attach.btnDetach = parts.btnDetach;
    attach.BtnsPanel = {parts.btnsPanel};
    parts.btns->machines.emplace_back(header);
    parts.trailerLoads.push_back(load);
}

engine::VehicleController* Controller(GamePlayParts& parts, GameObject* vehicle, float maxSpeed, int gears) {
    auto* drive = vehicle->AddComponent<engine::VehicleController>();
    drive->maxSpeed = maxSpeed;
    drive->gears = gears;
    drive->acceleration = 3.2f;
    drive->maxSteerAngle = 32;
    drive->acceleratorPedal = parts.race;
    drive->brakePedal = parts.brakes;
    // In and around the fences every rig works at about the oxen's pace, which a driver can steer
    // along the crop and round at a lane's end, and a rig that runs out of a gate can still turn
    // back; so it does round each storage shed, which is small to drive into. The roads between
    // keep each vehicle's own top speed.
    constexpr float kHeadland = 12;  // m round each fence and each shed
    constexpr float kShed = 7;       // the storage point's width
    auto* pace = vehicle->AddComponent<FieldPace>();
    pace->pace = 15;
    for (const CropContent& crop : parts.farm->crops) {
        pace->fields.push_back({crop.areaCentre, crop.areaSize + glm::vec2(2 * kHeadland)});
        pace->fields.push_back({crop.storagePoint.position, glm::vec2(kShed + 2 * kHeadland)});
    }
    return drive;
}

// Vehicle 0: one driven body that looks like the job needs.
GameObject* DraughtVehicle(GamePlayParts& parts, const VehicleContent& figures) {
    GameObject* vehicle = kit::Empty("tractorArr0");
    // The whole rig sits a little ahead of the body's origin, which the camera keeps its distance
    // from, so the plough never fills the bottom of the view.
    constexpr float kAhead = 1.2f;
    Body(vehicle, {2.4f, 1.3f, 5.8f}, {0, 0.15f, 0.3f}, 1400, kAhead);
    // Oxen walk: a slow top speed turns tightly enough to lay the next pass beside the last.
    engine::VehicleController* drive = Controller(parts, vehicle, figures.topSpeed, figures.gears);
    drive->highSpeedSteerAngle = 26;
    drive->maxSteerAngle = 38;
    Loop(vehicle, "engine_loop", 0.6f);  // the tractor look's driving sound
    auto* rig = vehicle->AddComponent<BullAnimController>();
    rig->tractorTopSpeed = figures.tractorTopSpeed;
    rig->tractorGears = figures.tractorGears;
    auto* attach = vehicle->AddComponent<EnableRespectiveMachine>();
    GameObject* looks = kit::Empty("Rig", vehicle, {0, -kRideHeight, kAhead});

    // The plough and sprayer rig: two oxen under a yoke and a driver walking behind.
    rig->a1 = Ox("a1", looks, {-0.7f, 0, 2.5f});
    rig->a2 = Ox("a2", looks, {0.7f, 0, 2.5f});
    Look("Yoke", &rig->a1->gameObject(), FarmModels::Yoke(), {0.7f, 0, 0.5f});
    // The driver walks beside the team, clear of the view from behind.
    GameObject* driver = Person("f", looks, {1.75f, 0, 1.2f}, Rgb(200, 70, 60));
    auto* walker = driver->AddComponent<engine::Animator>();
    walker->SetController(FarmAnimations::Driver());
    rig->f = walker;

    GameObject* plough = Look("plougher", looks, FarmModels::Plough(), {0, 0, -2.3f});
    plough->tag = "Plougher";
    auto* share = plough->AddComponent<engine::BoxCollider>();
    share->isTrigger = true;
    share->size = {3.4f, 1.0f, 1.4f};
    share->center = {0, 0.5f, 0};
    rig->plougher = plough;
    rig->dustParticles = Effect("dustParticles", plough, engine::ParticlePreset::Dust, {0, 0.3f, -0.5f});

    GameObject* sprayer = Look("sprayer", looks, FarmModels::Sprayer(), {0, 0, -2.4f});
    sprayer->tag = "Sprayer";
    rig->sprayer = sprayer;
    auto* boom = sprayer->AddComponent<engine::BoxCollider>();
    boom->isTrigger = true;
    boom->size = {4.4f, 1.0f, 1.8f};
    boom->center = {0, 0.5f, -0.3f};
    for (const auto& [name, x] : {std::pair{"spray_wheel1", -0.85f}, std::pair{"spray_wheel2", 0.85f}}) {
        GameObject* wheel = Look(name, sprayer, FarmModels::SprayWheel(), {x, 0.45f, 0.1f});
        wheel->AddComponent<engine::TweenRotation>()->SetEnabled(false);
        (std::string(name) == "spray_wheel1" ? rig->spray_wheel1 : rig->spray_wheel2) = wheel;
    }
    GameObject* water = kit::Empty("waterParticles", sprayer, {0, 0.6f, -0.8f});
    for (int i = 0; i < 3; ++i) {
        auto* jet = kit::Empty("Jet" + std::to_string(i), water, {-1.6f + 1.6f * i, 0, 0})
                        ->AddComponent<engine::ParticleSystem>();
        jet->ApplyPreset(engine::ParticlePreset::WaterSpray);
        jet->settings.direction = {0, -0.3f, -1};
        jet->settings.speed = 3;
        jet->settings.spread = 25;
    }
    Loop(water, "water", 0.5f)->SetEnabled(true);  // sounds while the spray is on
    rig->waterParticles = Hidden(water);

    // The seed cart: one ox in front; its first child is the everyday load, swapped for sacks.
    GameObject* cart = Look("cart(Clone)", looks, FarmModels::SeedCart(), {0, 0, -1.2f});
    cart->SetActive(false);  // only the seeding look shows it
    Look("CartLoad", cart, FarmModels::CartLoad(), {0, 0, 0});
    GameObject* axle = kit::Empty("Axle", cart, {0, 0.65f, -0.2f});
    GameObject* wheel = Look("cart_wheel", axle, FarmModels::CartWheel(), {0.85f, 0, 0});
    wheel->AddComponent<engine::TweenRotation>()->SetEnabled(false);
    Look("WheelLeft", wheel, FarmModels::CartWheel(), {-1.7f, 0, 0});
    rig->cart_wheel = wheel;
    rig->a3 = Ox("a3", cart, {0, 0, 3.6f});
    Look("Shafts", cart, FarmModels::Yoke(), {0, 0, 4.0f});

    // The tractor look, hidden until a harvest or transport level shows it.
    const glm::vec4 paint = figures.look.paint;
    GameObject* body = kit::Empty("tractor_body", looks);
    Look("Shell", body, FarmModels::TractorShell(paint), {0, 0, 0})
        ->GetComponent<engine::MeshRenderer>()
        ->SetEnabled(false);
    Look("Hood", body, FarmModels::TractorHood(paint), {0, 0, 0})
        ->GetComponent<engine::MeshRenderer>()
        ->SetEnabled(false);
    Hidden(Look("Cab", body, FarmModels::TractorCab(), {0, 0, 0}));
    rig->tractor_body = body;
    for (const auto& [name, at, rear] : {std::tuple{"tractor_wheels0", glm::vec3(-1.0f, 0.8f, -0.9f), true},
                                         std::tuple{"tractor_wheels1", glm::vec3(1.0f, 0.8f, -0.9f), true},
                                         std::tuple{"tractor_wheels2", glm::vec3(-0.85f, 0.48f, 1.2f), false},
                                         std::tuple{"tractor_wheels3", glm::vec3(0.85f, 0.48f, 1.2f), false}}) {
        GameObject* w = Look(name, looks, FarmModels::TractorWheel(rear), at);
        w->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
        rig->tractor_wheels.emplace_back(w);
    }
    rig->exhausts = Effect("exhausts", looks, engine::ParticlePreset::Exhaust, {0.35f, 2.55f, 1.2f});
    rig->machineDustParticles = Effect("machineDustParticles", looks, engine::ParticlePreset::Dust, {0, 0.5f, 3.6f});
    rig->seedParticles = Effect("seedParticles", looks, engine::ParticlePreset::ThrownSeed, {0, 1.2f, -1.5f});
    GameObject* arrows = Look("scrollingArrows", looks, FarmModels::Chevron(), {0, 3.4f, -4.6f});
    arrows->GetComponent<engine::MeshRenderer>()->sharedMaterial = FarmModels::Glow(Rgb(90, 220, 90));
    auto* bounce = arrows->AddComponent<engine::TweenPosition>();
    bounce->from = {0, 3.2f, -4.3f};
    bounce->to = {0, 3.2f, -5.0f};
    bounce->style = engine::TweenStyle::PingPong;
    bounce->duration = 0.6f;
    rig->scrollingArrows = Hidden(arrows);
    GameObject* moo = kit::Empty("bullSound", looks);
    Loop(moo, "ox", 0.7f);
    rig->bullSound = moo;
    rig->brakes = &parts.brakes->gameObject();
    rig->race = &parts.race->gameObject();

    Implements(parts, looks, *attach, 3.0f, -4.6f);
    return Hidden(vehicle);
}

// A garage tractor: always the tractor look.
GameObject* GarageTractor(GamePlayParts& parts, int number, const VehicleContent& figures) {
    GameObject* vehicle = kit::Empty("tractorArr" + std::to_string(number));
    Body(vehicle, {2.3f, 1.4f, 4.2f}, {0, 0.3f, 0.2f}, 1800, 0);
    Controller(parts, vehicle, figures.topSpeed, figures.gears);
    Loop(vehicle, "engine_loop", 0.6f);
    auto* attach = vehicle->AddComponent<EnableRespectiveMachine>();
    GameObject* looks = kit::Empty("Rig", vehicle, {0, -kRideHeight, 0});
    // The crop area switches the dust of the tractor in play, as it does the draught cart's.
    vehicle->AddComponent<TractorEffects>()->machineDustParticles = Effect(
        "machineDustParticles", looks, engine::ParticlePreset::Dust, {0, 0.5f, 3.6f});
    BuildTractorLook(looks, figures.look);
    Implements(parts, looks, *attach, 3.0f, -4.6f);
    return Hidden(vehicle);
}

// The attach and detach buttons act for the vehicle in play, whichever number it has.
void BindMachineButtons(GamePlayParts& parts) {
    std::vector<engine::Ref<EnableRespectiveMachine>> attachments;
    for (GameObject* v : parts.vehicles) attachments.emplace_back(v->GetComponent<EnableRespectiveMachine>());
    auto inPlay = [attachments]() -> EnableRespectiveMachine* {
        const int v = engine::Prefs::GetInt("SelectedVehicle");
        if (v < 0 || v >= static_cast<int>(attachments.size())) return nullptr;
        return attachments[static_cast<size_t>(v)].Get();
    };
    parts.btnAttach->GetComponent<engine::Button>()->onClick.Add([inPlay] {
        if (EnableRespectiveMachine* m = inPlay()) m->EnableMachineWithPanel();
    });
    parts.btnDetach->GetComponent<engine::Button>()->onClick.Add([inPlay] {
        if (EnableRespectiveMachine* m = inPlay()) m->DisableMachineWithPanel();
    });
}

void BuildCamera(GamePlayParts& parts) {
    GameObject* cam = kit::Empty("drive_cam", nullptr, {0, 6, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.56f, 0.76f, 0.95f, 1};
    camera->farClipPlane = 600;
    camera->fieldOfView = 58;
    auto* follow = cam->AddComponent<engine::VehicleCamera>();
    for (GameObject* v : parts.vehicles) follow->vehicles.emplace_back(v);
    follow->drivingControls = parts.driveCanvas;
    follow->followSharpness = 4.5f;
    follow->lookHeight = 1.4f;
    follow->lookAhead = 4;  // aims over the ground the rig is about to work, not at its back
    follow->maxLag = 18;
    cam->AddComponent<LookAroundDrag>();
    parts.driveCam = cam;
}

}  // namespace

void BuildFarmVehicles(GamePlayParts& parts) {
    // The content's vehicle table, the one the garage shows: vehicle 0 is always the ox team.
    const std::vector<VehicleContent>& table = parts.farm->vehicles;
    parts.vehicles.push_back(DraughtVehicle(parts, table.front()));
    for (size_t n = 1; n < table.size(); ++n)
        parts.vehicles.push_back(GarageTractor(parts, static_cast<int>(n), table[n]));
    for (GameObject* v : parts.vehicles) parts.ui->tractorArr.emplace_back(v);
    BindMachineButtons(parts);
    BuildCamera(parts);
}
