#pragma once
#include <glm/glm.hpp>

#include "engine/tween/Tweener.h"

namespace engine {

// Tweens the object's local rotation through Euler angles in degrees (0 to 360 turns a full circle).
class TweenRotation : public Tweener {
    TW_COMPONENT(TweenRotation)

public:
    glm::vec3 from{0, 0, 0};
    glm::vec3 to{0, 0, 0};

protected:
    void Apply(float eased) override;
};

}  // namespace engine
