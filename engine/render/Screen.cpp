/*
 * Keeps one process-wide drawable size and one set of safe margins in function-local statics. The
 * setters clamp on the way in, so readers get a size of at least 1x1 and margins of at least 0.
 */
#include "engine/render/Screen.h"

#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {
glm::ivec2& Current() {
    static glm::ivec2 size = Screen::kDefaultSize;
    return size;
}
glm::ivec4& Insets() {
    static glm::ivec4 insets{0};
    return insets;
}
}  // namespace

glm::ivec2 Screen::Size() { return Current(); }
void Screen::SetSize(glm::ivec2 pixels) { Current() = glm::max(pixels, glm::ivec2(1)); }
// The setter's floor of 1 keeps the divisor above zero; 1280x720 gives about 1.78.
float Screen::Aspect() { return static_cast<float>(Current().x) / static_cast<float>(Current().y); }
glm::ivec4 Screen::SafeInsets() { return Insets(); }
void Screen::SetSafeInsets(glm::ivec4 insets) { Insets() = glm::max(insets, glm::ivec4(0)); }

namespace {
// A fresh run starts with the headless size, no safe-area margins.
[[maybe_unused]] const bool kScreenReset = ResetRegistry::Register("Screen", [] {
    Screen::SetSize(Screen::kDefaultSize);
    Screen::SetSafeInsets(glm::ivec4(0));
});
}  // namespace

}  // namespace engine
