#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite (or a plain colour) stretched over the element's rectangle; a filled image
// shows only the part given by its fill amount, growing from the left (progress bars).
class Image : public Graphic {
    TW_COMPONENT(Image)
public:
    enum class Type { Simple, Filled };

    Sprite sprite;
    Type type = Type::Simple;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (a value that is not a number counts as 0).
    void SetFillAmount(float amount);

    void Draw(const DrawContext& context) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
