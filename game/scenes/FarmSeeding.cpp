/*
 * Assembles the objects used for sowing on foot and hands them to one SeedingLevels component
 * through its fields. Small helpers make the triggers, figures, ground marks and markers, and
 * BuildFarmSeeding joins them to the vehicle, cart, controls and cameras that GamePlayParts
 * already holds. The farmer and his camera refer to each other, so the camera is made first and
 * gets its target once he exists. The farmer, his camera, the shop and the triggers at the cart
 * and the sowing spot start hidden. The farmer and his camera also go back into GamePlayParts.
 */
#include "game/scenes/FarmSeeding.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/character/ThirdPersonCamera.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/compass/FarmRadar.h"
#include "game/scenes/FarmAnimations.h"
#include "game/scenes/FarmCropModels.h"
#include "game/scenes/FarmModels.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/SceneKit.h"
#include "game/state/LevelNumbering.h"
#include "game/vehicles/AnimEvent.h"
#include "game/vehicles/BullAnimController.h"
#include "game/vehicles/DoorTrigger.h"
#include "game/vehicles/SeedFlight.h"
#include "game/vehicles/SeedingLevels.h"
#include "game/vehicles/SeedingTrigger.h"
#include "game/vehicles/ShopTrigger.h"
#include "game/vehicles/destroyMe.h"

namespace {

using engine::GameObject;
using FarmModels::Cube;
using FarmModels::Look;
using FarmModels::MeshPtr;
using FarmModels::Piece;
using kit::Hidden;
using kit::Rgb;

// An empty object with a trigger box standing on its origin rather than centred on it: the centre
// is raised by half the height, so a size of {7, 3, 7} reaches from y = 0 to y = 3.
GameObject* Trigger(const std::string& name, GameObject* parent, glm::vec3 size, glm::vec3 at = glm::vec3(0)) {
    GameObject* o = kit::Empty(name, parent, at);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    box->center = {0, size.y / 2, 0};
    return o;
}

// A person whose limbs the animations pose, as the vehicles' driver is made.
GameObject* Figure(const std::string& name, GameObject* parent, glm::vec3 at, glm::vec4 shirt) {
    // Arms and legs hang from their own origins, so each is placed at its shoulder (1.42) or hip
    // (0.76) and swings from there when turned. Moving a limb here moves its pivot too.
    GameObject* person = kit::Empty(name, parent, at);
    Look("Body", person, FarmModels::PersonBody(shirt), {0, 0, 0});
    Look("HeadLook", person, FarmModels::PersonHead(), {0, 1.66f, 0});
    Look("ArmL", person, FarmModels::Arm(shirt), {-0.33f, 1.42f, 0});
    Look("ArmR", person, FarmModels::Arm(shirt), {0.33f, 1.42f, 0});
    Look("LegL", person, FarmModels::Leg(), {-0.13f, 0.76f, 0});
    Look("LegR", person, FarmModels::Leg(), {0.13f, 0.76f, 0});
    return person;
}

// The farmer: child 0 his figure, child 1 the seed bag he carries while sowing, child 2 the
// hand the seed leaves from.
GameObject* Farmer(GamePlayParts& parts, GameObject* camera) {
    GameObject* farmer = kit::Empty(engine::ThirdPersonCharacter::kObjectName);
    // The order in which the figure, the bag and the hand are made gives their child numbers, so a
    // further child belongs after the hand.
    Figure("Model", farmer, {0, 0, 0}, Rgb(60, 120, 200));
    GameObject* bag = Look(
        "SeedBag", farmer,
        FarmModels::Model(
            {Piece(FarmModels::Ball(), {0.3f, 1.0f, -0.1f}, Rgb(222, 200, 150), {}, {0.45f, 0.55f, 0.35f})}, "SeedBag"),
        {0, 0, 0});
    Hidden(bag);
    GameObject* hand = kit::Empty("insidePlayerPOS", farmer, {0.35f, 1.5f, 0.4f});
    auto* walker = farmer->AddComponent<engine::ThirdPersonCharacter>();
    walker->cameraObject = camera;
    walker->moveSpeed = 3.2f;
    farmer->AddComponent<engine::Animator>()->SetController(FarmAnimations::Farmer());
    auto* thrower = farmer->AddComponent<AnimEvent>();
    thrower->insidePlayerPOS = hand;

    // The handful of seed that is copied at each throw: it flies ahead, counts the patch it
    // lands on ("Seeder") and goes after a while.
    GameObject* templates = Hidden(kit::Empty("Templates"));
    // Only the parent is hidden, not the seed itself, so a copy placed outside Templates is active
    // from the start while this one stays dormant.
    GameObject* seed = Trigger("seeds", templates, glm::vec3(0.5f));
    seed->tag = "Seeder";
    // Kinematic, so gravity and contacts do not move the seed.
    seed->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    seed->AddComponent<SeedFlight>();
    seed->AddComponent<destroyMe>()->destryAfter = 3;
    auto* swish = seed->AddComponent<engine::AudioSource>();
    swish->clip = engine::AudioClip::Load("seed_throw");
    swish->volume = 0.6f;  // plays as each thrown copy comes to life
    Look("Grain", seed, FarmCropModels::Seed(), {0, 0, 0})->GetComponent<engine::MeshRenderer>()->castShadows = false;
    thrower->seeds = seed;
    parts.farmer = Hidden(farmer);
    return farmer;
}

GameObject* FarmerCamera(GamePlayParts& parts) {
    // Placed behind and above the origin only as a start; the follow component has no target until
    // BuildFarmSeeding sets the farmer.
    GameObject* cam = kit::Empty("fCam", nullptr, {0, 3, -5});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.56f, 0.76f, 0.95f, 1};
    camera->farClipPlane = 600;
    camera->depth = 1;  // over the vehicle camera while the farmer walks
    cam->AddComponent<engine::ThirdPersonCamera>();
    parts.farmerCam = Hidden(cam);
    return cam;
}

