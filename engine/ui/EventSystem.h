#pragma once
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIFrame.h"

namespace engine {

class Engine;

// Turns pointers, keys and gamepads into widget presses once a frame (UI events phase),
// and hands the renderer the quads of every active canvas. Mouse and touch press the
// topmost interactable widget; a press released over the same one is a click. Tab,
// Shift+Tab, the arrows, the d-pad and the left stick move a visible focus between the
// buttons of active canvases; Enter, Space or the gamepad's A click the focused one.
class EventSystem : public Subsystem, public OverlaySource {
public:
    FramePhase Phase() const override { return FramePhase::Ui; }
    static EventSystem& Get();

    // The focused widget, or null; the focus ring shows only after keyboard or gamepad use.
    Selectable* Focused() const { return focused_.Get(); }
    bool FocusVisible() const { return focusVisible_ && focused_; }
    void SetFocus(Selectable* s, bool visible = true);
    bool IsHeldByPointer(const Selectable* s) const;
    bool IsHovered(const Selectable* s) const;
    // Drops pointer holds, hover and focus (scene tests, lost window focus).
    void Reset();

    glm::vec4 focusColour{1.0f, 0.8f, 0.1f, 1.0f};
    float focusThickness = 3;  // pixels

    void UIEvents() override;
    void SceneSwitched(Scene& now) override;
    // In the frame it also hands the renderer its focus ring; leaving, it forgets every hold.
    void Attached(Engine& engine) override;
    void Detached(Engine& engine) override;
    void CollectOverlay(OverlayLayer layer, glm::vec2 screenSize, std::vector<OverlayQuad>& out) override;

private:
    void HandlePointers(UIFrame& frame);
    // Ends one pointer's hold, or every hold, telling the widgets.
    void Release(int64_t pointer);
    void ReleaseAll();
    void Navigate(const UIFrame& frame);
    void MoveFocus(const UIFrame& frame, glm::vec2 direction, int tabStep);
    void EmitFocusRing(const Rect& r, std::vector<OverlayQuad>& out) const;

    std::map<int64_t, Ref<Selectable>> pressed_;  // pointer -> widget it went down on
    Ref<Selectable> hovered_;
    Ref<Selectable> focused_;
    bool focusVisible_ = false;
    glm::vec2 lastStick_{0};
};

}  // namespace engine
