#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A whole texture (or a window into it) over the element's rectangle, for pictures that
// are not sprites (downloaded ad images, render targets).
class RawImage : public Graphic {
    TW_COMPONENT(RawImage)
public:
    std::shared_ptr<Texture> texture;
    // In texture coordinates: x, y, width, height.
    glm::vec4 uvRect{0, 0, 1, 1};

    void Draw(const DrawContext& context) override;
};

}  // namespace engine
