#pragma once
#include <array>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

// Dresses an icon object as the house icon ad: its picture, its size and a button that opens
// the link. Each call adds one more button and one more click action on the first button.
class IconAdView {
public:
    static void Show(engine::GameObject& icon, const std::string& picture, std::array<float, 2> size,
                     const std::string& url);
    // The name of the picture drawn in code, for settings that ship no picture file.
    static constexpr const char* kBuiltInIcon = "builtin:house-icon";
    // The icon picture of that name: the built-in one, or a PNG under assets/textures/
    // (loaded once); null when it cannot be had.
    static std::shared_ptr<engine::Texture> Picture(const std::string& name);
    static std::shared_ptr<engine::Texture> BuiltInIcon();
};
