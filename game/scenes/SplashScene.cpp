/*
 * Builds the splash screen: title and tagline, the privacy prompt, the loading animation and the
 * start error, each wired to the Splash component that drives them. The prompt's buttons pass the
 * player's choice to ConsentStarter and then close the prompt through Splash. The ad starter is
 * built inactive and handed to ConsentStarter, so it waits for that choice. Splash and
 * ConsentStarter have to exist before the prompt is built, because its buttons are bound to both.
 * Both animations are made in code and find the parts they move by object name.
 */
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
#include "game/menus/Splash.h"
#include "game/menus/SplashErrorPanel.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TurnPhoneOverlay.h"

namespace {

// Used both as the name of the prompt's card and as the part the scale clips address; sharing the
// constant keeps the two from drifting apart.
constexpr const char* kDialogPart = "Dialog";

// Scales the prompt's dialogue from one size to another over the clip, easing out.
std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, float from, float to, float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = name;
    clip->length = seconds;
    clip->loop = false;
    clip->sample = [from, to](engine::AnimatorPose& pose, float t) {
        // t is taken as the fraction of the clip played, 0 to 1. Halfway through, eased is 1 - 0.5
        // * 0.5 = 0.75, so a clip from 0 to 1 already stands at three quarters of full size.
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
    // Scaling from 0 to 0 holds the card at no size, which is how the prompt starts out unseen
    // although its object is active.
    c->AddState("Hidden", ScaleClip("PromptHidden", 0, 0, 0.1f));
    c->AddState("Showing", ScaleClip("PromptShow", 0, 1, 0.35f));
    // No transition leaves this state and its clip does not loop, so the card ends at scale 0 and
    // the prompt cannot open again.
    c->AddState("Closing", ScaleClip("PromptHide", 1, 0, 0.25f));
    c->AddTransition("Hidden", "Showing", {{"enablePanel", true}});
    c->AddTransition("Showing", "Closing", {{"disablePanel", true}});
    c->AddTransition("Hidden", "Closing", {{"disablePanel", true}});
    return c;
}

// The Animator sits on the returned root while the clips scale the card below it. The root is left
// active, unlike the loading animation: the controller's first state hides the card, so showing
// and closing go through the two parameters instead of SetActive.
engine::GameObject* BuildPrompt(engine::GameObject* safe, Splash& splash, ConsentStarter& consent) {
    constexpr glm::vec2 kCentre{0.5f, 0.5f};
    engine::GameObject* prompt = kit::Fill("privacyPanel", safe);
    engine::GameObject* dialog = kit::Panel(kDialogPart, prompt, kCentre, {780, 440}, palette::kCard, {0, 70});
    kit::Label("Heading", dialog, "Your privacy", 38, {0.5f, 0}, {700, 56}, {0, 40}, engine::TextAnchor::MiddleCenter,
               palette::kGold)
        ->bold = true;
    kit::Label("Message", dialog,
               "Tillwick keeps your progress on this device and shows ads from our partners. "
               "Choose whether they may be personalised, then go on. You can change this in Settings.",
               24, kCentre, {700, 130}, {0, -70});
    kit::MakeButton("btn_readPolicy", dialog, "Privacy policy", kCentre, {300, kit::kMinTouch}, {0, 45}, palette::kBlue)
        ->onClick.Add([] { GameLinks::Open("privacyPolicy"); });
    // The two answers are equally wide and placed evenly about the card's centre: 340 wide at -180
    // and 180, they span -350 to -10 and 10 to 350, which leaves 20 between them and 40 to each
    // edge of the 780 wide card.
    auto* personal = kit::MakeButton("btn_close", dialog, "Accept", kCentre, {340, kit::kMinTouch}, {-180, 158},
                                     palette::kGreen);
    // Both answers end in Splash::Close and differ in the consent call added ahead of it. A
    // further answer needs the same pair, or the prompt stays open or the choice is not passed on.
    personal->onClick.Add(&consent, &ConsentStarter::AcceptPersonalised);
    personal->onClick.Add(&splash, &Splash::Close);
    auto* limited = kit::MakeButton("btn_closeLimited", dialog, "No personal ads", kCentre, {340, kit::kMinTouch},
                                    {180, 158}, palette::kGrey);
    limited->onClick.Add(&consent, &ConsentStarter::AcceptNonPersonalised);
    limited->onClick.Add(&splash, &Splash::Close);
    prompt->AddComponent<engine::Animator>()->SetController(PromptController());
    return prompt;
}

engine::GameObject* BuildLoadingAnim(engine::GameObject* safe) {
    engine::GameObject* anim = kit::Box("loadingAnim", safe, {0.5f, 1}, {420, 90}, {0, -80});
    kit::Label("Loading", anim, "Loading\xE2\x80\xA6", 28, {0.5f, 0.5f}, {420, 40}, {0, -20});
    kit::Panel("Track", anim, {0.5f, 0.5f}, {360, 14}, palette::kShade, {0, 25});
    // A bead sliding along the track while the menu is on its way.
    kit::Panel("Bead", anim, {0.5f, 0.5f}, {60, 14}, palette::kGold, {0, 25});
    auto controller = std::make_shared<engine::AnimatorController>("LoadingBead");
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "BeadSlide";
    clip->length = 1.2f;
    clip->sample = [](engine::AnimatorPose& pose, float t) {
        // A triangle wave, so the bead goes out and back without a jump: x is 0 at the start, 1 at
        // t = 0.5 and 0 again at the end. The offset runs from -150 to 150, which keeps the 60
        // wide bead's ends within the 360 wide track (-180 to 180).
        const float x = t < 0.5f ? t * 2 : 2 - t * 2;
        pose.Move("Bead", glm::vec3(-150 + 300 * x, 0, 0));
    };
    controller->AddState("Slide", clip);
    anim->AddComponent<engine::Animator>()->SetController(controller);
    anim->SetActive(false);
    return anim;
}

// Hidden over everything: what the splash shows when the menu's content is broken.
SplashErrorPanel* BuildStartError(engine::GameObject* canvas) {
    // Dialog fills this in with the card; the shade it returns is already inactive and carries the
    // panel component, so activating that one object shows the whole message.
    engine::GameObject* card = nullptr;
    engine::GameObject* shade = kit::Dialog("startError", canvas, {960, 460}, "Something is wrong", card);
    auto* panel = shade->AddComponent<SplashErrorPanel>();
    // The text starts empty; the panel keeps the label so that a message can be set once there is
    // something to report.
    panel->message = kit::Label("startErrorText", card, "", 26, {0.5f, 0.5f}, {900, 260}, {0, -10});
    kit::MakeButton("btn_quit", card, "Quit", {0.5f, 1}, {260, kit::kMinTouch}, {0, -70}, palette::kGrey)
        ->onClick.Add(panel, &SplashErrorPanel::Quit);
    return panel;
}

}  // namespace

