/*
 * Takes the player from the splash to "Menu", by way of a privacy prompt when no acceptance is
 * stored. Awake schedules either LoadMenu or the prompt; after the prompt, nothing moves on until
 * Close stores the acceptance and schedules the load. A failed load of "Menu" swaps the loading
 * animation for the error panel.
 */
#include "game/menus/Splash.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldCheck.h"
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

std::vector<engine::FieldProblem> Splash::Missing() const {
    return engine::FieldCheck()
        .Carries<engine::Animator>(privacyPanel, "privacyPanel")
        .Set(loadingAnim, "loadingAnim")
        .Problems();
}

void Splash::Awake() {
    // Added before the early return below, so that both paths hear of a failed load.
    engine::SceneManager::sceneLoadFailed().Add(this, &Splash::OnSceneLoadFailed);
    // Any value but 0 means the prompt was seen through before.
    if (engine::Prefs::GetInt("PrivacyPolicy") != 0) {
        privacyPanel->SetActive(false);
        loadingAnim->SetActive(true);
        Invoke("LoadMenu", time);
        return;
    }
    // Acceptance is written in Close, so quitting with the prompt open shows it again next time.
    Invoke("EnablePrivacy", kPrivacyDelay);
}

// The notification is reached through SceneManager, not owned here, so the splash has to take
// itself off it.
void Splash::OnDestroy() { engine::SceneManager::sceneLoadFailed().Remove(this, &Splash::OnSceneLoadFailed); }

void Splash::OnSceneLoadFailed(const std::string& scene, const std::string& error) {
    if (scene != "Menu") return;
    if (engine::GameObject* anim = loadingAnim.Get()) anim->SetActive(false);
    if (SplashErrorPanel* panel = startError.Get()) panel->Show(error);
}

void Splash::EnablePrivacy() { privacyPanel->GetComponent<engine::Animator>()->SetBool("enablePanel", true); }

void Splash::Close() {
    engine::Prefs::SetInt("PrivacyPolicy", 1);
    privacyPanel->GetComponent<engine::Animator>()->SetBool("disablePanel", true);
    SceneSound::Play(*this, "ClickSound");
    Invoke("LoadMenu", time);
    // With time at 2 s, the animation appears 0.3 s after the click and 1.7 s before the load.
    Invoke("EnableAnim", kAnimDelay);
}

void Splash::EnableAnim() { loadingAnim->SetActive(true); }

void Splash::LoadMenu() { engine::SceneManager::LoadScene("Menu"); }
