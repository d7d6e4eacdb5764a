#include "game/menus/Splash.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/menus/MenuWiring.h"
#include "game/menus/SplashErrorPanel.h"

using MenuWiring::Field;
using MenuWiring::Need;

const engine::MethodTable Splash::methods{
    TW_METHOD(Splash, Close),
    TW_METHOD(Splash, LoadMenu),
    TW_METHOD(Splash, EnablePrivacy),
    TW_METHOD(Splash, EnableAnim),
};

void Splash::Awake() {
    engine::SceneManager::sceneLoadFailed().Add(this, &Splash::OnSceneLoadFailed);
    // Any value but 0 means the prompt was seen through before.
    if (engine::Prefs::GetInt("PrivacyPolicy") != 0) {
        Field(privacyPanel, "privacyPanel").SetActive(false);
        Field(loadingAnim, "loadingAnim").SetActive(true);
        Invoke("LoadMenu", time);
        return;
    }
    // Acceptance is written in Close, so quitting with the prompt open shows it again next time.
    Invoke("EnablePrivacy", kPrivacyDelay);
}

void Splash::OnDestroy() { engine::SceneManager::sceneLoadFailed().Remove(this, &Splash::OnSceneLoadFailed); }

void Splash::OnSceneLoadFailed(const std::string& scene, const std::string& error) {
    if (scene != "Menu") return;
    if (engine::GameObject* anim = loadingAnim.Get()) anim->SetActive(false);
    if (SplashErrorPanel* panel = startError.Get()) panel->Show(error);
}

void Splash::EnablePrivacy() {
    Need<engine::Animator>(Field(privacyPanel, "privacyPanel"), "animator").SetBool("enablePanel", true);
}

void Splash::Close() {
    engine::Prefs::SetInt("PrivacyPolicy", 1);
    Need<engine::Animator>(Field(privacyPanel, "privacyPanel"), "animator").SetBool("disablePanel", true);
    MenuWiring::PlayClickSound();
    Invoke("LoadMenu", time);
    Invoke("EnableAnim", kAnimDelay);
}

void Splash::EnableAnim() { Field(loadingAnim, "loadingAnim").SetActive(true); }

void Splash::LoadMenu() { engine::SceneManager::LoadScene("Menu"); }
