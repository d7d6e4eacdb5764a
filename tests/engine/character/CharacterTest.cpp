/*
 * Runs the third-person character and its camera in a physics scene, feeding simulated keys and
 * gamepad axes and then checking position, velocity, trigger records and animator flags. Input is
 * held while steps pass, so results depend on step counts; 50 steps make one second. The fixture
 * adds input to the physics set-up and lays a ground slab. Directions are compared on the ground
 * plane, with +Z as forwards when nothing is turned.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/character/ThirdPersonCamera.h"
#include "engine/character/ThirdPersonCharacter.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTest.h"
#include "support/TestActions.h"

using namespace engine;

namespace {

class CharacterTest : public twtest::PhysicsTest {
public:
    engine::RuntimeBuilder Needs() const override { return engine::RuntimeBuilder().WithInput(); }
    void SetUp() override {
        PhysicsTest::SetUp();
        twtest::DefineDrivingActions();
        // One unit thick and centred at -0.5, so its top lies at y = 0, where Person() puts people
        // by default.
        Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
    }
    // Triggers report whoever enters by object name, so the object must carry the fixed one. It is
    // placed before the component is added, so the component wakes where it is meant to stand.
    ThirdPersonCharacter* Person(glm::vec3 at = {0, 0, 0}) {
        GameObject* o = Make(ThirdPersonCharacter::kObjectName);
        o->transform().SetPosition(at);
        return o->AddComponent<ThirdPersonCharacter>();
    }
    // Drops the height, so falling or settling on the ground does not count as walking.
    glm::vec3 Flat(glm::vec3 v) const { return {v.x, 0, v.z}; }
};

}  // namespace

// Walking forwards into a trigger: the trigger hears the person by its fixed name, the person
// runs at its move speed on its capsule, and the animator is told Walk, then Idle on release.
TEST_F(CharacterTest, WalksIntoATriggerAtItsMoveSpeed) {
    GameObject* gate = Box("Gate", {0, 1, 6}, {4, 2, 1}, true);
    Record(gate);
    ThirdPersonCharacter* person = Person();
    person->moveSpeed = 4;
    auto controller = std::make_shared<AnimatorController>("person");
    controller->AddParameter("Walk").AddParameter("Idle", true);
    controller->AddState("Idle", nullptr);
    // The animator sits on a child object, so the person has to look below itself to find it.
    GameObject* model = Make("Model", &person->gameObject());
    auto* animator = model->AddComponent<Animator>();
    animator->SetController(controller);
    // Gives the person time to settle on the slab before IsGrounded() is asked.
    Steps(10);
    EXPECT_TRUE(person->IsGrounded());
    EXPECT_TRUE(animator->GetBool("Idle"));

    Input::SimulateKey(SDLK_w, true);
    Steps(25);
    const auto* rb = person->gameObject().GetComponent<Rigidbody>();
    EXPECT_NEAR(glm::length(Flat(rb->velocity())), 4.0f, 0.05f);
    EXPECT_TRUE(person->IsMoving());
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_FALSE(animator->GetBool("Idle"));
    // At 4 units a second the first 25 steps cover about 2 units and all 75 about 6. The gate
    // spans z = 5.5 to 6.5, so the person is inside it by now and Enter must have been recorded
    // once.
    Steps(50);
    EXPECT_EQ(Lines("Gate:Enter"), (std::vector<std::string>{"Gate:Enter(ThirdPersonController)"}));

    Input::SimulateKey(SDLK_w, false);
    Steps(5);
    EXPECT_LT(glm::length(Flat(rb->velocity())), 0.01f);
    EXPECT_TRUE(animator->GetBool("Idle"));
    EXPECT_NEAR(person->transform().Up().y, 1.0f, 1e-4f);  // never tipped over
    EXPECT_FALSE(log_->Contains(LogLevel::Warning, "Walk"));
}

// Movement follows the camera's view: forwards is where the camera looks, on the ground; the
// gamepad's stick works the same way, and the person turns to face where it goes.
TEST_F(CharacterTest, WalksRelativeToTheCamera) {
    // press is called with true to hold the input and with false to let go; expected is a unit
    // direction on the ground. A camera yaw of 90 turns forwards from +Z to +X and right from +X
    // to -Z, which is why A, meaning left, leads to +Z.
    struct Case {
        const char* name;
        float cameraYaw;  // degrees
        std::function<void(bool)> press;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"W with no camera turn", 0, [](bool on) { Input::SimulateKey(SDLK_w, on); }, {0, 0, 1}},
        {"W with the camera looking along +X", 90, [](bool on) { Input::SimulateKey(SDLK_UP, on); }, {1, 0, 0}},
        {"A with the camera looking along +X", 90, [](bool on) { Input::SimulateKey(SDLK_a, on); }, {0, 0, 1}},
        {"stick right, camera looking down at a slant",
         0,
         [](bool on) {
             // Letting go also disconnects the pad, so the next case starts without one.
             Input::SimulatePadConnected(on);
             Input::SimulatePadAxis(PadAxis::LeftX, on ? 1.0f : 0.0f);
         },
         {1, 0, 0}},
        {"stick held back: towards the camera, turned to face it",
         0,
         [](bool on) {
             Input::SimulatePadConnected(on);
             // A positive LeftY is the stick pulled back, so the person walks against the camera's
             // view, to -Z.
             Input::SimulatePadAxis(PadAxis::LeftY, on ? 1.0f : 0.0f);
         },
         {0, 0, -1}},
        {"S with the camera looking along +X: towards it",
         90,
         [](bool on) { Input::SimulateKey(SDLK_s, on); },
         {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* cam = Make("Camera");
        cam->transform().SetEulerAngles({30, c.cameraYaw, 0});  // pitched down
        ThirdPersonCharacter* person = Person();
        person->cameraObject = cam;
        Steps(5);
        c.press(true);
        Steps(50);
        const glm::vec3 moved = Flat(person->transform().Position());
        // The person started at the origin, so its position is also the way it went. A dot product
        // above 0.99 allows about 8 degrees of error.
        EXPECT_GT(glm::dot(glm::normalize(moved), c.expected), 0.99f);
        EXPECT_GT(glm::dot(person->transform().Forward(), c.expected), 0.99f);
        c.press(false);
        GameObject::Destroy(&person->gameObject());
        GameObject::Destroy(cam);
        // Destroyed objects go at the end of a frame; this step clears them before the next case
        // makes a person of the same name.
        Steps(1);
    }
}

// The capsule collides with the world: a wall stops the person.
TEST_F(CharacterTest, WallsStopThePerson) {
    Box("Wall", {0, 1, 3}, {6, 2, 0.5f});
    ThirdPersonCharacter* person = Person();
    Input::SimulateKey(SDLK_w, true);
    Steps(150);
    // The wall's near face is at 3 - 0.25 = 2.75, and the person's centre must stay another 0.29
    // short of it, below 2.46. The lower bound then makes sure it walked up to the wall at all.
    EXPECT_LT(person->transform().Position().z, 3 - 0.25f - 0.29f);
    EXPECT_GT(person->transform().Position().z, 2.0f);
}

// The camera starts behind the person, keeps its distance as it walks, and orbits with Q/E.
TEST_F(CharacterTest, CameraFollowsAndOrbits) {
    ThirdPersonCharacter* person = Person();
    GameObject* camObject = Make("Camera");
    // Kept inactive until the target is set, so the camera already has someone to follow when it
    // wakes. The position is then checked before any step has run.
    camObject->SetActive(false);
    auto* cam = camObject->AddComponent<ThirdPersonCamera>();
    cam->target = &person->gameObject();
    camObject->SetActive(true);
    EXPECT_NEAR(glm::length(camObject->transform().Position() - glm::vec3(0, 2, -4.5f)), 0, 1e-3f);

    Input::SimulateKey(SDLK_w, true);
    Steps(100);
    Input::SimulateKey(SDLK_w, false);
    // With the key up, this second lets the person stop and the camera catch up before the
    // distance is measured.
    Steps(50);
    const glm::vec3 offset = camObject->transform().Position() - person->transform().Position();
    EXPECT_NEAR(glm::length(Flat(offset)), 4.5f, 0.05f);
    EXPECT_GT(glm::dot(camObject->transform().Forward(), glm::vec3(0, 0, 1)), 0.9f);

    Input::SimulateKey(SDLK_e, true);
    Steps(25);  // half a second at 120 degrees per second
    Input::SimulateKey(SDLK_e, false);
    // One step turns 120 / 50 = 2.4 degrees, so a tolerance of 1 degree would notice a single step
    // too many or too few.
    EXPECT_NEAR(cam->Yaw(), 60.0f, 1.0f);
}
