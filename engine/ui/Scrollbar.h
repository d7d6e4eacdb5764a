#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A scroll position 0..1 with a handle covering `size` of the track; dragging moves it.
class Scrollbar : public Selectable {
    TW_COMPONENT(Scrollbar)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    // Raised with the new value whenever it changes.
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1.
    void SetValue(float value);
    // The share of the track the handle covers, clamped to 0..1.
    float size() const { return size_; }
    void SetSize(float size);

    void OnEnable() override;
    void PointerDown(glm::vec2 position, const Placement& placement) override;
    void PointerDrag(glm::vec2 position, const Placement& placement) override;

private:
    void UpdateVisuals();
    // The value that centres the handle on a screen point.
    float ValueAt(glm::vec2 position, const Placement& placement) const;
    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace engine
