/*
 * Tracks enabled lights in one shared list, from whose front Main picks.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/EnabledList.h"

namespace engine {
namespace {
EnabledList<Light>& LightList() {
    static EnabledList<Light> list;
    return list;
}
}  // namespace

// Also removes the light on destruction, so the list keeps no pointer to a dead one.
Light::~Light() { LightList().Remove(this); }
void Light::OnEnable() { LightList().Add(this); }
void Light::OnDisable() { LightList().Remove(this); }
Light* Light::Main() { return LightList().All().empty() ? nullptr : LightList().All().front(); }
glm::vec3 Light::Direction() const { return glm::normalize(transform().Forward()); }

}  // namespace engine
