#include "game/menus/IconPromotions.h"

#include "engine/core/Errors.h"
#include "engine/services/Application.h"
#include "engine/ui/Image.h"

const engine::MethodTable IconPromotions::methods{TW_METHOD(IconPromotions, urls_btn_clicked)};

void IconPromotions::OnEnable() {
    Show(0);
    StartCoroutine(change_urls());
}

void IconPromotions::urls_btn_clicked() { engine::Application::OpenURL(current_url); }

engine::Routine IconPromotions::change_urls() {
    // Real time, so the rotation keeps its rhythm while the game is paused. One routine for as
    // long as the promotions show; hiding them stops it.
    for (;;) {
        co_await engine::WaitForSecondsRealtime{time_to_change};
        Show(engine::Application::RandomRange(0, static_cast<int>(icons.size())));
    }
}

void IconPromotions::Show(int index) {
    if (icons.empty()) throw engine::EngineError("IconPromotions.icons is empty");
    if (urls.size() < icons.size())
        throw engine::EngineError("IconPromotions.urls has " + std::to_string(urls.size()) + " entries for " +
                                  std::to_string(icons.size()) + " icons");
    icon_sprite->sprite = icons[static_cast<size_t>(index)];
    current_url = urls[static_cast<size_t>(index)];
}
