#pragma once
#include <glm/glm.hpp>

#include "engine/tween/Tweener.h"

namespace engine {

// Tweens the object's local position.
class TweenPosition : public Tweener {
    TW_COMPONENT(TweenPosition)

public:
    glm::vec3 from{0, 0, 0};
    glm::vec3 to{0, 0, 0};

protected:
    void Apply(float eased) override;
};

}  // namespace engine
