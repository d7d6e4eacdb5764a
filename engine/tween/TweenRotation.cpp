/*
 * Blends Euler angles per axis, so 0 to 360 turns fully.
 */
#include "engine/tween/TweenRotation.h"

#include "engine/core/Transform.h"

namespace engine {

void TweenRotation::Apply(float eased) { transform().SetLocalEulerAngles(glm::mix(from, to, eased)); }

}  // namespace engine