// A glowing ring on the ground where the cart has to stop.
void Spot(GameObject* trigger) {
    // A child of the trigger, so it moves and hides with it. The 3.2 stays under 3.5, the smallest
    // half-width of the two triggers marked this way, which keeps the mark inside the box.
    GameObject* ring = kit::Prop("Spot", trigger, engine::Mesh::Cylinder(3.2f, 0.05f, 20),
                                 FarmModels::Glow(glm::vec4(0.35f, 0.8f, 1.0f, 0.55f)), {0, 0.07f, 0});
    ring->GetComponent<engine::MeshRenderer>()->castShadows = false;
}

// The seed shop: its stall (child 0, shown with it), the trigger the cart drives into, and the
// shopkeeper who loads the sacks.
GameObject* Shop(GameObject*& shopkeeper) {
    GameObject* shop = kit::Empty("shop");
    // Static, so the merged mesh is built on the first call and shared by later loads of the
    // scene.
    static const MeshPtr stall = FarmModels::Model(
        {Piece(Cube(), {0, 0.5f, 0}, Rgb(160, 112, 62), {}, {4, 1, 2}),
         Piece(Cube(), {-1.9f, 1.5f, -0.9f}, Rgb(120, 84, 52), {}, {0.16f, 3, 0.16f}),
         Piece(Cube(), {1.9f, 1.5f, -0.9f}, Rgb(120, 84, 52), {}, {0.16f, 3, 0.16f}),
         Piece(Cube(), {-1.9f, 1.5f, 0.9f}, Rgb(120, 84, 52), {}, {0.16f, 3, 0.16f}),
         Piece(Cube(), {1.9f, 1.5f, 0.9f}, Rgb(120, 84, 52), {}, {0.16f, 3, 0.16f}),
         Piece(Cube(), {0, 3.1f, 0}, Rgb(220, 70, 60), {8, 0, 0}, {4.4f, 0.15f, 2.6f}),
         Piece(Cube(), {-0.8f, 1.3f, 0.2f}, Rgb(222, 200, 150), {}, {0.7f, 0.6f, 0.6f}),
         Piece(Cube(), {0.6f, 1.3f, -0.1f}, Rgb(210, 186, 136), {}, {0.7f, 0.6f, 0.6f}),
         Piece(Cube(), {0, 3.6f, 0.9f}, Rgb(250, 230, 170), {}, {2.6f, 0.7f, 0.1f})},
        "Stall");
    // Hidden separately from the shop, so showing the shop alone does not bring up the stall. It
    // has to stay the first thing parented to the shop to remain child 0.
    Hidden(Look("Stall", shop, stall, {0, 0, 0}));
    // In front of the stall: 7 deep around z = 5 covers z = 1.5 to 8.5, while the counter ends at
    // z = 1.
    GameObject* trigger = Trigger("ShopTrigger", shop, {8, 3, 7}, {0, 0, 5});
    trigger->AddComponent<ShopTrigger>();
    Spot(trigger);
    shopkeeper = Figure("shopkeeper", shop, {1.5f, 0, 2.0f}, Rgb(230, 160, 40));
    shopkeeper->transform().SetLocalEulerAngles({0, 200, 0});
    shopkeeper->AddComponent<engine::Animator>()->SetController(FarmAnimations::Wave());
    Hidden(shopkeeper);
    return Hidden(shop);
}

// A marker at a crop's place: local position and facing, copied by the seeding steps.
GameObject* Marker(const std::string& name, const GroundMarker& m) {
    // The content gives places on the ground plane, so the second coordinate becomes Z: position
    // (12, 40) with yaw 90 yields a marker at (12, 0, 40) turned 90 degrees about the vertical.
    return kit::Empty(name, nullptr, {m.position.x, 0, m.position.y}, {0, m.yaw, 0});
}

}  // namespace

