#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Text.h"
#include "game/scenes/Palette.h"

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
using palette::Rgb;

// An object with a mesh and a material, at a local position under the parent.
engine::GameObject* Prop(const std::string& name, engine::GameObject* parent, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, glm::vec3 position = glm::vec3(0),
                         glm::vec3 euler = glm::vec3(0));
engine::GameObject* Empty(const std::string& name, engine::GameObject* parent = nullptr,
                          glm::vec3 position = glm::vec3(0), glm::vec3 euler = glm::vec3(0));
// The object, made inactive: a part that is built now and shown later.
engine::GameObject* Hidden(engine::GameObject* object);

// Screen-space UI, one rule for every scene: an element sits at an anchor point of its parent
// ((0,0) top-left, (1,1) bottom-right, y down), moved by a position in canvas units; its
// pivot is its centre unless said otherwise. Canvases keep the whole 1280x720 reference in
// view on any screen shape (they grow along the longer side), so screens are laid out inside
// a SafeRoot and anchored to its edges and centre.

// The smallest side of anything a finger presses, in canvas units (about 9 mm on a phone).
constexpr float kMinTouch = 88;
// The room every screen's layout needs in the usable area, in canvas units: a UI scale above 1
// grows the screens only as far as this still fits (the smallest screens keep scale 1).
constexpr glm::vec2 kLayoutRoom{1180, 690};
// Anchor points and pivots of a parent's rectangle.
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kTop{0.5f, 0};
constexpr glm::vec2 kBottom{0.5f, 1};
constexpr glm::vec2 kTopRight{1, 0};
constexpr glm::vec2 kBottomLeft{0, 1};
constexpr glm::vec2 kBottomRight{1, 1};
// Room kept between an edge of the usable area and what is anchored to it, and between buttons.
constexpr float kMargin = 20;
constexpr float kGap = 16;

engine::Canvas* MakeCanvas(const std::string& name, int sortOrder = 0, engine::GameObject* parent = nullptr);
engine::RectTransform* Rect(engine::GameObject* object, glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0},
                            glm::vec2 pivot = {0.5f, 0.5f});
// An element without a picture, to group others.
engine::GameObject* Box(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                        glm::vec2 position = {0, 0});
// An element covering its parent, inset by margins (left/top, right/bottom).
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent, glm::vec2 insetMin = glm::vec2(0),
                         glm::vec2 insetMax = glm::vec2(0));
// An element over the screen's usable area: inside the safe area and clear of banners, following both.
engine::GameObject* SafeRoot(const std::string& name, engine::GameObject* parent);
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                          glm::vec4 colour, glm::vec2 position = {0, 0});
// A panel covering its parent that keeps presses from reaching what lies behind it.
engine::GameObject* FullPanel(const std::string& name, engine::GameObject* parent, glm::vec4 colour);
engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, int fontSize,
                    glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0},
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter, glm::vec4 colour = palette::kText);
// A coloured button with a centred caption (shrunk to fit when it is long).
engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                           glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0},
                           glm::vec4 colour = palette::kGreen, int fontSize = 28);
// A horizontal bar: a dark back and a filled image child named `name`, returned.
engine::Image* Bar(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 position, glm::vec4 fill);
// A dialog: a shade over the whole screen that keeps presses off the screen behind, and a
// card of that size in the middle of the usable area with a heading at its top. The shade is
// returned (inactive); the card, where the dialog's content goes, comes back in `card`.
engine::GameObject* Dialog(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                           const std::string& heading, engine::GameObject*& card);
// The anchor of slot i of n slots side by side across a parent, at height y (0 top, 1 bottom).
glm::vec2 Slot(int i, int n, float y = 0.5f);

}  // namespace kit
