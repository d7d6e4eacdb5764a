#pragma once
#include <array>
#include <string>

namespace engine {
class GameObject;
}

// Dresses an icon object as the house icon ad: its picture, its size and a button that opens
// the link. Each call adds one more button and one more click action on the first button.
class IconAdView {
public:
    static void Show(engine::GameObject& icon, const std::string& picture, std::array<float, 2> size,
                     const std::string& url);
};
