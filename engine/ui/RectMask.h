#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips the element's children (and itself) to its rectangle, for scroll views; pointer
// presses outside it do not reach them either.
class RectMask : public Component {
    TW_COMPONENT(RectMask)
};

}  // namespace engine
