#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace tillwick::qa {

// What a QA script does to and reads from the world's widgets and bodies.

// Presses the button on the object as a pointer would; the problem when it cannot be pressed.
std::optional<std::string> Click(engine::GameObject& object);
// The screen point where a finger would press the object's widget: the centre of its rectangle,
// when the widget is shown, can take presses and is on top there; otherwise the problem.
std::optional<glm::vec2> TapPoint(const engine::GameObject& object, std::string& problem);
// The text of the object's text widget, or nothing when it has none.
std::optional<std::string> TextOf(const engine::GameObject& object);
// The fill amount of the object's image, or nothing when it has none.
std::optional<float> FillOf(const engine::GameObject& object);
// Places the object at a world position; a rigid body moves with it.
void Teleport(engine::GameObject& object, const glm::vec3& position);

}  // namespace tillwick::qa
