/*
 * Builds small UI trees and plays mouse and key input into them, running frames between press and
 * release so that both states can be seen.
 */
#include "tests/engine/ui/UITest.h"

#include "engine/render/Screen.h"

namespace twtest {

using namespace engine;

GameObject* UITest::MakeCanvas(const std::string& name, int sortOrder, Canvas::RenderMode mode) {
    GameObject* o = Make(name);
    auto* c = o->AddComponent<Canvas>();
    c->sortOrder = sortOrder;
    c->renderMode = mode;
    c->referenceSize = {1280, 720};
    return o;
}

// Anchors and pivot all sit at the parent's top-left corner, so the position is the rect's min
// corner and sizeDelta its full size: {100, 10} to {300, 30} becomes position (100, 10) and size
// 200 x 20.
GameObject* UITest::MakeRect(const std::string& name, GameObject* parent, Rect r) {
    GameObject* o = Make(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0);
    rt->anchoredPosition = r.min;
    rt->sizeDelta = r.Size();
    return o;
}

Button* UITest::MakeButton(const std::string& name, GameObject* parent, Rect r) {
    GameObject* o = MakeRect(name, parent, r);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
}

void UITest::Click(glm::vec2 at, int framesBetween) {
    Input::SimulateMouse(at, 0, true);
    Frames(framesBetween);
    Input::SimulateMouse(at, 0, false);
    Frame();
}

void UITest::Click(glm::vec2 down, glm::vec2 up) {
    Input::SimulateMouse(down, 0, true);
    Frame();
    Input::SimulateMouse(up, 0, false);
    Frame();
}

void UITest::Key(SDL_Keycode key) {
    Input::SimulateKey(key, true);
    Frame();
    Input::SimulateKey(key, false);
    Frame();
}

}  // namespace twtest
