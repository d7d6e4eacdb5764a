#include "game/scenes/GamePlayHud.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/NativeAd.h"
#include "game/level/LoadingRoller.h"
#include "game/level/LevelClock.h"
#include "game/level/UIScript.h"
#include "game/menus/Sensitivity.h"
#include "game/scenes/FarmRadar.h"
#include "game/scenes/GamePlayGuides.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/SceneKit.h"
#include "game/vehicles/BtnsController.h"
#include "game/vehicles/EnableRespectiveMachine.h"

namespace {

using engine::GameObject;
using kit::Rgb;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec4 kShade{0, 0, 0, 0.55f};
const glm::vec4 kCard = Rgb(46, 34, 20, 0.96f);
const glm::vec4 kGreen = Rgb(56, 142, 60);
const glm::vec4 kBlue = Rgb(33, 110, 181);
const glm::vec4 kRed = Rgb(198, 52, 40);
const glm::vec4 kGrey = Rgb(96, 96, 96);
const glm::vec4 kGold = Rgb(250, 200, 40);
const glm::vec4 kCream = Rgb(255, 244, 214);

// A dialog: a shade over the screen that keeps clicks off the level, and a card in the middle.
GameObject* Dialog(const std::string& name, GameObject* parent, glm::vec2 size, GameObject*& card,
                   const std::string& heading) {
    GameObject* shade = kit::FullPanel(name, parent, kShade);
    card = kit::Panel("Card", shade, kCentre, size, kCard);
    kit::Label("Heading", card, heading, 40, {0.5f, 0}, {size.x - 40, 60}, {0, 50}, engine::TextAnchor::MiddleCenter,
               kGold)
        ->bold = true;
    shade->SetActive(false);
    return shade;
}

engine::Button* Action(const std::string& name, GameObject* parent, const std::string& caption, glm::vec2 at,
                       glm::vec2 size, glm::vec4 colour) {
    return kit::MakeButton(name, parent, caption, kCentre, size, at, colour, 28);
}

GameObject* Hidden(GameObject* o) {
    o->SetActive(false);
    return o;
}

void BuildObjective(UIScript& ui, GameObject* canvas) {
    GameObject* panel = kit::FullPanel("objective", canvas, glm::vec4(0, 0, 0, 0.35f));
    GameObject* card = kit::Panel("Card", panel, kCentre, {780, 380}, kCard);
    kit::Label("Heading", card, "Your job", 38, {0.5f, 0}, {700, 56}, {0, 46}, engine::TextAnchor::MiddleCenter, kGold)
        ->bold = true;
    ui.objText = kit::Label("objText", card, "", 29, kCentre, {700, 170}, {0, -30}, engine::TextAnchor::UpperLeft);
    kit::Label("ControlsHint", card,
               "W/S drive  \xC2\xB7  A/D steer  \xC2\xB7  E attach or board  \xC2\xB7  Q lower/raise  \xC2\xB7  Esc pause", 20,
               kCentre, {720, 34}, {0, 85}, engine::TextAnchor::MiddleCenter, kCream);
    auto* ok = Action("btn_okay", card, "OK  (Enter)", {0, 145}, {240, 66}, kGreen);
    ok->onClick.Add(&ui, &UIScript::BtnOk);
    ui.btn_okay = &ok->gameObject();
    Hidden(panel);
    ui.objective = panel;
}

void BuildPause(UIScript& ui, GameObject* canvas) {
    GameObject* card = nullptr;
    ui.dia_pause = Dialog("dia_pause", canvas, {520, 520}, card, "Paused");
    Action("btn_resume", card, "Resume", {0, -110}, {380, 66}, kGreen)->onClick.Add(&ui, &UIScript::Btn_Resume);
    Action("btn_restart", card, "Restart level", {0, -30}, {380, 66}, kBlue)->onClick.Add(&ui, &UIScript::Btn_Restart);
    Action("btn_settings", card, "Sound settings", {0, 50}, {380, 66}, kBlue)->onClick.Add(&ui, &UIScript::Btn_Settings);
    Action("btn_levels", card, "Choose level", {0, 130}, {380, 66}, kGrey)->onClick.Add(&ui, &UIScript::BtnLevels);
    Action("btn_mainMenu", card, "Main menu", {0, 210}, {380, 66}, kRed)->onClick.Add(&ui, &UIScript::Btn_MainMenu);
    // A native ad beside the pause card while the dialog is open; hidden until an ad arrives.
    GameObject* shade = ui.dia_pause.Get();
    GameObject* adPanel = kit::Panel("NativeAdPanel", shade, kCentre, {300, 360}, kCard, {440, 0});
    auto* native = shade->AddComponent<NativeAd>();
    native->SequenceID = 1;
    native->RegisterObject = adPanel;
    GameObject* icon = kit::Empty("adIcon", adPanel);
    kit::Rect(icon, {0.5f, 0}, {120, 120}, {0, 90});
    native->adIcon = icon->AddComponent<engine::RawImage>();
    GameObject* choices = kit::Empty("adChoices", adPanel);
    kit::Rect(choices, {1, 0}, {28, 28}, {-22, 22});
    native->adChoices = choices->AddComponent<engine::RawImage>();
    native->adHeadline = kit::Label("adHeadline", adPanel, "", 24, {0.5f, 0}, {270, 80}, {0, 200});
    native->adCallToAction = kit::Label("adCallToAction", adPanel, "", 24, {0.5f, 1}, {240, 56}, {0, -50});
    adPanel->SetActive(false);
}

void BuildSettings(UIScript& ui, GameObject* canvas) {
    GameObject* card = nullptr;
    ui.dia_settings = Dialog("dia_settings", canvas, {640, 400}, card, "Sound settings");
    auto* sensitivity = card->AddComponent<Sensitivity>();
    struct Row {
        const char* label;
        const char* bar;
        float y;
        void (Sensitivity::*dec)();
        void (Sensitivity::*inc)();
    };
    for (const Row& row : {Row{"\xF0\x9F\x94\x8A Sound", "soundB", -40, &Sensitivity::DecSound, &Sensitivity::IncSound},
                           Row{"\xF0\x9F\x8E\xB5 Music", "musicB", 60, &Sensitivity::DecMusic, &Sensitivity::IncMusic}}) {
        kit::Label(std::string(row.bar) + "Label", card, row.label, 28, kCentre, {180, 50}, {-200, row.y},
                   engine::TextAnchor::MiddleLeft);
        engine::Image* bar = kit::Bar(row.bar, card, kCentre, {220, 30}, {70, row.y}, kGreen);
        (std::string(row.bar) == "soundB" ? sensitivity->soundB : sensitivity->musicB) = bar;
        Action(std::string("btn_dec_") + row.bar, card, "-", {-80, row.y}, {56, 56}, kRed)
            ->onClick.Add(sensitivity, row.dec);
        Action(std::string("btn_inc_") + row.bar, card, "+", {220, row.y}, {56, 56}, kGreen)
            ->onClick.Add(sensitivity, row.inc);
    }
    Action("btn_settingsBack", card, "Back", {0, 150}, {240, 64}, kBlue)->onClick.Add(&ui, &UIScript::Settings_Back);
}

void BuildSuccess(UIScript& ui, GameObject* canvas) {
    GameObject* card = nullptr;
    ui.dia_success = Dialog("dia_success", canvas, {640, 460}, card, "Well done, farmer!");
    kit::Label("EarnedLabel", card, "Coins earned", 28, kCentre, {260, 50}, {-110, -100}, engine::TextAnchor::MiddleLeft);
    ui.scoreText = kit::Label("scoreText", card, "0", 34, kCentre, {200, 50}, {150, -100},
                              engine::TextAnchor::MiddleRight, kGold);
    kit::Label("TotalLabel", card, "Your coins", 28, kCentre, {260, 50}, {-110, -40}, engine::TextAnchor::MiddleLeft);
    ui.TotalEarning = kit::Label("TotalEarning", card, "0", 34, kCentre, {200, 50}, {150, -40},
                                 engine::TextAnchor::MiddleRight, kGold);
    Action("btn_next", card, "Next level", {0, 50}, {380, 66}, kGreen)->onClick.Add(&ui, &UIScript::Btn_Next);
    Action("btn_successRestart", card, "Play again", {-120, 135}, {230, 60}, kBlue)
        ->onClick.Add(&ui, &UIScript::Btn_Restart);
    Action("btn_successMenu", card, "Main menu", {120, 135}, {230, 60}, kGrey)->onClick.Add(&ui, &UIScript::Btn_MainMenu);
    GameObject* coins = Hidden(GameObject::Create("coinSound", card));
    auto* sound = coins->AddComponent<engine::AudioSource>();
    sound->clip = engine::AudioClip::Load("coin");
    sound->playOnAwake = true;  // the success dialog activates it
    ui.coinSound = coins;
}

void BuildFailed(UIScript& ui, GameObject* canvas) {
    GameObject* card = nullptr;
    ui.dia_failed = Dialog("dia_failed", canvas, {640, 460}, card, "Out of time!");
    kit::Label("Message", card, "The day is over before the work was done. Try again?", 27, kCentre, {560, 80}, {0, -95});
    Action("btn_failRestart", card, "Try again", {0, -10}, {380, 66}, kGreen)->onClick.Add(&ui, &UIScript::Btn_Restart);
    Action("btn_failLevels", card, "Choose level", {-120, 75}, {230, 60}, kBlue)->onClick.Add(&ui, &UIScript::BtnLevels);
    Action("btn_failGarage", card, "Garage", {120, 75}, {230, 60}, kBlue)->onClick.Add(&ui, &UIScript::VehicleSelection);
    Action("btn_failMenu", card, "Main menu", {0, 150}, {380, 60}, kGrey)->onClick.Add(&ui, &UIScript::Btn_MainMenu);
}

void BuildNote(UIScript& ui, GameObject* canvas) {
    GameObject* card = nullptr;
    ui.dia_note = Dialog("dia_note", canvas, {600, 300}, card, "Note");
    kit::Label("noteText", card, "", 27, kCentre, {540, 100}, {0, -10});
    Action("btn_noteOk", card, "OK", {0, 95}, {200, 62}, kGreen)->onClick.Add(&ui, &UIScript::Note_OK);
}

void BuildRating(UIScript& ui, GameObject* canvas) {
    GameObject* card = nullptr;
    ui.rateUsPopup = Dialog("rateUsPopup", canvas, {640, 420}, card, "Enjoying the farm?");
    GameObject* group = GameObject::Create("rateGroup", card);
    kit::Rect(group, kCentre, {600, 110}, {0, -40});
    GameObject* shown = GameObject::Create("starsShown", card);
    kit::Rect(shown, kCentre, {600, 110}, {0, -40});
    for (int i = 0; i < 5; ++i) {
        const float x = -220.0f + 110.0f * static_cast<float>(i);
        auto* star = kit::MakeButton("Star" + std::to_string(i + 1), group, "\xE2\x98\x86", kCentre, {96, 96}, {x, 0},
                                     Rgb(80, 60, 30), 60);
        star->onClick.Add(&ui, &UIScript::Stars, i + 1);
        engine::Text* full = kit::Label("star" + std::to_string(i + 1), shown, "\xE2\x98\x85", 66, kCentre, {96, 96},
                                        {x, 0}, engine::TextAnchor::MiddleCenter, kGold);
        ui.stars.emplace_back(Hidden(&full->gameObject()));
    }
    static const char* const kFaces[5] = {"\xF0\x9F\x98\x9E", "\xF0\x9F\x98\x95", "\xF0\x9F\x98\x90",
                                          "\xF0\x9F\x99\x82", "\xF0\x9F\x98\x84"};
    for (int i = 0; i < 5; ++i) {
        engine::Text* face = kit::Label("emoji" + std::to_string(i + 1), card, kFaces[i], 64, kCentre, {100, 90}, {0, 50});
        ui.emojis.emplace_back(Hidden(&face->gameObject()));
    }
    ui.rateUsResponse = kit::Label("rateUsResponse", card, "Tap a star to rate us", 27, kCentre, {560, 44}, {0, 110});
    Action("btn_noThanks", card, "No thanks", {0, 165}, {240, 56}, kGrey)->onClick.Add(&ui, &UIScript::NoThanks);
    ui.rateGroup = group;
}

// A guide card at the left of the screen, leaving the road ahead in view: children 0 to 3
// are the step pictures, then the text line and the OK button.
GameObject* Guide(UIScript& ui, GameObject* canvas, int guide) {
    const std::string name = guide == 1 ? "Guide1Panel" : "Guide2Panel";
    GameObject* panel = kit::Panel(name, canvas, {0, 0.5f}, {560, 440}, kCard, {300, 20});
    for (int step = 0; step < 4; ++step) Hidden(GuidePicture(panel, guide, step));
    engine::Text* text = kit::Label(guide == 1 ? "guide1Text" : "guide2Text", panel, "", 26, {0.5f, 1}, {520, 90},
                                    {0, -125}, engine::TextAnchor::MiddleCenter, kCream);
    auto* ok = kit::MakeButton(guide == 1 ? "btn_guide1Ok" : "btn_guide2Ok", panel, "Got it  (Enter)", {0.5f, 1},
                               {260, 60}, {0, -45}, kGreen, 26);
    if (guide == 1) {
        ok->onClick.Add(&ui, &UIScript::Guide1_OK);
        ui.guide1Text = text;
    } else {
        ok->onClick.Add(&ui, &UIScript::Guide2_OK);
        ui.guide2Text = text;
    }
    return Hidden(panel);
}

// A labelled progress bar on a panel of its own; the bar's parent is the panel.
engine::Image* ProgressPanel(const std::string& panelName, const std::string& barName, const std::string& caption,
                             GameObject* canvas, glm::vec4 fill) {
    GameObject* panel = kit::Panel(panelName, canvas, {0.5f, 0}, {460, 74}, glm::vec4(0, 0, 0, 0.6f), {0, 120});
    kit::Label("Caption", panel, caption, 22, {0.5f, 0}, {440, 28}, {0, 16});
    kit::Panel("Track", panel, {0.5f, 0}, {430, 26}, glm::vec4(1, 1, 1, 0.18f), {0, 48});
    GameObject* bar = GameObject::Create(barName, panel);
    kit::Rect(bar, {0.5f, 0}, {430, 26}, {0, 48});
    auto* image = bar->AddComponent<engine::Image>();
    image->type = engine::Image::Type::Filled;
    image->colour = fill;
    image->SetFillAmount(0);
    Hidden(panel);
    return image;
}

void BuildDriving(GamePlayParts& parts, GameObject* canvas) {
    GameObject* drive = GameObject::Create("drive_canvas", canvas);
    drive->AddComponent<engine::RectTransform>()->Stretch();
    // The pedals hold like fingers; W and S (or the shoulder buttons) hold them too, so the
    // rig's animals walk with the keyboard as well.
    parts.race = kit::MakeButton("race", drive, "\xE2\x96\xB2\nGO\n(W)", {1, 1}, {130, 170}, {-95, -110}, kGreen, 26);
    parts.race->holdKey = SDLK_w;
    parts.race->holdPadButton = engine::PadButton::RightShoulder;
    parts.brakes = kit::MakeButton("brakes", drive, "\xE2\x96\xBC\nBRAKE\n(S)", {1, 1}, {130, 130}, {-245, -90}, kRed, 24);
    parts.brakes->holdKey = SDLK_s;
    parts.brakes->holdPadButton = engine::PadButton::LeftShoulder;
    kit::Label("SteerHint", drive, "A / D  steer   \xC2\xB7   Space  brake", 22, {0, 1}, {420, 40}, {225, -30},
               engine::TextAnchor::MiddleLeft, kCream);
    parts.driveCanvas = drive;
}

void BuildMachineControls(GamePlayParts& parts, GameObject* canvas) {
    auto* attach = kit::MakeButton("btnAttach", canvas, "Attach  (E)", {1, 0.5f}, {240, 76}, {-140, 40}, kBlue, 28);
    auto* detach = kit::MakeButton("btnDetach", canvas, "Detach", {1, 0.5f}, {240, 76}, {-140, 40}, kGrey, 28);
    parts.btnAttach = Hidden(&attach->gameObject());
    parts.btnDetach = Hidden(&detach->gameObject());

    GameObject* panel = GameObject::Create("BtnsPanel", canvas);
    kit::Rect(panel, {1, 0.5f}, {240, 80}, {-140, -60});
    auto* controller = panel->AddComponent<BtnsController>();
    auto* down = kit::MakeButton("btnDown", panel, "Lower  (Q)", kCentre, {240, 76}, {0, 0}, Rgb(120, 84, 40), 28);
    auto* up = kit::MakeButton("btnUp", panel, "Raise  (Q)", kCentre, {240, 76}, {0, 0}, Rgb(120, 84, 40), 28);
    // Lowering puts the blade to work: the chaff flies only while it is down.
    down->onClick.Add(controller, &BtnsController::MachineUpDown);
    up->onClick.Add(controller, &BtnsController::MachineUpDown);
    controller->btnDown = &down->gameObject();
    controller->btnUp = Hidden(&up->gameObject());
    parts.btns = controller;
    parts.btnsPanel = Hidden(panel);
}

void BuildOnFoot(GamePlayParts& parts, GameObject* canvas) {
    GameObject* onFoot = GameObject::Create("cf2", canvas);
    onFoot->AddComponent<engine::RectTransform>()->Stretch();
    kit::Label("WalkHint", onFoot, "W A S D  walk   \xC2\xB7   Q / E  turn the camera", 24, {0, 1}, {560, 44}, {300, -34},
               engine::TextAnchor::MiddleLeft, kCream);
    onFoot->transform().SetLocalScale(glm::vec3(0));  // shown by scale while the farmer walks
    parts.onFootControls = onFoot;
    auto* board = kit::MakeButton("doorBtn", canvas, "Board the cart  (E)", {0.5f, 1}, {340, 80}, {220, -150}, kBlue, 28);
    parts.doorBtn = Hidden(&board->gameObject());
}

// The compass in the top left corner: the player's heading is up, the dot is the target.
void BuildRadar(GamePlayParts& parts, GameObject* canvas) {
    GameObject* ring = kit::Panel("Radar", canvas, {0, 0}, {124, 124}, glm::vec4(0, 0, 0, 0.45f), {78, 78});
    kit::Label("Heading", ring, "\xE2\x96\xB2", 26, kCentre, {40, 40}, {0, 0}, engine::TextAnchor::MiddleCenter, kCream);
    GameObject* dot = kit::Panel("RadarDot", ring, kCentre, {20, 20}, kGold);
    auto* radar = ring->AddComponent<FarmRadar>();
    radar->dot = dot->GetComponent<engine::RectTransform>();
    radar->distance = kit::Label("RadarDistance", ring, "", 22, {0.5f, 1}, {124, 30}, {0, 20},
                                 engine::TextAnchor::MiddleCenter, kCream);
    parts.radar = radar;
}

void BuildLoading(UIScript& ui, GameObject* canvas) {
    GameObject* screen = kit::FullPanel("loadingScreenBG", canvas, Rgb(58, 96, 44));
    kit::Label("Title", screen, "Tillwick", 84, kCentre, {800, 110}, {0, -200}, engine::TextAnchor::MiddleCenter, kGold)
        ->bold = true;
    kit::Label("Hint", screen, "Saddling the oxen\xE2\x80\xA6", 30, kCentre, {800, 50}, {0, 160});
    auto* roller = screen->AddComponent<LoadingRoller>();
    roller->loadingTime = 3;
    // Drawn at whole multiples of the pixel drawings: the bull is 24 by 12, the farmer 12 by 14.
    auto picture = [&](const char* name, float x, glm::vec2 size, engine::Sprite look) {
        GameObject* o = GameObject::Create(name, screen);
        kit::Rect(o, kCentre, size, {x, -20});
        auto* image = o->AddComponent<engine::Image>();
        image->sprite = std::move(look);
        return image;
    };
    roller->bull1 = LoadingSprite("bull", 1);
    roller->bull2 = LoadingSprite("bull", 2);
    roller->f1 = LoadingSprite("farmer", 1);
    roller->f2 = LoadingSprite("farmer", 2);
    roller->bull = picture("bull", -120, {192, 96}, roller->bull1);
    roller->farmer = picture("farmer", 120, {96, 112}, roller->f1);
    roller->pBar = kit::Bar("rollerBar", screen, kCentre, {600, 22}, {0, 100}, kGold);
    // The slider runs along under the bar as a little cart.
    GameObject* track = GameObject::Create("sliderBar", screen);
    kit::Rect(track, kCentre, {600, 20}, {0, 130});
    auto* slider = track->AddComponent<engine::Slider>();
    slider->SetInteractable(false);
    GameObject* handle = GameObject::Create("Handle", track);
    kit::Rect(handle, {0, 0.5f}, {28, 28});
    handle->AddComponent<engine::Image>()->colour = kCream;
    slider->handleRect = handle->GetComponent<engine::RectTransform>();
    roller->sliderBar = slider;
    ui.loadingBar = kit::Bar("loadingBar", screen, kCentre, {600, 12}, {0, 200}, Rgb(255, 255, 255, 0.8f));
    ui.loadingScreenBG = screen;  // up while the scene comes in; the controller hides it at start
}

}  // namespace

