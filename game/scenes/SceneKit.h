#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Canvas;
class Image;
class MeshRenderer;
class RectTransform;
}  // namespace engine

// Small builders shared by the scene builders: coloured low-poly props and UI widgets.
namespace kit {

// A flat-coloured lit material (shared by everything that passes the same name).
std::shared_ptr<engine::Material> Colour(const std::string& name, glm::vec4 colour);
inline glm::vec4 Rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// An object with a mesh and a material, at a local position under the parent.
engine::GameObject* Prop(const std::string& name, engine::GameObject* parent, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, glm::vec3 position = glm::vec3(0),
                         glm::vec3 euler = glm::vec3(0));
engine::GameObject* Empty(const std::string& name, engine::GameObject* parent = nullptr,
                          glm::vec3 position = glm::vec3(0), glm::vec3 euler = glm::vec3(0));

// Screen-space UI. Positions are canvas units (1280x720 reference) from the anchor.
engine::Canvas* MakeCanvas(const std::string& name, int sortOrder = 0, engine::GameObject* parent = nullptr);
engine::RectTransform* Rect(engine::GameObject* object, glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0},
                            glm::vec2 pivot = {0.5f, 0.5f});
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                          glm::vec4 colour, glm::vec2 position = {0, 0});
// A panel covering its parent.
engine::GameObject* FullPanel(const std::string& name, engine::GameObject* parent, glm::vec4 colour);
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, int fontSize,
                    glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0},
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, glm::vec4 colour = glm::vec4(1));
// A coloured button with a centred caption.
engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                           glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0},
                           glm::vec4 colour = glm::vec4(0.22f, 0.55f, 0.24f, 1), int fontSize = 26);
// A horizontal bar: a dark back and a filled image child named `name`, returned.
engine::Image* Bar(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 position, glm::vec4 fill);

}  // namespace kit
