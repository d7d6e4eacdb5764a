#include "engine/ui/UIScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace engine {
namespace {
glm::vec2 size = UIScreen::kDefaultSize;
float scale = 1.0f;
}  // namespace

glm::vec2 UIScreen::Size() { return size; }
void UIScreen::SetSize(glm::vec2 pixels) {
    if (!(pixels.x > 0 && pixels.y > 0)) return;
    size = pixels;
    Input::SetScreenSize(pixels);  // finger positions arrive as fractions of the window
}

float UIScreen::Scale() { return scale; }
void UIScreen::SetScale(float s) {
    if (std::isnan(s)) return;
    scale = std::clamp(s, 0.25f, 4.0f);
}

}  // namespace engine
