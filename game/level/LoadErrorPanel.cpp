#include "game/level/LoadErrorPanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/SceneLoad.h"
#include "game/state/MenuPanels.h"

const engine::MethodTable LoadErrorPanel::methods{
    TW_METHOD(LoadErrorPanel, BackToMenu),
};

std::string LoadErrorPanel::MessageFor(const std::string& error) { return "The field could not be set up.\n" + error; }

void LoadErrorPanel::Show(const std::string& error) {
    leaving_ = false;
    if (engine::Text* text = message.Get()) text->text = MessageFor(error);
    gameObject().SetActive(true);
}

void LoadErrorPanel::BackToMenu() {
    if (leaving_) return;  // one load back is enough
    leaving_ = true;
    // Every button starts with the click; the loading screen's own scene carries it.
    if (engine::GameObject* click = engine::GameObject::Find("ClickSound"))
        if (auto* source = click->GetComponent<engine::AudioSource>()) source->Play();
    engine::Time::SetTimeScale(1);
    MenuPanels::menuPanelNum = 1;
    if (engine::Image* bar = loadingBar.Get()) bar->SetFillAmount(0);
    // The menu reads the same content; if it cannot be built either, say so again rather than
    // leave the player in front of an empty bar.
    StartCoroutine(LoadSceneBehindBar(BuildScenes::kMenuName, loadingBar,
                                      [self = engine::Ref<LoadErrorPanel>(this)](const std::string& error) {
                                          if (LoadErrorPanel* panel = self.Get()) panel->Show(error);
                                      }));
}

void LoadErrorPanel::Update() {
    if (engine::Input::BackKeyDown()) BackToMenu();
}
