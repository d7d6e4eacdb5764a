/*
 * Builds a small playable field entirely in code: a grass plane, a track with six glowing gates,
 * trees, a barn, a tractor, a person and the HUD. The builder creates the objects first and then
 * links them, because cameras, pedals and the switch need pointers to the tractor and the person.
 * Once the scene runs, DriverSwitch decides which of the two is controlled and keeps the cameras
 * and on-screen controls in step, while a TriggerLamp on each gate reacts to whatever passes
 * through.
 */
#include "app/sandbox/SandboxScene.h"

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/character/ThirdPersonCamera.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Actions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HintText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/controls/GameControls.h"
#include "game/scenes/SceneKit.h"

namespace tillwick {
namespace {

using engine::GameObject;
using engine::Ref;
using kit::Rgb;

// A gate that glows while something is inside it.
class TriggerLamp : public engine::Behaviour {
public:
    TW_COMPONENT(TriggerLamp)
    Ref<engine::MeshRenderer> lamp;
    // Optional: without a sound source the lamp still changes colour.
    Ref<engine::AudioSource> chime;
    // This is the colour the lamp beam is built with, so an empty gate looks the same before and
    // after Start.
    glm::vec4 dim = Rgb(90, 90, 110);
    glm::vec4 lit = Rgb(255, 214, 64);
    // Counts the colliders now in the gate rather than holding a flag, so with two inside, the
    // lamp stays lit when the first one leaves.
    int inside = 0;
    void Start() override { Show(); }
    void OnTriggerEnter(engine::Collider&) override {
        ++inside;
        Show();
        if (chime) chime->Play();
    }
    void OnTriggerExit(engine::Collider&) override {
        // An exit without a matching enter must not push the count below zero, or the next enter
        // would fail to light the lamp.
        if (inside > 0) --inside;
        Show();
    }

private:
    void Show() {
        if (lamp) lamp->material().SetColor(inside > 0 ? lit : dim);
    }
};

// Switches between driving the vehicle and walking the person (E or the on-screen button).
class DriverSwitch : public engine::Behaviour {
public:
    TW_COMPONENT(DriverSwitch)
    TW_METHODS
    Ref<GameObject> vehicle, person, vehicleCamera, personCamera, drivingControls;
    Ref<engine::Text> speedText;
    Ref<engine::AudioSource> click;
    // The scene starts in driving mode.
    bool walking = false;

