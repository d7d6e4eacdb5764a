#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

// A picture to draw: a texture and the part of it to use.
struct Sprite {
    std::shared_ptr<Texture> texture;
    // In texture pixels (x, y, width, height) from the top-left; zero size uses the whole texture.
    glm::vec4 rect{0};
    std::string name;

    // Texture coordinates of the used part (min, max).
    glm::vec4 Uv() const {
        if (!texture || rect.z <= 0 || rect.w <= 0 || texture->width() <= 0 || texture->height() <= 0)
            return {0, 0, 1, 1};
        const glm::vec2 size(texture->width(), texture->height());
        return {rect.x / size.x, rect.y / size.y, (rect.x + rect.z) / size.x, (rect.y + rect.w) / size.y};
    }
};

}  // namespace engine
