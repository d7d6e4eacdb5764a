#include "game/controls/GamePlayKeys.h"

#include "engine/core/Time.h"
#include "engine/input/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/controls/GameControls.h"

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

bool GamePlayKeys::DialogOpen() const { return TopDialog() != nullptr; }

engine::GameObject* GamePlayKeys::TopDialog() const {
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
        if (engine::GameObject* o = it->Get(); o && o->activeInHierarchy()) return o;
    return nullptr;
}

namespace {

bool Inside(const engine::GameObject& object, const engine::GameObject& panel) {
    for (const engine::GameObject* o = &object; o; o = o->transform().Parent())
        if (o == &panel) return true;
    return false;
}

// The buttons of the list that belong to the open panel on top.
std::vector<engine::Ref<engine::GameObject>> Within(const std::vector<engine::Ref<engine::GameObject>>& buttons,
                                                    const engine::GameObject& panel) {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (const auto& ref : buttons)
        if (const engine::GameObject* o = ref.Get(); o && Inside(*o, panel)) out.push_back(ref);
    return out;
}

}  // namespace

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
    actionSeen_.resize(action.size(), -1e9);
    for (size_t i = 0; i < action.size(); ++i)
        if (const engine::GameObject* o = action[i].Get(); o && o->activeInHierarchy())
            actionSeen_[i] = engine::Time::RealTime();
    const engine::GameObject* top = TopDialog();
    // A focused button would take Space and the arrows from the driver.
    if (!top && ui.Focused()) ui.SetFocus(nullptr, false);

    const bool pause = Down(controls::kPause);
    if (pause || Down(controls::kBack)) {
        if (top)
            PressFirst(Within(back, *top));  // a result dialog has no way back: the key does nothing there
        else if (pause)
            PressFirst({pauseButton});
        return;
    }
    // With a visible focus, the submit keys already press the focused button.
    if (!ui.FocusVisible() && Down(controls::kConfirm)) PressFirst(top ? Within(confirm, *top) : confirm);
    if (top) return;  // the level's own keys wait until nothing covers it
    if (Down(controls::kAttach)) PressAction();
    if (Down(controls::kLowerRaise)) PressFirst(implement);
}
