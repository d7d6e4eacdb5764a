/*
 * Presses, locates, reads and moves scene objects on behalf of a script. Nothing here throws on
 * its own account: Click returns its problem as text, TapPoint fills one in beside an empty
 * result, and the two readers return nothing when the component is absent. The caller decides
 * whether that ends the script.
 */
#include "app/qa/QaWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFrame.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/UIScreen.h"

namespace tillwick::qa {

std::optional<std::string> Click(engine::GameObject& object) {
    auto* button = object.GetComponent<engine::Button>();
    // Named, not a temporary: GCC 12 warns falsely (-Wrestrict) on "literal" + temporary string.
    const std::string path = object.Path();
    if (!button) return "'" + path + "' has no button";
    // An empty reason means the button can be clicked.
    if (std::string why = button->WhyNotClickable(); !why.empty()) return "'" + path + "': " + why;
    button->Press();
    return std::nullopt;
}

// Built by appending: g++ 12 -O2 warns (-Wrestrict) on "literal" + a temporary string.
static std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    quoted.append(text).append("'");
    return quoted;
}

// Tests run from the control's own state to its layout and then to what lies over it. `problem` is
// written only when the result is empty.
std::optional<glm::vec2> TapPoint(const engine::GameObject& object, std::string& problem) {
    auto* widget = object.GetComponent<engine::Selectable>();
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!widget) {
        problem = Quoted(object.Path()) + " is no on-screen control";
        return std::nullopt;
    }
    if (!widget->IsInteractableNow()) {
        problem = Quoted(object.Path()) + " cannot be pressed now (hidden, off or not interactable)";
        return std::nullopt;
    }
    if (!rect) {
        problem = Quoted(object.Path()) + " is not laid out on a canvas";
        return std::nullopt;
    }
    const engine::Rect r = rect->ScreenRect().Normalised();
    const glm::vec2 centre = (r.min + r.max) * 0.5f;
    const glm::vec2 screen = engine::UIScreen::Size();
    // Only the centre has to be on the screen, so a control that is partly cut off can still be
    // tapped.
    if (r.Empty() || centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) {
        problem = Quoted(object.Path()) + " is not on the screen";
        return std::nullopt;
    }
    // The topmost control at the centre must be this very one; another control there, even a
    // child, counts as covering it. A null result fails as well, with no name to report.
    const engine::Selectable* top = engine::UIRaycast::SelectableAt(engine::UIFrame::Build(screen), centre);
    if (top != widget) {
        problem = Quoted(object.Path()) + " is covered at its centre" +
                  (top ? " by '" + top->gameObject().Path() + "'" : std::string());
        return std::nullopt;
    }
    return centre;
}

std::optional<std::string> TextOf(const engine::GameObject& object) {
    auto* text = object.GetComponent<engine::Text>();
    if (!text) return std::nullopt;
    return text->text;
}

std::optional<float> FillOf(const engine::GameObject& object) {
    auto* image = object.GetComponent<engine::Image>();
    // Having no image differs from a fill of 0, which is a real value.
    if (!image) return std::nullopt;
    return image->fillAmount();
}

void Teleport(engine::GameObject& object, const glm::vec3& position) { engine::Physics::Teleport(object, position); }

}  // namespace tillwick::qa
