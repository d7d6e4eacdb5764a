/*
 * Builds a short-lived notice on a canvas of its own. Show replaces an earlier notice and marks
 * the new one to outlive scene loads; Start then launches the coroutine that destroys it.
 */
#include "engine/android/CopiedNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void CopiedNotice::Show(const std::string& text) {
    // Clears earlier notices first so that repeated shares do not stack boxes; ones already
    // destroyed are skipped.
    for (const auto& object : Engine::Get().KeptScene().Objects())
        if (object->name == kObjectName && !object->IsDestroyed()) GameObject::Destroy(object.get());

    GameObject* root = GameObject::Create(kObjectName);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = 1000;  // above every screen of the game
    root->AddComponent<RectTransform>()->Stretch();

    GameObject* box = GameObject::Create("Box", root);
    auto* rect = box->AddComponent<RectTransform>();
    // Both anchors are the same point, so sizeDelta is the box's full size, 520 by 64.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.9f};
    rect->sizeDelta = {520, 64};
    box->AddComponent<Image>()->colour = {0.1f, 0.1f, 0.1f, 0.85f};

    GameObject* label = GameObject::Create("Text", box);
    label->AddComponent<RectTransform>()->Stretch({12, 8}, {12, 8});
    auto* words = label->AddComponent<Text>();
    words->text = text;
    words->fontSize = 26;
    words->alignment = TextAnchor::MiddleCenter;
    words->colour = {1, 1, 1, 1};

    root->AddComponent<CopiedNotice>();
    GameObject::DontDestroyOnLoad(root);
}

void CopiedNotice::Start() { StartCoroutine(Expire()); }

Routine CopiedNotice::Expire() {
    // The notice removes its own root object, and the box and label are children of it.
    co_await WaitForSecondsRealtime{kSeconds};
    GameObject::Destroy(&gameObject());
}

}  // namespace engine
