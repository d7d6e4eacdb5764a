#include "game/level/SceneLoad.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

engine::Routine LoadSceneBehindBar(std::string scene, engine::Ref<engine::Image> bar,
                                   std::function<void(const std::string&)> onFailed) {
    co_await engine::NextFrame{};
    const auto load = engine::SceneManager::LoadSceneAsync(scene);
    if (!load) co_return;  // not in the build: the scene manager has logged it
    load->setAllowSceneActivation(false);
    while (!load->isDone()) {
        const float progress = load->progress();
        if (engine::Image* image = bar.Get()) image->SetFillAmount(image->fillAmount() + progress);
        // A held-back load stops at exactly 0.9 once only the switch remains.
        if (progress == 0.9f) load->setAllowSceneActivation(true);
        co_await engine::NextFrame{};
    }
    if (load->failed() && onFailed) onFailed(load->error());
}