    // Puts the objects in line with the starting mode; the builder leaves the person and both
    // cameras as created.
    void Start() override { Apply(); }
    void Update() override {
        // The key and the on-screen button both go through Switch, so they behave alike.
        if (engine::Actions::Down(controls::kAttach)) Switch();
        if (speedText && vehicle) {
            auto* v = vehicle->GetComponent<engine::VehicleController>();
            char line[64];
            // On foot, the chosen format has no placeholders and the extra arguments are ignored.
            // A vehicle without a controller shows speed 0 and gear 0.
            std::snprintf(line, sizeof line, walking ? "On foot" : "%.0f km/h  gear %d", v ? v->CurrentSpeed() : 0.0f,
                          v ? v->CurrentGear() : 0);
            speedText->text = line;
        }
    }
    void Switch() {
        if (click) click->Play();
        walking = !walking;
        // The person is moved before Apply makes them active, so they appear at the new place. The
        // point is 2.5 units against the vehicle's right, which is its left side, and slightly
        // raised: from (0, 1.2, -20) with right along +x it is (-2.5, 1.4, -20). Going back to
        // driving moves nothing.
        if (walking && vehicle && person)  // step out beside the vehicle
            person->transform().SetPosition(vehicle->transform().Position() + vehicle->transform().Right() * -2.5f +
                                            glm::vec3(0, 0.2f, 0));
        Apply();
    }

private:
    // Sets everything from the walking flag rather than toggling it, so calling it again changes
    // nothing. Each reference may be empty and is then skipped.
    void Apply() {
        if (vehicle) {
            // Only the controller is switched off; the vehicle object stays active, so it can
            // still be seen and stood beside while walking.
            if (auto* v = vehicle->GetComponent<engine::VehicleController>()) v->SetEnabled(!walking);
        }
        if (person) person->SetActive(walking);
        if (personCamera) personCamera->SetActive(walking);
        if (vehicleCamera) vehicleCamera->SetActive(!walking);
        if (drivingControls) drivingControls->SetActive(!walking);
    }
};
const engine::MethodTable DriverSwitch::methods{TW_METHOD(DriverSwitch, Switch)};

// Makes a 64 by 64 texture of speckled green, four bytes to a pixel. The noise comes from a hash
// with a fixed start and not from a random source, so the picture is the same on every run and
// uses up no seeded random numbers.
std::shared_ptr<engine::Texture> GrassTexture() {
    std::vector<uint8_t> px(64 * 64 * 4);
    uint32_t h = 2166136261u;
    for (int i = 0; i < 64 * 64; ++i) {
        h = (h ^ static_cast<uint32_t>(i)) * 16777619u;
        // Shifting 32 bits right by 27 leaves the top five, a value from 0 to 31. Red then runs
        // from 96 to 127, green from 160 to 191 and blue from 70 to 85, so none overflows its
        // byte.
        const int v = static_cast<int>(h >> 27);  // 0..31
        px[i * 4 + 0] = static_cast<uint8_t>(96 + v);
        px[i * 4 + 1] = static_cast<uint8_t>(160 + v);
        px[i * 4 + 2] = static_cast<uint8_t>(70 + v / 2);
        px[i * 4 + 3] = 255;
    }
    return std::make_shared<engine::Texture>(64, 64, std::move(px), "grass");
}

// Assembles the tractor under one root object that carries the physics body, controller and engine
// sound. The pedals are connected later by the scene builder, once the HUD exists.
GameObject* BuildTractor(GameObject* root) {
    // The rear wheels reach 0.7 below this origin and the front ones 0.65, so a height of 1.2
    // starts the tractor clear of the ground and lets it settle.
    GameObject* vehicle = kit::Empty("Tractor", root, {0, 1.2f, -20});
    const auto red = Rgb(196, 40, 36), dark = Rgb(40, 40, 44), yellow = Rgb(240, 196, 40);
    // Merging the four parts makes one mesh to draw. Each part brings its own colour, so the
    // material below is plain white.
    auto body = engine::Mesh::Merge(
        {
            {engine::Mesh::Box({1.6f, 0.8f, 3.0f}), glm::translate(glm::mat4(1), {0, 0.2f, 0}), red},
            {engine::Mesh::Box({1.3f, 1.2f, 1.2f}), glm::translate(glm::mat4(1), {0, 1.1f, -0.6f}), red},
            {engine::Mesh::Box({1.35f, 0.08f, 1.3f}), glm::translate(glm::mat4(1), {0, 1.75f, -0.6f}), dark},
            {engine::Mesh::Cylinder(0.08f, 0.9f, 8), glm::translate(glm::mat4(1), {0.5f, 1.0f, 1.0f}), dark},
        },
        "TractorBody");
    kit::Prop("Body", vehicle, body, kit::Colour("vertex", glm::vec4(1)));
    auto wheel = engine::Mesh::Cylinder(1, 1, 14);
    // The first three numbers are the wheel's position and the fourth its radius: 0.45 for the
    // front pair at z = 1, 0.7 for the rear pair at z = -1.
    const glm::vec4 wheels[] = {{-0.9f, -0.2f, 1.0f, 0.45f},
                                {0.9f, -0.2f, 1.0f, 0.45f},
                                {-0.95f, 0.0f, -1.0f, 0.7f},
                                {0.95f, 0.0f, -1.0f, 0.7f}};
    for (const auto& w : wheels) {
        // The quarter turn about z lays the upright cylinder on its side, so that its length runs
        // along the axle.
        GameObject* o = kit::Prop("Wheel", vehicle, wheel, kit::Colour("tyre", dark), glm::vec3(w), {0, 0, 90});
        // The mesh has radius and length 1, so the scale gives the real size: the wheel's radius
        // across and a width of 0.35 along the axle.
        o->transform().SetLocalScale({w.w, 0.35f, w.w});
        // As a child, the hub takes on the wheel's scale: half the tyre's radius and 1.05 times
        // its width, so it shows a little on both sides.
        kit::Prop("Hub", o, engine::Mesh::Cylinder(0.5f, 1.05f, 10), kit::Colour("hub", yellow));
    }
    vehicle->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.2f, 3.2f};
    auto* body3 = vehicle->AddComponent<engine::Rigidbody>();
    body3->mass = 1200;
    // Keeps a parked tractor in the simulation, so it can respond as soon as the driver pulls
    // away.
    body3->canSleep = false;
    auto* drive = vehicle->AddComponent<engine::VehicleController>();
    drive->maxSpeed = 28;
    // The exhaust pipe is 0.9 tall and centred at height 1.0, so it ends at 1.45; the smoke starts
    // just above it.
    GameObject* exhaust = kit::Empty("Exhaust", vehicle, {0.5f, 1.5f, 1.0f});
    exhaust->AddComponent<engine::ParticleSystem>()->ApplyPreset(engine::ParticlePreset::Exhaust);
    auto* engineSound = vehicle->AddComponent<engine::AudioSource>();
    engineSound->clip = engine::AudioClip::Load("engine_loop");
    engineSound->loop = true;
    engineSound->volume = 0.35f;
    return vehicle;
}

// Builds the person as one merged figure with a character component. CaptureDigest finds the
// farmer by this same object name, so another name would leave the position out of the digests.
// The builder sets the camera object afterwards, as the camera is made later.
GameObject* BuildPerson(GameObject* root) {
    GameObject* person = kit::Empty(engine::ThirdPersonCharacter::kObjectName, root, {-3, 1.0f, -20});
    auto figure = engine::Mesh::Merge(
        {
            {engine::Mesh::Capsule(0.3f, 1.2f, 10, 3), glm::translate(glm::mat4(1), {0, 0.0f, 0}), Rgb(60, 110, 200)},
            {engine::Mesh::Sphere(0.22f, 10, 6), glm::translate(glm::mat4(1), {0, 0.78f, 0}), Rgb(238, 200, 160)},
            {engine::Mesh::Cylinder(0.32f, 0.1f, 12), glm::translate(glm::mat4(1), {0, 1.0f, 0}), Rgb(220, 190, 90)},
        },
        "Farmer");
    kit::Prop("Figure", person, figure, kit::Colour("vertex", glm::vec4(1)));
    person->AddComponent<engine::ThirdPersonCharacter>();
    return person;
}

}  // namespace

