/*
 * Blends the local scale per axis between its two end values.
 */
#include "engine/tween/TweenScale.h"

#include "engine/core/Transform.h"

namespace engine {

void TweenScale::Apply(float eased) { transform().SetLocalScale(glm::mix(from, to, eased)); }

}  // namespace engine
