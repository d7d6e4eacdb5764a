/*
 * Hangs a LoadErrorPanel on the dialog's shade and gives it the message label and the loading bar
 * it works with. The label starts empty, and the one button leads back to the menu.
 */
#include "game/scenes/LoadErrorDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/LoadErrorPanel.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"

LoadErrorPanel* BuildLoadErrorDialog(engine::GameObject* loadingScreen, engine::Ref<engine::Image> loadingBar) {
    // Filled in by kit::Dialog, which returns the shade; the label and button go on this card.
    engine::GameObject* card = nullptr;
    engine::GameObject* shade = kit::Dialog("loadError", loadingScreen, {900, 420}, "Something is wrong", card);
    auto* panel = shade->AddComponent<LoadErrorPanel>();
    panel->message = kit::Label("loadErrorText", card, "", 26, {0.5f, 0.5f}, {840, 220}, {0, -10});
    panel->loadingBar = loadingBar;
    kit::MakeButton("btn_loadErrorMenu", card, "Main menu", {0.5f, 1}, {260, kit::kMinTouch}, {0, -70}, palette::kGreen)
        ->onClick.Add(panel, &LoadErrorPanel::BackToMenu);
    return panel;
}
