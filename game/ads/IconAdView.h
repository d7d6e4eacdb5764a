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
    // The icon picture of that name under assets/textures/ (loaded once), or null.
    static std::shared_ptr<engine::Texture> Picture(const std::string& name);
};
