#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

// A window onto content larger than itself (a level list), moved by its scrollbars: the
// content slides so the part shown matches where the scrollbar's handle sits on its track,
// and the handle's size is the share of the content that fits. The window is the object's
// own rectangle; put a RectMask on it to clip the content.
class ScrollRect : public Component {
    TW_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;  // a child of this object
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    // Moves the content to match the scrollbars now (also done every late update).
    void Apply();
    void LateUpdate() override;
};

}  // namespace engine
