#pragma once
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"
#include "support/EngineTest.h"

namespace twtest {

// A headless engine with input and the event system in its frame loop, on a 1280x720
// screen whose canvases use pixels as units.
class UITest : public EngineTest {
public:
    engine::RuntimeBuilder Needs() const override { return engine::RuntimeBuilder().WithInput().WithUi(); }

    engine::GameObject* MakeCanvas(const std::string& name, int sortOrder = 0,
                                   engine::Canvas::RenderMode mode = engine::Canvas::RenderMode::Overlay);
    // An element anchored at the parent's top-left corner, at x, y with that size.
    engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent, engine::Rect r);
    // An element with an image and a button.
    engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Rect r);
    // A left-button press and release at the points, over the given number of frames (0: both in one).
    void Click(glm::vec2 at, int framesBetween = 1);
    void Click(glm::vec2 down, glm::vec2 up);
    void Key(SDL_Keycode key);
    void Frame() { Frames(1); }
};

}  // namespace twtest
