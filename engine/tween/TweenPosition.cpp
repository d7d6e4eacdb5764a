/*
 * Blends linearly between two local positions by the eased progress given.
 */
#include "engine/tween/TweenPosition.h"

#include "engine/core/Transform.h"

namespace engine {

void TweenPosition::Apply(float eased) { transform().SetLocalPosition(glm::mix(from, to, eased)); }

}  // namespace engine
