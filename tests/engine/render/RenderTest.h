/*
 * Gives render tests a fixture that places cameras and drawable objects in a headless engine. Both
 * helpers build a game object, set its transform and return the component added to it, so a test
 * can go on adjusting that component.
 */
#pragma once
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "support/EngineTest.h"

namespace twtest {

// A headless engine with the render settings and screen size at their defaults.
class RenderTest : public EngineTest {
public:
    engine::Camera* MakeCamera(glm::vec3 position, glm::vec3 euler = glm::vec3(0)) {
        engine::GameObject* o = Make("Camera");
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<engine::Camera>();
    }
    engine::MeshRenderer* MakeObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh, glm::vec3 position,
                                     glm::vec4 colour = glm::vec4(1)) {
        engine::GameObject* o = Make(name);
        o->transform().SetPosition(position);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = std::move(mesh);
        // A new material for each object lets a test change one object's colour without
        // recolouring others that use the same mesh.
        r->sharedMaterial = std::make_shared<engine::Material>(name, colour);
        return r;
    }
};

}  // namespace twtest
