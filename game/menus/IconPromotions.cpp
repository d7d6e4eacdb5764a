#include "game/menus/IconPromotions.h"

#include "engine/core/FieldCheck.h"
#include "engine/services/Application.h"
#include "engine/ui/Image.h"

const engine::MethodTable IconPromotions::methods{TW_METHOD(IconPromotions, urls_btn_clicked)};

std::vector<engine::FieldProblem> IconPromotions::Missing() const {
    return engine::FieldCheck()
        .Set(icon_sprite, "icon_sprite")
        .Entries(icons, 1, "icons")
        .Entries(urls, icons.size(), "urls")
        .Problems();
}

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
    icon_sprite->sprite = icons.at(static_cast<size_t>(index));
    current_url = urls.at(static_cast<size_t>(index));
}