void BuildSandboxScene(engine::Scene& scene) {
    (void)scene;
    auto& render = engine::RenderSettings::Current();
    render.fog = true;
    render.fogColor = {0.72f, 0.84f, 0.93f};
    // The fog range is matched to the ground, whose edge lies 200 from the centre. With linear fog
    // that edge is (200 - 60) / 160, or about 88 percent, hidden.
    render.fogStartDistance = 60;
    render.fogEndDistance = 220;

    GameObject* world = kit::Empty("World");
    GameObject* sun = kit::Empty("Sun", world, {0, 30, 0}, {50, -30, 0});
    sun->AddComponent<engine::Light>();

    auto grass = std::make_shared<engine::Material>("grass", glm::vec4(1));
    grass->SetMainTexture(GrassTexture());
    grass->SetMainTextureScale({40, 40});
    GameObject* ground = kit::Prop("Ground", world, engine::Mesh::Plane({400, 400}, 1), grass);
    ground->AddComponent<engine::BoxCollider>()->size = {400, 0.2f, 400};
    // The collider is 0.2 thick, so lowering it by 0.1 puts its top at height 0, level with the
    // visible ground.
    ground->GetComponent<engine::BoxCollider>()->center = {0, -0.1f, 0};

    // A dirt track with the trigger gates along it.
    kit::Prop("Track", world, engine::Mesh::Plane({8, 120}, 1), kit::Colour("dirt", Rgb(150, 112, 72)), {0, 0.02f, 30});
    // The sound clip and the two meshes are made once and shared by the six gates.
    auto chime = engine::AudioClip::Load("coin");
    auto post = engine::Mesh::Box({0.4f, 3, 0.4f});
    auto beam = engine::Mesh::Box({8.4f, 0.5f, 0.5f});
    for (int i = 0; i < 6; ++i) {
        // Gates stand 16 apart, from z = 0 to z = 80, within the track, which runs from -30 to 90.
        GameObject* gate = kit::Empty("Gate" + std::to_string(i), world, {0, 0, static_cast<float>(i) * 16});
        // Posts are 0.4 wide and centred 4.2 from the middle, so their inner faces meet the edges
        // of the track, which is 8 wide.
        kit::Prop("PostL", gate, post, kit::Colour("wood", Rgb(120, 84, 50)), {-4.2f, 1.5f, 0});
        kit::Prop("PostR", gate, post, kit::Colour("wood", Rgb(120, 84, 50)), {4.2f, 1.5f, 0});
        GameObject* lamp = kit::Prop("Lamp", gate, beam, kit::Colour("lamp", Rgb(90, 90, 110)), {0, 3.2f, 0});
        auto* volume = gate->AddComponent<engine::BoxCollider>();
        // As a trigger, the volume reports what enters it but lets the tractor and person pass
        // through.
        volume->isTrigger = true;
        // Fills the opening between the posts, 8 wide and 3 high, from the ground up.
        volume->size = {8, 3, 2};
        volume->center = {0, 1.5f, 0};
        auto* glow = gate->AddComponent<TriggerLamp>();
        glow->lamp = lamp->GetComponent<engine::MeshRenderer>();
        auto* sound = gate->AddComponent<engine::AudioSource>();
        sound->clip = chime;
        // Otherwise the six chimes could sound together when the scene loads.
        sound->playOnAwake = false;
        sound->volume = 0.5f;
        glow->chime = sound;
    }
    // A few trees and a barn for scale.
    auto trunk = engine::Mesh::Cylinder(0.25f, 2.5f, 8);
    auto crown = engine::Mesh::Cone(1.6f, 3.5f, 10);
    for (int i = 0; i < 14; ++i) {
        // Trees alternate sides, even numbers at negative x, and stand 14 to 22 from the middle.
        // The remainder varies the distance without random numbers: tree 0 is at x = -14, tree 1
        // at 21 and tree 2 at -19. That keeps them off the track and short of the barn, whose near
        // wall is at -24.
        const float x = (i % 2 ? 1.0f : -1.0f) * (14.0f + static_cast<float>((i * 7) % 9));
        const float z = -30.0f + static_cast<float>(i) * 9.0f;
        GameObject* tree = kit::Empty("Tree", world, {x, 0, z});
        kit::Prop("Trunk", tree, trunk, kit::Colour("bark", Rgb(110, 76, 46)), {0, 1.25f, 0});
        // With the cone centred on its position, the crown spans heights 2.25 to 5.75 and overlaps
        // the top of the trunk, which ends at 2.5, so there is no gap.
        kit::Prop("Crown", tree, crown, kit::Colour("leaves", Rgb(52, 128, 60)), {0, 4.0f, 0});
    }
    GameObject* barn = kit::Prop("Barn", world, engine::Mesh::Box({12, 7, 16}), kit::Colour("barn", Rgb(170, 44, 40)),
                                 {-30, 3.5f, 10});
    barn->AddComponent<engine::BoxCollider>()->size = {12, 7, 16};
    // A cone with four sides is a pyramid, and the turn of 45 degrees lines its sides up with the
    // walls. Its position is relative to the barn's centre: half the barn's height, 3.5, plus half
    // the roof's, 2, gives 5.5.
    kit::Prop("Roof", barn, engine::Mesh::Cone(9.5f, 4, 4), kit::Colour("roof", Rgb(70, 60, 60)), {0, 5.5f, 0},
              {0, 45, 0});

    GameObject* tractor = BuildTractor(world);
    GameObject* person = BuildPerson(world);

    // Both cameras are made without a parent, apart from the world's objects. DriverSwitch keeps
    // one of them active at a time.
    GameObject* vehicleCam = kit::Empty("VehicleCamera", nullptr, {0, 5, -30});
    vehicleCam->AddComponent<engine::Camera>()->backgroundColor = {0.55f, 0.75f, 0.93f, 1};
    auto* follow = vehicleCam->AddComponent<engine::VehicleCamera>();
    follow->vehicles = {Ref<GameObject>(tractor)};
    GameObject* personCam = kit::Empty("PersonCamera", nullptr, {-3, 3, -25});
    personCam->AddComponent<engine::Camera>()->backgroundColor = {0.55f, 0.75f, 0.93f, 1};
    personCam->AddComponent<engine::ThirdPersonCamera>()->target = person;
    // The link goes both ways: the camera follows the person, and the character knows which camera
    // is its own.
    person->GetComponent<engine::ThirdPersonCharacter>()->cameraObject = personCam;

    // The HUD: title, speed, switch button, pedals.
    engine::Canvas* canvas = kit::MakeCanvas("Canvas", 0);
    GameObject* ui = &canvas->gameObject();
    kit::Label("Title", ui, "Tillwick sandbox", 34, {0.5f, 0}, {600, 60}, {0, 40})->bold = true;
    kit::Label(
        "Help", ui,
        "{drive}/{brake} drive \xC2\xB7 {steer} steer \xC2\xB7 {handbrake} handbrake \xC2\xB7 {attach} walk or drive "
        "\xC2\xB7 F11 full screen",
        18, {0.5f, 0}, {900, 30}, {0, 80})
        ->gameObject()
        .AddComponent<engine::HintText>();
    // Starts empty because DriverSwitch rewrites the text on each update.
    engine::Text* speed = kit::Label("Speed", ui, "", 26, {0, 1}, {320, 50}, {180, -40});
    // The pedals share one parent, so hiding that single object hides them both while walking.
    GameObject* controls = kit::Empty("DrivingControls", ui);
    controls->AddComponent<engine::RectTransform>()->Stretch();
    engine::Button* brakeBtn = kit::MakeButton("Brake", controls, "Brake", {1, 1}, {140, 110}, {-260, -80},
                                               Rgb(170, 50, 40));
    brakeBtn->holdAction = controls::kBrake;
    engine::Button* gasBtn = kit::MakeButton("Accelerator", controls, "Go", {1, 1}, {140, 110}, {-100, -80},
                                             Rgb(50, 150, 60));
    // The pedals are passed as plain components, so the controller is tied to the buttons only
    // through these two references.
    tractor->GetComponent<engine::VehicleController>()->brakePedal = Ref<engine::Component>(brakeBtn);
    tractor->GetComponent<engine::VehicleController>()->acceleratorPedal = Ref<engine::Component>(gasBtn);
    follow->drivingControls = controls;
    // This button belongs to the canvas and not to the driving controls; otherwise it would vanish
    // on foot and leave no on-screen way back to driving.
    engine::Button* switchBtn = kit::MakeButton("Switch", ui, "Walk / Drive", {0, 0}, {220, 60}, {130, 50});

    // The switch lives on an object of its own that it does not turn off. On the person or a
    // camera it would be deactivated along with it.
    GameObject* director = kit::Empty("Director");
    auto* clickSound = director->AddComponent<engine::AudioSource>();
    clickSound->clip = engine::AudioClip::Load("click");
    clickSound->playOnAwake = false;
    auto* sw = director->AddComponent<DriverSwitch>();
    sw->vehicle = tractor;
    sw->person = person;
    sw->vehicleCamera = vehicleCam;
    sw->personCamera = personCam;
    sw->drivingControls = controls;
    sw->speedText = speed;
    sw->click = clickSound;
    // Added last, when all the references that Switch uses are set.
    switchBtn->onClick.Add(sw, &DriverSwitch::Switch);
}

// Registers the builder under a name; the scene's objects are not created by this call.
void RegisterSandboxScene() { engine::SceneManager::AddToBuild("Sandbox", engine::PlainBuilder(BuildSandboxScene)); }

}  // namespace tillwick
