/*
 * Builds the objects that scene builders place: props with a mesh and a material on one side,
 * canvases and anchored UI elements on the other. The builders stack on one another: Box, Panel
 * and Label place themselves through Rect, MakeButton and Bar start from a Panel, and Dialog joins
 * a FullPanel, a SafeRoot, a Panel and a Label. They return the new object or one of its
 * components, so the caller can go on setting it up. The one state kept between calls is the
 * material cache in Colour.
 */
#include "game/scenes/SceneKit.h"

#include <map>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace kit {

// The cache holds weak pointers, so a material lives as long as something uses it, and a name
// whose material has died gets a new one. A hit also needs an equal colour: asking for a name in
// green and then in red makes a second material that takes over the entry, while earlier holders
// keep the green one.
std::shared_ptr<engine::Material> Colour(const std::string& name, glm::vec4 colour) {
    static std::map<std::string, std::weak_ptr<engine::Material>> cache;
    // An unknown name gets an empty entry from this lookup; its lock() gives null, so a first
    // request falls through to the creation below.
    if (auto m = cache[name].lock(); m && m->color() == colour) return m;
    auto m = std::make_shared<engine::Material>(name, colour);
    cache[name] = m;
    return m;
}

engine::GameObject* Empty(const std::string& name, engine::GameObject* parent, glm::vec3 position, glm::vec3 euler) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalEulerAngles(euler);
    return o;
}

engine::GameObject* Hidden(engine::GameObject* object) {
    object->SetActive(false);
    return object;
}

engine::GameObject* Prop(const std::string& name, engine::GameObject* parent, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, glm::vec3 position, glm::vec3 euler) {
    engine::GameObject* o = Empty(name, parent, position, euler);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = std::move(material);
    return o;
}

engine::Canvas* MakeCanvas(const std::string& name, int sortOrder, engine::GameObject* parent) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->sortOrder = sortOrder;
    canvas->neededRoom = kLayoutRoom;
    o->AddComponent<engine::RectTransform>()->Stretch();
    return canvas;
}

engine::RectTransform* Rect(engine::GameObject* object, glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
                            glm::vec2 pivot) {
    auto* rt = object->GetComponent<engine::RectTransform>();
    // A RectTransform already on the object is reused, so calling Rect again places the element
    // anew instead of adding a second one.
    if (!rt) rt = object->AddComponent<engine::RectTransform>();
    // With both anchors on one point the element does not stretch with its parent, so sizeDelta is
    // its whole size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
}

engine::GameObject* Box(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                        glm::vec2 position) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    Rect(o, anchor, size, position);
    return o;
}

engine::GameObject* Fill(const std::string& name, engine::GameObject* parent, glm::vec2 insetMin, glm::vec2 insetMax) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch(insetMin, insetMax);
    return o;
}

engine::GameObject* SafeRoot(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* o = Fill(name, parent);
    o->AddComponent<engine::SafeArea>();
    return o;
}

engine::GameObject* Dialog(const std::string& name, engine::GameObject* parent, glm::vec2 size,
                           const std::string& heading, engine::GameObject*& card) {
    // The shade stretches over `parent` and the card sits in a SafeRoot inside it, so the backdrop
    // can reach the screen's edges while the card keeps to the usable area. Pass a parent that
    // covers the screen.
    engine::GameObject* shade = FullPanel(name, parent, palette::kShade);
    engine::GameObject* safe = SafeRoot("Safe", shade);
    card = Panel("Card", safe, {0.5f, 0.5f}, size, palette::kCard);
    // The heading leaves kMargin free on either side: a card 960 wide gets a heading 920 wide.
    // Centred 45 below the card's top and 60 high, it spans 15 to 75, so content belongs below
    // that.
    Label("Heading", card, heading, 38, {0.5f, 0}, {size.x - 2 * kMargin, 60}, {0, 45},
          engine::TextAnchor::MiddleCenter, palette::kGold)
        ->bold = true;
    shade->SetActive(false);
    return shade;
}

// The added half puts the anchor in the middle of the slot: of four slots, i = 0 gives 0.125 and i
// = 3 gives 0.875. i counts from 0 to n - 1, and n must not be 0.
glm::vec2 Slot(int i, int n, float y) { return {(static_cast<float>(i) + 0.5f) / static_cast<float>(n), y}; }

engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                          glm::vec4 colour, glm::vec2 position) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    Rect(o, anchor, size, position);
    o->AddComponent<engine::Image>()->colour = colour;
    return o;
}

engine::GameObject* FullPanel(const std::string& name, engine::GameObject* parent, glm::vec4 colour) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    auto* image = o->AddComponent<engine::Image>();
    image->colour = colour;
    image->raycastTarget = true;  // a dialog's backdrop keeps clicks off what lies behind it
    return o;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, int fontSize,
                    glm::vec2 anchor, glm::vec2 size, glm::vec2 position, engine::TextAnchor align, glm::vec4 colour) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    Rect(o, anchor, size, position);
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    t->colour = colour;
    return t;
}

engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                           glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec4 colour, int fontSize) {
    engine::GameObject* o = Panel(name, parent, anchor, size, colour, position);
    o->GetComponent<engine::Image>()->raycastTarget = true;
    auto* button = o->AddComponent<engine::Button>();
    // An empty caption makes no Text child at all, so code that looks for one on such a button
    // must expect none.
    if (!caption.empty()) {
        // A little padding keeps a shrunk caption off the button's edges.
        auto* t = Label("Text", o, caption, fontSize, {0.5f, 0.5f}, size - glm::vec2(12, 8));
        t->bold = true;
        t->minShrink = 0.4f;
    }
    return button;
}

engine::Image* Bar(const std::string& name, engine::GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                   glm::vec2 position, glm::vec4 fill) {
    engine::GameObject* back = Panel(name + "Back", parent, anchor, size, palette::kShade, position);
    // The fill hangs under the back, inset by 4 on each side: a bar of 300 by 30 has a fill area
    // of 292 by 22. To move or hide the whole bar, act on the parent of the returned image.
    engine::GameObject* bar = engine::GameObject::Create(name, back);
    bar->AddComponent<engine::RectTransform>()->Stretch({4, 4}, {4, 4});
    auto* image = bar->AddComponent<engine::Image>();
    image->type = engine::Image::Type::Filled;
    image->colour = fill;
    image->SetFillAmount(0);
    return image;
}

}  // namespace kit