void BuildGamePlayHud(GamePlayParts& parts) {
    UIScript& ui = *parts.ui;
    engine::Canvas* canvas = kit::MakeCanvas("Canvas", 10);
    GameObject* root = &canvas->gameObject();
    parts.canvas = root;

    // Play-time HUD first, dialogs over it, the loading screen over everything.
    parts.pBar = ProgressPanel("ProgressPanel", "pBar", "Field worked", root, kGreen);
    parts.sBar = ProgressPanel("SeedingPanel", "sBar", "Seed sown", root, kGold);
    auto* clock = kit::Label("countdownText", root, "", 34, {0.5f, 0}, {200, 56}, {0, 40},
                             engine::TextAnchor::MiddleCenter, kCream);
    clock->bold = true;
    parts.clock->countdownText = clock;
    auto* pause = kit::MakeButton("btn_pause", root, "II", {1, 0}, {84, 84}, {-62, 62}, Rgb(0, 0, 0, 0.55f), 36);
    pause->onClick.Add(&ui, &UIScript::Btn_Paused);
    ui.btn_pause = &pause->gameObject();
    BuildDriving(parts, root);
    BuildMachineControls(parts, root);
    BuildOnFoot(parts, root);
    BuildRadar(parts, root);

    ui.Guide1Panel = Guide(ui, root, 1);
    ui.Guide2Panel = Guide(ui, root, 2);
    BuildObjective(ui, root);
    BuildPause(ui, root);
    BuildSettings(ui, root);
    BuildSuccess(ui, root);
    BuildFailed(ui, root);
    BuildNote(ui, root);
    BuildRating(ui, root);
    BuildLoading(ui, root);
}
