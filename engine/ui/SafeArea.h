#pragma once
#include "engine/core/Component.h"

namespace engine {

// Places its element over the screen's usable area (UIScreen::UsableArea: the safe area
// less what banners cover) whatever its RectTransform says, and follows it as that area
// changes, so that everything laid out inside stays clear of notches and ads.
class SafeArea : public Component {
    TW_COMPONENT(SafeArea)
};

}  // namespace engine
