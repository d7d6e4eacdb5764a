#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

// Small builders for the menus' widgets, used by the scene builders. Positions are canvas
// units from the parent's centre (y down); sizes are canvas units.
namespace MenuUi {

// A plain rectangle element.
engine::GameObject* Box(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec2 position,
                        glm::vec2 size);
// An element stretched over its whole parent.
engine::GameObject* Fill(engine::Scene& scene, const std::string& name, engine::GameObject* parent);
// A coloured rectangle.
engine::Image* Panel(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec2 position,
                     glm::vec2 size, glm::vec4 colour);
// A full-parent coloured backdrop that keeps presses from reaching what lies behind it.
engine::Image* Backdrop(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec4 colour);
// A text centred in its rectangle.
engine::Text* Label(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec2 position,
                    glm::vec2 size, const std::string& text, int fontSize, glm::vec4 colour = glm::vec4(1));
// A button with a coloured face and a caption.
engine::Button* Action(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec2 position,
                       glm::vec2 size, const std::string& caption, glm::vec4 colour);
// A level bar: a dark track with a filled image in front (fill amount = level).
engine::Image* LevelBar(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec2 position,
                        glm::vec2 size, glm::vec4 colour);

// The palette the menus share.
namespace Colours {
constexpr glm::vec4 kPanel{0.13f, 0.20f, 0.12f, 0.92f};
constexpr glm::vec4 kDialog{0.22f, 0.16f, 0.09f, 0.97f};
constexpr glm::vec4 kShade{0, 0, 0, 0.55f};
constexpr glm::vec4 kGreen{0.30f, 0.62f, 0.22f, 1};
constexpr glm::vec4 kYellow{0.93f, 0.74f, 0.18f, 1};
constexpr glm::vec4 kRed{0.78f, 0.25f, 0.20f, 1};
constexpr glm::vec4 kBlue{0.22f, 0.45f, 0.75f, 1};
constexpr glm::vec4 kGrey{0.40f, 0.40f, 0.40f, 1};
constexpr glm::vec4 kText{0.98f, 0.96f, 0.88f, 1};
}  // namespace Colours

}  // namespace MenuUi
