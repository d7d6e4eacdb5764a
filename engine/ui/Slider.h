#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A value between a minimum and a maximum, shown by a fill and a handle whose anchors
// follow it; a pointer pressed on it drags the value.
class Slider : public Selectable {
    TW_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    // Raised with the new value whenever it changes.
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Sets both ends (swapped when given the wrong way round) and clamps the value into them.
    void SetRange(float min, float max);
    float value() const { return value_; }
    // Clamped to the range (and rounded when whole numbers are asked for).
    void SetValue(float value);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override;
    void PointerDown(glm::vec2 position, const Placement& placement) override;
    void PointerDrag(glm::vec2 position, const Placement& placement) override;

private:
    void UpdateVisuals();
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
};

}  // namespace engine
