#include "app/qa/QaWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tillwick::qa {

std::optional<std::string> Click(engine::GameObject& object) {
    auto* button = object.GetComponent<engine::Button>();
    // Named, not a temporary: GCC 12 warns falsely (-Wrestrict) on "literal" + temporary string.
    const std::string path = object.Path();
    if (!button) return "'" + path + "' has no button";
    if (std::string why = button->WhyNotClickable(); !why.empty()) return "'" + path + "': " + why;
    button->Press();
    return std::nullopt;
}

std::optional<std::string> TextOf(const engine::GameObject& object) {
    auto* text = object.GetComponent<engine::Text>();
    if (!text) return std::nullopt;
    return text->text;
}

std::optional<float> FillOf(const engine::GameObject& object) {
    auto* image = object.GetComponent<engine::Image>();
    if (!image) return std::nullopt;
    return image->fillAmount();
}

void Teleport(engine::GameObject& object, const glm::vec3& position) { engine::Physics::Teleport(object, position); }

}  // namespace tillwick::qa
