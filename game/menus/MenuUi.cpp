/*
 * Builds menu widgets in layers: Box and Fill create an object with its RectTransform, and the
 * other builders add an image, a text or a button to the result. The pointers returned let the
 * caller finish the set-up, such as hooking up a press; nothing is kept here.
 */
#include "game/menus/MenuUi.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace MenuUi {

engine::GameObject* Box(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec2 position,
                        glm::vec2 size) {
    engine::GameObject* o = scene.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::RectTransform>();
    // With anchors and pivot all at the middle, position runs from centre to centre and sizeDelta
    // is the plain size. A 200 by 80 box at (0, 0) reaches 100 units to each side of the parent's
    // centre and 40 above and below it.
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.5f);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return o;
}

engine::GameObject* Fill(engine::Scene& scene, const std::string& name, engine::GameObject* parent) {
    engine::GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
}

engine::Image* Panel(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec2 position,
                     glm::vec2 size, glm::vec4 colour) {
    auto* image = Box(scene, name, parent, position, size)->AddComponent<engine::Image>();
    image->colour = colour;
    return image;
}

engine::Image* Backdrop(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec4 colour) {
    auto* image = Fill(scene, name, parent)->AddComponent<engine::Image>();
    image->colour = colour;
    // Being a raycast target is what lets the backdrop catch presses.
    image->raycastTarget = true;
    return image;
}

engine::Text* Label(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec2 position,
                    glm::vec2 size, const std::string& text, int fontSize, glm::vec4 colour) {
    auto* label = Box(scene, name, parent, position, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->colour = colour;
    return label;
}

engine::Button* Action(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec2 position,
                       glm::vec2 size, const std::string& caption, glm::vec4 colour) {
    engine::GameObject* o = Box(scene, name, parent, position, size);
    auto* face = o->AddComponent<engine::Image>();
    face->colour = colour;
    face->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();
    // An empty caption adds no child at all, which leaves the face free for the caller's own
    // content.
    if (!caption.empty()) {
        auto* text = Fill(scene, "Caption", o)->AddComponent<engine::Text>();
        text->text = caption;
        // The font follows the button's height, with the fraction dropped: a height of 80 gives
        // 33.6 and so size 33.
        text->fontSize = static_cast<int>(size.y * 0.42f);
        text->bold = true;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->colour = Colours::kText;
    }
    return button;
}

engine::Image* LevelBar(engine::Scene& scene, const std::string& name, engine::GameObject* parent, glm::vec2 position,
                        glm::vec2 size, glm::vec4 colour) {
    // The track is created first so that the bar lies in front of it. Only the bar is returned:
    // its fill changes with the level while the track keeps its full width.
    Panel(scene, name + "Track", parent, position, size, glm::vec4(0, 0, 0, 0.6f));
    auto* bar = Panel(scene, name, parent, position, size, colour);
    bar->type = engine::Image::Type::Filled;
    return bar;
}

}  // namespace MenuUi
