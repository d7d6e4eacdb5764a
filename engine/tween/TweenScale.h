#pragma once
#include <glm/glm.hpp>

#include "engine/tween/Tweener.h"

namespace engine {

// Tweens the object's local scale.
class TweenScale : public Tweener {
    TW_COMPONENT(TweenScale)

public:
    glm::vec3 from{1, 1, 1};
    glm::vec3 to{1, 1, 1};

protected:
    void Apply(float eased) override;
};

}  // namespace engine