void BuildSplashScene(engine::Scene& scene) {
    engine::GameObject* click = scene.CreateObject("ClickSound");
    auto* clickSource = click->AddComponent<engine::AudioSource>();
    clickSource->clip = engine::AudioClip::Load("click");
    clickSource->playOnAwake = false;

    engine::GameObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>()->neededRoom = kit::kLayoutRoom;
    kit::FullPanel("Background", canvasObject, palette::kMeadow);
    // The background hangs on the canvas itself to cover the whole screen, while the title, the
    // prompt and the loading animation go under this root to stay in the usable area.
    engine::GameObject* safe = kit::SafeRoot("Safe", canvasObject);
    kit::Label("Title", safe, "Tillwick", 110, {0.5f, 0}, {900, 130}, {0, 85})->bold = true;
    kit::Label("Tagline", safe, "\xF0\x9F\x8C\xBE Farm life, one field at a time", 30, {0.5f, 0}, {900, 50}, {0, 170},
               engine::TextAnchor::MiddleCenter, palette::kGold);

    // The mediation lives here: a process loads the splash once, and the facade keeps its object
    // across every later load. Its starter waits, inactive, for the player's consent choice.
    engine::GameObject* facade = scene.CreateObject("OrvaneAdsMediation");
    facade->AddComponent<OrvaneAdsMediation>();
    // Made a child of the facade so that it is kept along with it when another scene loads.
    engine::GameObject* starter = scene.CreateObject("OrvaneAds", facade);
    starter->AddComponent<OrvaneAds>();
    starter->SetActive(false);
    auto* consent = scene.CreateObject("AdConsent")->AddComponent<ConsentStarter>();
    consent->starter = starter;

    engine::GameObject* controller = scene.CreateObject("Splash");
    auto* splash = controller->AddComponent<Splash>();
    // The menu builds in a few milliseconds; a second is enough to read the title.
    splash->time = 1.0f;
    splash->privacyPanel = BuildPrompt(safe, *splash, *consent);
    splash->loadingAnim = BuildLoadingAnim(safe);
    // Given the canvas instead of the safe root, so its shade covers the screen right to the
    // edges.
    splash->startError = BuildStartError(canvasObject);
    BuildTurnPhoneNotice();
}

void RegisterSplashScene() { engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder(BuildSplashScene)); }
