/*
 * Tells the player why the game cannot start and lets the button or the back key quit.
 */
#include "game/menus/SplashErrorPanel.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/ui/Text.h"

const engine::MethodTable SplashErrorPanel::methods{
    TW_METHOD(SplashErrorPanel, Quit),
};

// Puts the error on a line of its own between two fixed sentences.
std::string SplashErrorPanel::MessageFor(const std::string& error) {
    std::string text = "Tillwick cannot start: a game file is damaged.\n";
    text += error;
    text += "\nReinstalling the game puts it right; your progress is kept.";
    return text;
}

void SplashErrorPanel::Show(const std::string& error) {
    // The message text may be unset; the panel still opens, so the player can quit.
    if (engine::Text* text = message.Get()) text->text = MessageFor(error);
    gameObject().SetActive(true);
}

void SplashErrorPanel::Quit() { engine::Application::Quit(); }

void SplashErrorPanel::Update() {
    if (engine::Input::BackKeyDown()) Quit();
}
