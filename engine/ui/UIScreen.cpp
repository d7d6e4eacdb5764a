#include "engine/ui/UIScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
float scale = 1.0f;
}  // namespace

glm::vec2 UIScreen::Size() { return glm::vec2(Screen::Size()); }
void UIScreen::SetSize(glm::vec2 pixels) {
    if (!(pixels.x >= 1 && pixels.y >= 1)) return;
    Screen::SetSize(glm::ivec2(glm::round(pixels)));
    Input::SetScreenSize(pixels);  // finger positions arrive as fractions of the window
}

float UIScreen::Scale() { return scale; }
void UIScreen::SetScale(float s) {
    if (std::isnan(s)) return;
    scale = std::clamp(s, 0.25f, 4.0f);
}

}  // namespace engine
