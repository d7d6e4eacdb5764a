#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/EnabledList.h"

namespace engine {
namespace {
EnabledList<Light>& List() {
    static EnabledList<Light> list;
    return list;
}
}  // namespace

Light::~Light() { List().Remove(this); }
void Light::OnEnable() { List().Add(this); }
void Light::OnDisable() { List().Remove(this); }
Light* Light::Main() { return List().All().empty() ? nullptr : List().All().front(); }
glm::vec3 Light::Direction() const { return glm::normalize(transform().Forward()); }

}  // namespace engine
