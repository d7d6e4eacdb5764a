/*
 * Turns a camera's pose and lens settings into matrices, screen points and picking rays, and keeps
 * the shared list of enabled cameras. Enabling a camera adds it to that list, and disabling or
 * destroying it takes it out, so main() picks among live objects. The two screen conversions
 * mirror each other, and both measure pixels from the top left.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Built on first use, so no camera can reach the list before it exists.
EnabledList<Camera>& CameraList() {
    static EnabledList<Camera> list;
    return list;
}
}  // namespace

Camera::~Camera() { CameraList().Remove(this); }
void Camera::OnEnable() { CameraList().Add(this); }
void Camera::OnDisable() { CameraList().Remove(this); }
const std::vector<Camera*>& Camera::Enabled() { return CameraList().All(); }

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : CameraList().All())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

float Camera::aspect() const { return Screen::Aspect(); }

glm::mat4 Camera::ViewMatrix() const {
    // The inverse of the camera's pose without scale: a scaled parent must not squash the view.
    const Transform& t = transform();
    const glm::mat3 r = glm::mat3_cast(t.Rotation());
    const glm::mat3 inv = glm::transpose(r);
    glm::mat4 view(inv);
    view[3] = glm::vec4(-(inv * t.Position()), 1);
    return view;
}

glm::mat4 Camera::ProjectionMatrix(float a) const {
    // Left-handed: view +Z goes into the screen, so +X stays on the right.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 viewPos = ViewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = ProjectionMatrix() * viewPos;
    const glm::vec2 size(Screen::Size());
    // With this projection clip.w equals the view depth, so a point level with the camera would
    // divide by zero; it gets the middle of the screen instead.
    if (std::abs(clip.w) < 1e-9f) return {size * 0.5f, viewPos.z};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, viewPos.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 pixel) const {
    const glm::vec2 size(Screen::Size());
    // Pixel (0, 0) becomes (-1, 1): y flips because pixels count downwards.
    const glm::vec2 ndc(pixel.x / size.x * 2 - 1, 1 - pixel.y / size.y * 2);
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 viewDir(ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1);
    const Transform& t = transform();
    return {t.Position(), glm::normalize(t.Rotation() * viewDir)};
}

}  // namespace engine
