#include "game/menus/Splash.h"

#include "engine/anim/Animator.h"
#include "engine/core/Configured.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/level/SceneSound.h"
#include "game/menus/SplashErrorPanel.h"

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
        engine::Configured::Target(*this, privacyPanel, "privacyPanel").SetActive(false);
        engine::Configured::Target(*this, loadingAnim, "loadingAnim").SetActive(true);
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
    engine::Configured::Need<engine::Animator>(*this, engine::Configured::Target(*this, privacyPanel, "privacyPanel"),
                                               "privacyPanel")
        .SetBool("enablePanel", true);
}

void Splash::Close() {
    engine::Prefs::SetInt("PrivacyPolicy", 1);
    engine::Configured::Need<engine::Animator>(*this, engine::Configured::Target(*this, privacyPanel, "privacyPanel"),
                                               "privacyPanel")
        .SetBool("disablePanel", true);
    SceneSound::Play(*this, "ClickSound");
    Invoke("LoadMenu", time);
    Invoke("EnableAnim", kAnimDelay);
}

void Splash::EnableAnim() { engine::Configured::Target(*this, loadingAnim, "loadingAnim").SetActive(true); }

void Splash::LoadMenu() { engine::SceneManager::LoadScene("Menu"); }
