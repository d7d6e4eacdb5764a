/*
 * Turns keys and pad buttons into presses of the on-screen buttons. Update polls the actions and
 * passes each to a list of candidate buttons, where the first one that can be pressed takes it. An
 * input therefore does what a tap would do, and the order within each list sets the priority.
 */
#include "game/scenes/GamePlayKeys.h"

#include "engine/core/Time.h"
#include "engine/input/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameControls.h"

namespace {

bool Down(const char* action) { return engine::Actions::Down(action); }

}  // namespace

bool GamePlayKeys::PressFirst(const std::vector<engine::Ref<engine::GameObject>>& buttons) {
    for (const auto& ref : buttons) {
        const engine::GameObject* o = ref.Get();
        engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (button && button->IsInteractableNow()) return button->Press();
    }
    return false;
}

bool GamePlayKeys::DialogOpen() const {
    for (const auto& ref : dialogs)
        if (const engine::GameObject* o = ref.Get(); o && o->activeInHierarchy()) return true;
    return false;
}

// A button that has just vanished still counts for kActionGrace after it was last seen.
// IsInteractableNow would refuse it, so the fallback checks interactable() and invokes onClick
// directly.
void GamePlayKeys::PressAction() {
    if (PressFirst(action)) return;
    const double now = engine::Time::RealTime();
    for (size_t i = 0; i < action.size() && i < actionSeen_.size(); ++i) {
        engine::GameObject* o = action[i].Get();
        engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (button && button->interactable() && now - actionSeen_[i] <= kActionGrace) {
            button->onClick.Invoke(*button);
            return;
        }
    }
}

void GamePlayKeys::Update() {
    engine::EventSystem& ui = engine::EventSystem::Get();
    // New entries start far in the past, so a button that was never shown cannot fall within the
    // grace time.
    actionSeen_.resize(action.size(), -1e9);
    for (size_t i = 0; i < action.size(); ++i)
        if (const engine::GameObject* o = action[i].Get(); o && o->activeInHierarchy())
            actionSeen_[i] = engine::Time::RealTime();
    const bool dialog = DialogOpen();
    // A focused button would take Space and the arrows from the driver.
    if (!dialog && ui.Focused()) ui.SetFocus(nullptr, false);

    const bool pause = Down(controls::kPause);
    if (pause || Down(controls::kBack)) {
        // Both inputs first try the back buttons; only the pause input goes on to open the pause
        // dialog when none could be pressed.
        if (!PressFirst(back) && pause) PressFirst({pauseButton});
        return;
    }
    // With a visible focus, the submit keys already press the focused button.
    if (!ui.FocusVisible() && Down(controls::kConfirm)) PressFirst(confirm);
    if (Down(controls::kAttach)) PressAction();
    if (Down(controls::kLowerRaise)) PressFirst(implement);
}