// Needs the ox team's vehicle at the front of the list with its cart wheel assigned, as well as
// the door button and the farm content; these are used without a null check. The radar alone may
// be absent.
void BuildFarmSeeding(GamePlayParts& parts) {
    GameObject* vehicle = parts.vehicles.front();
    const BullAnimController& rig = *vehicle->GetComponent<BullAnimController>();
    // Up from the wheel to its axle, then to the cart. The seated farmer and the sacks must hang
    // from the cart itself, so a level added between wheel and cart has to be followed here.
    GameObject* cart = rig.cart_wheel->transform().Parent()->transform().Parent();

    GameObject* cam = FarmerCamera(parts);
    GameObject* farmer = Farmer(parts, cam);
    cam->GetComponent<engine::ThirdPersonCamera>()->target = farmer;

    GameObject* host = kit::Empty("SeedingLevels");
    auto* seeding = host->AddComponent<SeedingLevels>();
    seeding->newController = FarmAnimations::Sowing();
    seeding->vehicle = vehicle;
    seeding->farmer = farmer;
    seeding->fCam = cam;
    seeding->cf2 = parts.onFootControls;
    seeding->drive_canvas = parts.driveCanvas;
    seeding->drive_cam = parts.driveCam;

    // The door trigger rides with the cart, beside its bench.
    GameObject* door = Hidden(Trigger("doorTriggObj", vehicle, {2.2f, 2.5f, 3.0f}, {-2.2f, -1.3f, -1.0f}));
    // The box hangs from the vehicle's body, whose origin rides 1.38 above the ground, so the
    // offset of -1.3 puts its base about 0.08 above it. Across, it spans x = -3.3 to -1.1, outside
    // the cart's left wheel at -0.85.
    door->AddComponent<DoorTrigger>()->doorBtn = parts.doorBtn;
    parts.doorBtn->GetComponent<engine::Button>()->onClick.Add(seeding, &SeedingLevels::DoorFunction);
    seeding->doorTriggObj = door;

    // Parented to the cart, so he appears only while the cart is shown as well.
    GameObject* seated = Look("sittingFarmer", cart, FarmModels::SeatedFarmer(), {0, 1.25f, 0.95f});
    seeding->sittingFarmer = Hidden(seated);
    seeding->cartSacks = Hidden(Look("cartSacks", cart, FarmModels::Sacks(), {0, 0, -0.1f}));

    GameObject* shopkeeper = nullptr;
    seeding->shop = Shop(shopkeeper);
    // Looked up by name, which must match the one given in Shop(); the result becomes the second
    // compass waypoint.
    GameObject* trigger = seeding->shop->transform().Find("ShopTrigger");
    seeding->shopkeeper = shopkeeper;

    // Made at the origin without a parent; its place for each crop is held by the
    // seedingTriggerPOS markers below.
    GameObject* sowing = Trigger("seedingTrigg", nullptr, {7, 3, 7});
    sowing->AddComponent<SeedingTrigger>();
    // The pole is 3 high and centred at 1.5, so it stands on the ground; the cloth runs from the
    // pole at x = 0 out to x = 1.
    GameObject* flag = Look("Flag", sowing,
                            FarmModels::Model({Piece(Cube(), {0, 1.5f, 0}, Rgb(240, 240, 240), {}, {0.1f, 3, 0.1f}),
                                               Piece(Cube(), {0.5f, 2.7f, 0}, Rgb(250, 200, 40), {}, {1, 0.6f, 0.05f})},
                                              "Flag"),
                            {0, 0, 0});
    flag->GetComponent<engine::MeshRenderer>()->castShadows = false;
    Spot(sowing);
    seeding->seedingTrigg = Hidden(sowing);
    // The compass leads to the cart, then the shop, then the sowing spot, then the field.
    if (parts.radar) parts.radar->waypoints = {door, trigger, sowing};

    // Each pass adds one marker to all four arrays, so the index is the crop number throughout:
    // entry 2 of shopPOS is "shopPOS2", taken from crops[2].shop. The content must therefore hold
    // at least kCropCount crops, and skipping a marker would shift the later ones.
    for (int c = 0; c < LevelNumbering::kCropCount; ++c) {
        const CropContent& crop = parts.farm->crops[static_cast<size_t>(c)];
        const std::string n = std::to_string(c);
        seeding->seedingFarmerPOS.emplace_back(Marker("seedingFarmerPOS" + n, crop.seedingFarmer));
        seeding->fieldFarmerPOS.emplace_back(Marker("fieldFarmerPOS" + n, crop.fieldFarmer));
        seeding->seedingTriggerPOS.emplace_back(Marker("seedingTriggerPOS" + n, crop.seedingTrigger));
        seeding->shopPOS.emplace_back(Marker("shopPOS" + n, crop.shop));
    }
}
