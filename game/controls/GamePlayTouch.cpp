#include "game/controls/GamePlayTouch.h"

#include "engine/input/Actions.h"
#include "engine/store/Prefs.h"
#include "game/controls/GamePlayKeys.h"

namespace {

void Mirror(engine::RectTransform& r) {
    const float minX = r.anchorMin.x;
    r.anchorMin.x = 1.0f - r.anchorMax.x;
    r.anchorMax.x = 1.0f - minX;
    r.pivot.x = 1.0f - r.pivot.x;
    r.anchoredPosition.x = -r.anchoredPosition.x;
}

}  // namespace

void GamePlayTouch::Start() { Apply(); }

void GamePlayTouch::Update() {
    Apply();
    const GamePlayKeys* k = keys.Get();
    const bool dialog = k && k->DialogOpen();
    if (dialog == blocked_) return;
    blocked_ = dialog;
    // Not interactable lets every finger go at the next pointer pass and holds no key either;
    // the actions let go at once, before the next physics step reads them.
    if (dialog) engine::Actions::ReleaseAllOnScreen();
    for (const auto& ref : controls)
        if (engine::Selectable* s = ref.Get()) s->SetInteractable(!dialog);
}

void GamePlayTouch::SwapHands() {
    engine::Prefs::SetInt(kLeftHandedKey, engine::Prefs::GetInt(kLeftHandedKey) == 1 ? 0 : 1);
    Apply();
}

void GamePlayTouch::Apply() {
    const bool want = engine::Prefs::GetInt(kLeftHandedKey) == 1;
    if (engine::Text* t = handednessText.Get()) t->text = want ? "Controls: left-handed" : "Controls: right-handed";
    if (want == left_) return;
    left_ = want;
    for (const auto& ref : mirrored)
        if (engine::RectTransform* r = ref.Get()) Mirror(*r);
}
