/*
 * Pins down the camera's conventions: where world points land on the screen, how screen points
 * turn back into rays, and which camera counts as the main one. A last test holds the main light
 * to the same forward axis. Expected pixels assume a 1280x720 screen unless a test sets another
 * size.
 */
#include <gtest/gtest.h>

#include "RenderTest.h"

using namespace engine;

namespace {
class CameraTest : public twtest::RenderTest {};
}  // namespace

TEST_F(CameraTest, LooksAlongPlusZWithPlusXOnTheRightAndUpAtTheTop) {
    Camera* cam = MakeCamera({0, 0, 0});
    const glm::vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // With a vertical field of view of 60 degrees, a metre at 10 m spans 360 / tan(30) / 10, about
    // 62 pixels, so x comes to about 702. Screen y grows downwards, so the raised point below
    // lands near 298.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 700);
    EXPECT_LT(cam->WorldToScreenPoint({0, 1, 10}).y, 300);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0) << "behind the camera";

    // Turned 90 degrees to the right it looks along +X, and -Z is on its right.
    cam->transform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(cam->WorldToScreenPoint({10, 0, 0}).x, 640, 1e-3f);
    EXPECT_GT(cam->WorldToScreenPoint({10, 0, -2}).x, 700);
}

TEST_F(CameraTest, ScreenPointsAndRaysAgreeAtAnyAspect) {
    Camera* cam = MakeCamera({3, 4, -5}, {20, 30, 0});
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(600, 900)}) {
        Screen::SetSize(size);
        for (const glm::vec3 p : {glm::vec3(3, 2, 5), glm::vec3(6, 0, 2), glm::vec3(0, 1, 8)}) {
            const glm::vec3 s = cam->WorldToScreenPoint(p);
            const Ray ray = cam->ScreenPointToRay({s.x, s.y});
            const glm::vec3 toP = glm::normalize(p - ray.origin);
            // A dot product above 0.99999 keeps the two directions within about 0.26 degrees.
            EXPECT_GT(glm::dot(ray.direction, toP), 0.99999f) << size.x << "x" << size.y;
        }
    }
    // A parent's scale must not squash the view.
    GameObject* rig = Make("Rig");
    rig->transform().SetLocalScale({2, 3, 4});
    cam->transform().SetParent(rig);
    Screen::SetSize({1280, 720});
    // Seven world units ahead must read as depth 7, not as 7 divided by the parent's scale.
    const glm::vec3 s = cam->WorldToScreenPoint(cam->transform().Position() + cam->transform().Forward() * 7.0f);
    EXPECT_NEAR(s.x, 640, 1e-2f);
    EXPECT_NEAR(s.z, 7, 1e-3f);
}

TEST_F(CameraTest, TheEnabledCameraOfHighestDepthRenders) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera({0, 0, 0});
    Camera* b = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::main(), a) << "a tie goes to the earliest enabled";
    b->depth = 1;
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    // Enabled again first, so only the inactive object can keep b, with its higher depth, from
    // winning.
    b->SetEnabled(true);
    b->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    GameObject::Destroy(&a->gameObject());
    Frames(1);
    // b still exists, but its object is inactive.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, TheSunShinesAlongItsObjectsForward) {
    EXPECT_EQ(Light::Main(), nullptr);
    GameObject* sun = Make("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});  // pitched down
    Light* light = sun->AddComponent<Light>();
    EXPECT_EQ(Light::Main(), light);
    // A pitch of 90 turns forward from +Z to -Y: the direction is the way the light travels, not
    // the way to the sun.
    EXPECT_NEAR(light->Direction().y, -1, 1e-5f);
}
