#include "game/scenes/SplashScene.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorPose.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ConsentStarter.h"
#include "game/ads/OrvaneAds.h"
#include "game/ads/OrvaneAdsMediation.h"
#include "game/level/GameLinks.h"
#include "game/menus/MenuUi.h"
#include "game/menus/Splash.h"

namespace {

using namespace MenuUi;
constexpr const char* kDialogPart = "Dialog";

// Scales the prompt's dialogue from one size to another over the clip, easing out.
std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, float from, float to, float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = seconds;
    clip->loop = false;
    clip->sample = [from, to](engine::AnimatorPose& pose, float t) {
        const float eased = 1 - (1 - t) * (1 - t);
        const float s = from + (to - from) * eased;
        pose.Scale(kDialogPart, glm::vec3(s, s, 1));
    };
    return clip;
}

// Hidden until "enablePanel", shown until "disablePanel", then hidden for good.
std::shared_ptr<const engine::AnimatorController> PromptController() {
    auto c = std::make_shared<engine::AnimatorController>("PrivacyPrompt");
    c->AddParameter("enablePanel").AddParameter("disablePanel");
    c->AddState("Hidden", ScaleClip("PromptHidden", 0, 0, 0.1f));
    c->AddState("Showing", ScaleClip("PromptShow", 0, 1, 0.35f));
    c->AddState("Closing", ScaleClip("PromptHide", 1, 0, 0.25f));
    c->AddTransition("Hidden", "Showing", {{"enablePanel", true}});
    c->AddTransition("Showing", "Closing", {{"disablePanel", true}});
    c->AddTransition("Hidden", "Closing", {{"disablePanel", true}});
    return c;
}

engine::GameObject* BuildPrompt(engine::Scene& scene, engine::GameObject* canvas, Splash& splash,
                                ConsentStarter& consent) {
    engine::GameObject* prompt = Fill(scene, "privacyPanel", canvas);
    engine::GameObject* dialog = &Panel(scene, kDialogPart, prompt, {0, 75}, {780, 400}, Colours::kDialog)->gameObject();
    Label(scene, "Heading", dialog, {0, -145}, {700, 60}, "Your privacy", 38, Colours::kYellow)->bold = true;
    Label(scene, "Message", dialog, {0, -40}, {700, 170},
          "Tillwick keeps your progress on this device and shows ads from our partners. "
          "Choose whether they may be personalised, then go on. You can change this in Settings.",
          24, Colours::kText);
    Action(scene, "btn_readPolicy", dialog, {0, 55}, {280, 50}, "Privacy policy", Colours::kBlue)
        ->onClick.Add([] { GameLinks::Open("privacyPolicy"); });
    auto* personal = Action(scene, "btn_close", dialog, {-185, 140}, {330, 70}, "Accept", Colours::kGreen);
    personal->onClick.Add(&consent, &ConsentStarter::AcceptPersonalised);
    personal->onClick.Add(&splash, &Splash::Close);
    auto* limited =
        Action(scene, "btn_closeLimited", dialog, {185, 140}, {330, 70}, "No personal ads", Colours::kGrey);
    limited->onClick.Add(&consent, &ConsentStarter::AcceptNonPersonalised);
    limited->onClick.Add(&splash, &Splash::Close);
    prompt->AddComponent<engine::Animator>()->SetController(PromptController());
    return prompt;
}

engine::GameObject* BuildLoadingAnim(engine::Scene& scene, engine::GameObject* canvas) {
    engine::GameObject* anim = Box(scene, "loadingAnim", canvas, {0, 250}, {420, 90});
    Label(scene, "Loading", anim, {0, -20}, {420, 40}, "Loading\xE2\x80\xA6", 28, Colours::kText);
    Panel(scene, "Track", anim, {0, 25}, {360, 14}, glm::vec4(0, 0, 0, 0.5f));
    // A bead sliding along the track while the menu is on its way.
    Panel(scene, "Bead", anim, {0, 25}, {60, 14}, Colours::kYellow);
    auto controller = std::make_shared<engine::AnimatorController>("LoadingBead");
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "BeadSlide";
    clip->length = 1.2f;
    clip->sample = [](engine::AnimatorPose& pose, float t) {
        const float x = t < 0.5f ? t * 2 : 2 - t * 2;
        pose.Move("Bead", glm::vec3(-150 + 300 * x, 0, 0));
    };
    controller->AddState("Slide", clip);
    anim->AddComponent<engine::Animator>()->SetController(controller);
    anim->SetActive(false);
    return anim;
}

}  // namespace

void BuildSplashScene(engine::Scene& scene) {
    engine::GameObject* click = scene.CreateObject("ClickSound");
    auto* clickSource = click->AddComponent<engine::AudioSource>();
    clickSource->clip = engine::AudioClip::Load("click");
    clickSource->playOnAwake = false;

    engine::GameObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    Backdrop(scene, "Background", canvasObject, {0.36f, 0.56f, 0.30f, 1});
    auto* title = Label(scene, "Title", canvasObject, {0, -200}, {900, 140}, "Tillwick", 110, Colours::kText);
    title->bold = true;
    Label(scene, "Tagline", canvasObject, {0, -110}, {900, 50}, "\xF0\x9F\x8C\xBE Farm life, one field at a time",
          30, Colours::kYellow);

    // The mediation lives here: a process loads the splash once, and the facade keeps its object
    // across every later load. Its starter waits, inactive, for the player's consent choice.
    engine::GameObject* facade = scene.CreateObject("OrvaneAdsMediation");
    facade->AddComponent<OrvaneAdsMediation>();
    engine::GameObject* starter = scene.CreateObject("OrvaneAds", facade);
    starter->AddComponent<OrvaneAds>();
    starter->SetActive(false);
    auto* consent = scene.CreateObject("AdConsent")->AddComponent<ConsentStarter>();
    consent->starter = starter;

    engine::GameObject* controller = scene.CreateObject("Splash");
    auto* splash = controller->AddComponent<Splash>();
    // The menu builds in a few milliseconds; a second is enough to read the title.
    splash->time = 1.0f;
    splash->privacyPanel = BuildPrompt(scene, canvasObject, *splash, *consent);
    splash->loadingAnim = BuildLoadingAnim(scene, canvasObject);
}

void RegisterSplashScene() { engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder(BuildSplashScene)); }
