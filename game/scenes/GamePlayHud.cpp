/*
 * Builds the level screen's user interface in code and hands the controllers pointers to the
 * objects they drive. The Build functions each create one part under the canvas or the HUD's safe
 * root, bind its buttons to methods, and store what must be reached later in UIScript or
 * GamePlayParts. Smaller helpers make the repeated pieces: stacked buttons, sound rows, guide
 * cards and progress panels. Components such as WorkTally, FarmRadar and LoadingRoller are added
 * and wired here, but their own code does the updating. Creation order also decides what covers
 * what, so the calls in BuildGamePlayHud cannot be shuffled freely.
 */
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
#include "game/compass/FarmRadar.h"
#include "game/field/WorkTally.h"
#include "game/level/LevelClock.h"
#include "game/level/LoadErrorPanel.h"
#include "game/level/LoadingRoller.h"
#include "game/level/UIScript.h"
#include "game/menus/Sensitivity.h"
#include "game/scenes/GamePlayControls.h"
#include "game/scenes/GamePlayGuides.h"
#include "game/scenes/GamePlayParts.h"
#include "game/scenes/LoadErrorDialog.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TurnPhoneOverlay.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"
#include "game/vehicles/BtnsController.h"
#include "game/vehicles/EnableRespectiveMachine.h"

namespace {

using engine::GameObject;
using kit::Hidden;
using kit::kMinTouch;

using kit::kBottom;
using kit::kCentre;
using kit::kTop;

// Takes the position before the size, while kit::MakeButton takes the size first. Both are vec2,
// so a swapped pair still compiles and shows up only as a misplaced button. The anchor is the
// parent's centre, so a negative y lies above the middle and a positive y below it.
engine::Button* Action(const std::string& name, GameObject* parent, const std::string& caption, glm::vec2 at,
                       glm::vec2 size, glm::vec4 colour) {
    return kit::MakeButton(name, parent, caption, kCentre, size, at, colour, 28);
}

// The current level is read once, while the panel is built, so General::CurrentLevel must be set
// before the HUD is made. objText stays empty here and is bound to UIScript, as are the button and
// the panel.
void BuildObjective(UIScript& ui, GameObject* canvas) {
    GameObject* panel = kit::FullPanel("objective", canvas, palette::kLightShade);
    GameObject* safe = kit::SafeRoot("Safe", panel);
    GameObject* card = kit::Panel("Card", safe, kCentre, {780, 420}, palette::kCard);
    kit::Label("Heading", card, "Your job", 38, kTop, {700, 56}, {0, 45}, engine::TextAnchor::MiddleCenter,
               palette::kGold)
        ->bold = true;
    ui.objText = kit::Label("objText", card, "", 29, kCentre, {700, 160}, {0, -40}, engine::TextAnchor::UpperLeft);
    // Only the controls this level's job uses.
    const int level = General::CurrentLevel;
    // JobOf is asked only about a valid level. For any other number -1 is passed on, which is
    // outside the jobs 0 to 4 and so gives the driving controls alone.
    kit::Label("ControlsHint", card,
               JobControlsHint(LevelNumbering::IsValidLevel(level) ? LevelNumbering::JobOf(level) : -1), 20, kCentre,
               {720, 52}, {0, 75});
    auto* ok = Action("btn_okay", card, "OK  {(confirm)}", {0, 150}, {240, kMinTouch}, palette::kGreen);
    ok->onClick.Add(&ui, &UIScript::BtnOk);
    ui.btn_okay = &ok->gameObject();
    Hidden(panel);
    ui.objective = panel;
}

// Buttons of a dialog stacked down its card, from y, one finger's height each.
float Row(int i, float first) { return first + static_cast<float>(i) * (kMinTouch + 14); }

void BuildPause(UIScript& ui, GameObject* canvas) {
    GameObject* card = nullptr;
    // kit::Dialog returns the whole dialog, which UIScript keeps, and hands back through card the
    // inner panel that the contents are placed on. The other dialogs here are built the same way.
    ui.dia_pause = kit::Dialog("dia_pause", canvas, {520, 610}, "Paused", card);
    const glm::vec2 size{380, kMinTouch};
    // Row turns an index into a y: button 0 sits at -171 and each next one kMinTouch + 14 lower,
    // which leaves 14 units between neighbours. A further button would also need room on the
    // 610-high card.
    Action("btn_resume", card, "Resume", {0, Row(0, -171)}, size, palette::kGreen)
        ->onClick.Add(&ui, &UIScript::Btn_Resume);
    Action("btn_restart", card, "Restart level", {0, Row(1, -171)}, size, palette::kBlue)
        ->onClick.Add(&ui, &UIScript::Btn_Restart);
    Action("btn_settings", card, "Sound settings", {0, Row(2, -171)}, size, palette::kBlue)
        ->onClick.Add(&ui, &UIScript::Btn_Settings);
    Action("btn_levels", card, "Choose level", {0, Row(3, -171)}, size, palette::kGrey)
        ->onClick.Add(&ui, &UIScript::BtnLevels);
    Action("btn_mainMenu", card, "Main menu", {0, Row(4, -171)}, size, palette::kRed)
        ->onClick.Add(&ui, &UIScript::Btn_MainMenu);
    // A native ad beside the pause card while the dialog is open; hidden until an ad arrives.
    GameObject* shade = ui.dia_pause.Get();
    // The ad panel is a sibling of the card, not a child, so it stands beside it. The card is 520
    // wide and ends 260 right of centre; the ad is 300 wide, centred at 430, and begins at 280,
    // leaving a gap of 20.
    GameObject* adPanel = kit::Panel("NativeAdPanel", card->transform().Parent(), kCentre, {300, 360}, palette::kCard,
                                     {430, 0});
    // The component sits on the dialog rather than on adPanel, because adPanel starts inactive and
    // a component on it would be inactive too.
    auto* native = shade->AddComponent<NativeAd>();
    native->SequenceID = 1;
    native->RegisterObject = adPanel;
    GameObject* icon = kit::Empty("adIcon", adPanel);
    kit::Rect(icon, kTop, {120, 120}, {0, 90});
    native->adIcon = icon->AddComponent<engine::RawImage>();
    GameObject* choices = kit::Empty("adChoices", adPanel);
    kit::Rect(choices, {1, 0}, {28, 28}, {-22, 22});
    native->adChoices = choices->AddComponent<engine::RawImage>();
    native->adHeadline = kit::Label("adHeadline", adPanel, "", 24, kTop, {270, 80}, {0, 200});
    native->adCallToAction = kit::Label("adCallToAction", adPanel, "", 24, kBottom, {240, 56}, {0, -50});
    adPanel->SetActive(false);
}

// The sound and music rows: a caption, a minus, the level and a plus.
template <class Owner>
void LevelRows(Owner* owner, GameObject* card, float firstY, void (Owner::*decSound)(), void (Owner::*incSound)(),
               void (Owner::*decMusic)(), void (Owner::*incMusic)(), engine::Ref<engine::Image>& soundB,
               engine::Ref<engine::Image>& musicB) {
    // The bar name also builds the other object names of the row: "soundB" gives "soundBLabel",
    // "btn_dec_soundB" and "btn_inc_soundB". The image member points at the caller's Ref, so the
    // loop can store each new bar straight into the owner's field.
    struct RowSpec {
        const char* label;
        const char* bar;
        void (Owner::*dec)();
        void (Owner::*inc)();
        engine::Ref<engine::Image>* image;
    };
    const RowSpec rows[] = {{"\xF0\x9F\x94\x8A Sound", "soundB", decSound, incSound, &soundB},
                            {"\xF0\x9F\x8E\xB5 Music", "musicB", decMusic, incMusic, &musicB}};
    float y = firstY;
    for (const RowSpec& row : rows) {
        kit::Label(std::string(row.bar) + "Label", card, row.label, 28, kCentre, {180, 60}, {-230, y},
                   engine::TextAnchor::MiddleLeft);
        *row.image = kit::Bar(row.bar, card, kCentre, {220, 30}, {75, y}, palette::kGreen);
        Action(std::string("btn_dec_") + row.bar, card, "-", {-85, y}, {kMinTouch, kMinTouch}, palette::kRed)
            ->onClick.Add(owner, row.dec);
        Action(std::string("btn_inc_") + row.bar, card, "+", {235, y}, {kMinTouch, kMinTouch}, palette::kGreen)
            ->onClick.Add(owner, row.inc);
        // The step between rows: with a firstY of -130 the sound row lands at -130 and the music
        // row at -20. Whatever the caller puts below must clear the second one.
        y += 110;
    }
}

// The volume buttons are bound to the Sensitivity component on the card and do not pass through
// UIScript, while Back does. The handedness choice at 95 is in effect a third row, 115 below the
// music row at -20.
void BuildSettings(GamePlayParts& parts, GameObject* canvas) {
    UIScript& ui = *parts.ui;
    GameObject* card = nullptr;
    ui.dia_settings = kit::Dialog("dia_settings", canvas, {660, 540}, "Settings", card);
    auto* sensitivity = card->AddComponent<Sensitivity>();
    LevelRows(sensitivity, card, -130, &Sensitivity::DecSound, &Sensitivity::IncSound, &Sensitivity::DecMusic,
              &Sensitivity::IncMusic, sensitivity->soundB, sensitivity->musicB);
    BuildHandednessChoice(parts, card, 95);
    Action("btn_settingsBack", card, "Back", {0, 200}, {240, kMinTouch}, palette::kBlue)
        ->onClick.Add(&ui, &UIScript::Settings_Back);
}

void BuildSuccess(UIScript& ui, GameObject* canvas) {
    GameObject* card = nullptr;
    ui.dia_success = kit::Dialog("dia_success", canvas, {640, 580}, "Well done, farmer!", card);
    // The star and coin texts hold only starting values; UIScript gets the pointers through which
    // they can be changed.
    ui.starsText = kit::Label("starsText", card, "", 56, kCentre, {300, 70}, {0, -160},
                              engine::TextAnchor::MiddleCenter, palette::kGold);
    ui.bestStarsText = kit::Label("bestStarsText", card, "", 22, kCentre, {150, 40}, {230, -160},
                                  engine::TextAnchor::MiddleCenter);
    kit::Label("EarnedLabel", card, "Coins earned", 28, kCentre, {260, 50}, {-110, -95},
               engine::TextAnchor::MiddleLeft);
    // Captions run from -240 to 20 and are left-aligned; figures run from 50 to 250 and are
    // right-aligned. Both sums therefore end at the same edge, and a longer number grows towards
    // its caption.
    ui.scoreText = kit::Label("scoreText", card, "0", 34, kCentre, {200, 50}, {150, -95},
                              engine::TextAnchor::MiddleRight, palette::kGold);
    kit::Label("TotalLabel", card, "Your coins", 28, kCentre, {260, 50}, {-110, -40}, engine::TextAnchor::MiddleLeft);
    ui.TotalEarning = kit::Label("TotalEarning", card, "0", 34, kCentre, {200, 50}, {150, -40},
                                 engine::TextAnchor::MiddleRight, palette::kGold);
    Action("btn_next", card, "Next level", {0, 60}, {380, kMinTouch}, palette::kGreen)
        ->onClick.Add(&ui, &UIScript::Btn_Next);
    // Two buttons 230 wide at -125 and 125 leave 20 between them and span -240 to 240. The fail
    // dialog places its middle pair by the same numbers.
    Action("btn_successRestart", card, "Play again", {-125, 170}, {230, kMinTouch}, palette::kBlue)
        ->onClick.Add(&ui, &UIScript::Btn_Restart);
    Action("btn_successMenu", card, "Main menu", {125, 170}, {230, kMinTouch}, palette::kGrey)
        ->onClick.Add(&ui, &UIScript::Btn_MainMenu);
    // The object is hidden before the source is added, so playOnAwake has no active object to
    // start on while the screen is being built.
    GameObject* coins = Hidden(GameObject::Create("coinSound", card));
    auto* sound = coins->AddComponent<engine::AudioSource>();
    sound->clip = engine::AudioClip::Load("coin");
    sound->playOnAwake = true;  // the success dialog activates it
    ui.coinSound = coins;
}

// Restart and main menu use the same UIScript methods as the pause and success dialogs, and the
// level choice the same one as the pause dialog. A change to one of those methods is felt in each
// of them.
void BuildFailed(UIScript& ui, GameObject* canvas) {
    GameObject* card = nullptr;
    ui.dia_failed = kit::Dialog("dia_failed", canvas, {640, 560}, "Out of time!", card);
    kit::Label("Message", card, "The day is over before the work was done. Try again?", 27, kCentre, {560, 80},
               {0, -170});
    Action("btn_failRestart", card, "Try again", {0, -70}, {380, kMinTouch}, palette::kGreen)
        ->onClick.Add(&ui, &UIScript::Btn_Restart);
    Action("btn_failLevels", card, "Choose level", {-125, 40}, {230, kMinTouch}, palette::kBlue)
        ->onClick.Add(&ui, &UIScript::BtnLevels);
    Action("btn_failGarage", card, "Garage", {125, 40}, {230, kMinTouch}, palette::kBlue)
        ->onClick.Add(&ui, &UIScript::VehicleSelection);
    Action("btn_failMenu", card, "Main menu", {0, 150}, {380, kMinTouch}, palette::kGrey)
        ->onClick.Add(&ui, &UIScript::Btn_MainMenu);
}

void BuildNote(UIScript& ui, GameObject* canvas) {
    GameObject* card = nullptr;
    ui.dia_note = kit::Dialog("dia_note", canvas, {600, 320}, "Note", card);
    kit::Label("noteText", card, "", 27, kCentre, {540, 110}, {0, -20});
    Action("btn_noteOk", card, "OK", {0, 100}, {200, kMinTouch}, palette::kGreen)->onClick.Add(&ui, &UIScript::Note_OK);
}

void BuildRating(UIScript& ui, GameObject* canvas) {
    GameObject* card = nullptr;
    ui.rateUsPopup = kit::Dialog("rateUsPopup", canvas, {640, 480}, "Enjoying the farm?", card);
    // A solid backdrop: the success dialog under it must not show through a second shade.
    ui.rateUsPopup->GetComponent<engine::Image>()->colour = palette::kLoading;
    // Two boxes of the same size at the same place: one holds the star buttons, the other the gold
    // stars that lie over them. UIScript gets the first as rateGroup, so switching that off leaves
    // the gold stars as they are.
    GameObject* group = kit::Box("rateGroup", card, kCentre, {600, 110}, {0, -100});
    GameObject* shown = kit::Box("starsShown", card, kCentre, {600, 110}, {0, -100});
    for (int i = 0; i < 5; ++i) {
        // Centres the five stars on the card: x runs -220, -110, 0, 110, 220. At 96 wide,
        // neighbours are 14 apart.
        const float x = -220.0f + 110.0f * static_cast<float>(i);
        auto* star = kit::MakeButton("Star" + std::to_string(i + 1), group, "\xE2\x98\x86", kCentre, {96, 96}, {x, 0},
                                     palette::kStar, 60);
        // The callback receives 1 to 5, while the stars and emojis lists count from 0: the third
        // button passes 3, and its gold star is stars[2].
        star->onClick.Add(&ui, &UIScript::Stars, i + 1);
        engine::Text* full = kit::Label("star" + std::to_string(i + 1), shown, "\xE2\x98\x85", 66, kCentre, {96, 96},
                                        {x, 0}, engine::TextAnchor::MiddleCenter, palette::kGold);
        // Entries are appended in star order and the list is not cleared first, so this must run
        // once per UIScript; a second run would leave ten entries and point the first five at the
        // earlier pop-up.
        ui.stars.emplace_back(Hidden(&full->gameObject()));
    }
    static const char* const kFaces[5] = {"\xF0\x9F\x98\x9E", "\xF0\x9F\x98\x95", "\xF0\x9F\x98\x90",
                                          "\xF0\x9F\x99\x82", "\xF0\x9F\x98\x84"};
    for (int i = 0; i < 5; ++i) {
        engine::Text* face = kit::Label("emoji" + std::to_string(i + 1), card, kFaces[i], 64, kCentre, {100, 90},
                                        {0, 10});
        // The five faces share one spot and all start hidden, so showing two at once would draw
        // them over each other. Their order must match the stars, as face i belongs to rating i +
        // 1.
        ui.emojis.emplace_back(Hidden(&face->gameObject()));
    }
    ui.rateUsResponse = kit::Label("rateUsResponse", card, "Tap a star to rate us", 27, kCentre, {560, 44}, {0, 90});
    Action("btn_noThanks", card, "No thanks", {0, 170}, {240, kMinTouch}, palette::kGrey)
        ->onClick.Add(&ui, &UIScript::NoThanks);
    ui.rateGroup = group;
}

// A guide card at the top of the screen, between the compass and the pause button, and short,
// so that the thumbs' corners stay free; its button sits beside the picture, high enough to
// stay clear of the steering and the walking stick on either side. Children 0 to 3 are the
// step pictures (guide 2 has a fifth, for the sowing hint), then the text line and the OK button.
GameObject* Guide(UIScript& ui, GameObject* safe, int guide) {
    const std::string name = guide == 1 ? "Guide1Panel" : "Guide2Panel";
    // Centred 170 below the top and 300 high, the card covers 20 to 320 of the usable area.
    GameObject* panel = kit::Panel(name, safe, kTop, {760, 300}, palette::kCard, {0, 170});
    // The pictures must be created before the text and the button, because a picture's child index
    // is its step number. In guide 1 the text becomes child 4; in guide 2 child 4 is the sowing
    // picture and the text is child 5.
    for (int step = 0; step < 4; ++step) Hidden(GuidePicture(panel, guide, step));
    if (guide == 2) ui.sowingPicture = Hidden(GuidePicture(panel, guide, kSowingStep));
    // The text is placed from the card's left edge and covers 20 to 540; the button is placed from
    // the right edge and covers 560 to 740 of the 760. Widening either one uses up the 20 between
    // them.
    engine::Text* text = kit::Label(guide == 1 ? "guide1Text" : "guide2Text", panel, "", 24, {0, 0}, {520, 70},
                                    {280, 255});
    auto* ok = kit::MakeButton(guide == 1 ? "btn_guide1Ok" : "btn_guide2Ok", panel, "Got it  {(confirm)}", {1, 0},
                               {180, kMinTouch}, {-110, 110}, palette::kGreen, 26);
    if (guide == 1) {
        ok->onClick.Add(&ui, &UIScript::Guide1_OK);
        ui.guide1Text = text;
    } else {
        ok->onClick.Add(&ui, &UIScript::Guide2_OK);
        ui.guide2Text = text;
    }
    return Hidden(panel);
}

// A labelled progress bar on a panel of its own, with the work done in figures at its right;
// the bar's parent is the panel.
engine::Image* ProgressPanel(const std::string& panelName, const std::string& barName, const std::string& caption,
                             GameObject* safe, glm::vec4 fill, engine::Text*& count, engine::Text*& title) {
    // The field and the seed panel are both put at this place, so they would overlap if shown
    // together; each starts hidden. At 74 high and centred on 120 it covers 83 to 157, just under
    // the countdown, which ends at 76.
    GameObject* panel = kit::Panel(panelName, safe, kTop, {460, 74}, palette::kTrack, {0, 120});
    // The caption covers -215 to 85 and the count 95 to 215, so together they line up with the
    // ends of the 430-wide track below.
    title = kit::Label("Caption", panel, caption, 22, kTop, {300, 28}, {-65, 16}, engine::TextAnchor::MiddleLeft);
    count = kit::Label("Count", panel, "", 22, kTop, {120, 28}, {155, 16}, engine::TextAnchor::MiddleRight,
                       palette::kGold);
    count->bold = true;
    kit::Panel("Track", panel, kTop, {430, 26}, palette::kFaintTrack, {0, 48});
    // The bar has the same rectangle as the track and is created after it, so the fill covers the
    // track from zero upwards. With the Filled type the amount decides how much of the image is
    // drawn, and the rectangle keeps its size.
    GameObject* bar = GameObject::Create(barName, panel);
    kit::Rect(bar, kTop, {430, 26}, {0, 48});
    auto* image = bar->AddComponent<engine::Image>();
    image->type = engine::Image::Type::Filled;
    image->colour = fill;
    image->SetFillAmount(0);
    Hidden(panel);
    return image;
}

// The compass in the top left corner: the player's heading is up, the dot is the target.
void BuildRadar(GamePlayParts& parts, GameObject* safe) {
    // A ring of 124 centred 82 from both edges leaves a margin of 20. The dot is created after the
    // heading mark, so it stays visible when the two meet in the middle.
    GameObject* ring = kit::Panel("Radar", safe, {0, 0}, {124, 124}, palette::kCompass, {82, 82});
    kit::Label("Heading", ring, "\xE2\x96\xB2", 26, kCentre, {40, 40});
    GameObject* dot = kit::Panel("RadarDot", ring, kCentre, {20, 20}, palette::kGold);
    auto* radar = ring->AddComponent<FarmRadar>();
    radar->dot = dot->GetComponent<engine::RectTransform>();
    radar->distance = kit::Label("RadarDistance", ring, "", 22, kBottom, {124, 30}, {0, 20});
    parts.radar = radar;
}

void BuildLoading(UIScript& ui, GameObject* canvas) {
    GameObject* screen = kit::FullPanel("loadingScreenBG", canvas, palette::kLoading);
    GameObject* safe = kit::SafeRoot("Safe", screen);
    kit::Label("Title", safe, "Tillwick", 84, kCentre, {800, 110}, {0, -200}, engine::TextAnchor::MiddleCenter,
               palette::kGold)
        ->bold = true;
    kit::Label("Hint", safe, "Saddling the oxen\xE2\x80\xA6", 30, kCentre, {800, 50}, {0, 160});
    auto* roller = screen->AddComponent<LoadingRoller>();
    roller->loadingTime = 3;
    // Drawn at whole multiples of the pixel drawings: the bull is 24 by 12, the farmer 12 by 14.
    auto picture = [&](const char* name, float x, glm::vec2 size, engine::Sprite look) {
        // Both figures are drawn at 8 times their pixel size: 24 by 12 becomes 192 by 96, and 12
        // by 14 becomes 96 by 112. A size that is no whole multiple would make the drawn pixels
        // uneven.
        GameObject* o = kit::Box(name, safe, kCentre, size, {x, -20});
        auto* image = o->AddComponent<engine::Image>();
        image->sprite = std::move(look);
        return image;
    };
    // The roller keeps both looks of each figure. The picture helper takes its sprite by value, so
    // moving it into the image leaves the roller's own look intact.
    roller->bull1 = LoadingSprite("bull", 1);
    roller->bull2 = LoadingSprite("bull", 2);
    roller->f1 = LoadingSprite("farmer", 1);
    roller->f2 = LoadingSprite("farmer", 2);
    roller->bull = picture("bull", -120, {192, 96}, roller->bull1);
    roller->farmer = picture("farmer", 120, {96, 112}, roller->f1);
    roller->pBar = kit::Bar("rollerBar", safe, kCentre, {600, 22}, {0, 100}, palette::kGold);
    // The slider runs along under the bar as a little cart.
    GameObject* track = kit::Box("sliderBar", safe, kCentre, {600, 20}, {0, 130});
    auto* slider = track->AddComponent<engine::Slider>();
    // The slider only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    GameObject* handle = GameObject::Create("Handle", track);
    kit::Rect(handle, {0, 0.5f}, {28, 28});
    handle->AddComponent<engine::Image>()->colour = palette::kText;
    slider->handleRect = handle->GetComponent<engine::RectTransform>();
    roller->sliderBar = slider;
    ui.loadingBar = kit::Bar("loadingBar", safe, kCentre, {600, 12}, {0, 200}, palette::kLoadingFill);
    ui.loadingScreenBG = screen;  // up while the scene comes in; the controller hides it at start
    // Must come after the loading bar is made, since the dialog is given that bar as well as the
    // screen.
    ui.loadError = BuildLoadErrorDialog(screen, ui.loadingBar);
}

}  // namespace

// parts.ui, parts.clock and parts.farm must already be set, as they are used here without a check.
// In return canvas, pBar, sBar and radar are filled in for whoever uses parts afterwards.
void BuildGamePlayHud(GamePlayParts& parts) {
    UIScript& ui = *parts.ui;
    engine::Canvas* canvas = kit::MakeCanvas("Canvas", 10);
    GameObject* root = &canvas->gameObject();
    parts.canvas = root;

    // Play-time HUD first, dialogs over it, the loading screen over everything.
    // The play-time HUD lays out in the usable area; dialogs bring safe roots of their own.
    GameObject* hud = kit::SafeRoot("HudSafe", root);
    // The tally sits on the canvas root because the progress panels start hidden, and a component
    // on one of them would be inactive with it. It gets both counts, but the caption and bar of
    // the field panel alone.
    auto* tally = root->AddComponent<WorkTally>();
    engine::Text* fieldCount = nullptr;
    engine::Text* seedCount = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* seedCaption = nullptr;
    parts.pBar = ProgressPanel("ProgressPanel", "pBar", "Field worked", hud, palette::kGreen, fieldCount, caption);
    parts.sBar = ProgressPanel("SeedingPanel", "sBar", "Seed sown", hud, palette::kGold, seedCount, seedCaption);
    tally->fieldCount = fieldCount;
    tally->seedCount = seedCount;
    tally->caption = caption;
    tally->bar = parts.pBar;
    auto* clock = kit::Label("countdownText", hud, "", 34, kTop, {200, 56}, {0, 48});
    clock->bold = true;
    parts.clock->countdownText = clock;
    auto* pause = kit::MakeButton("btn_pause", hud, "II", {1, 0}, {kMinTouch, kMinTouch}, {-64, 64},
                                  palette::kHudButton, 36);
    pause->onClick.Add(&ui, &UIScript::Btn_Paused);
    ui.btn_pause = &pause->gameObject();
    BuildGamePlayControls(parts, hud);
    BuildRadar(parts, hud);

    // Created after the controls and the radar, so an open guide card lies over them, and before
    // the dialogs, so that they cover it.
    ui.Guide1Panel = Guide(ui, hud, 1);
    ui.Guide2Panel = Guide(ui, hud, 2);
    BuildObjective(ui, root);
    BuildPause(ui, root);
    BuildSettings(parts, root);
    BuildSuccess(ui, root);
    ui.starRule = parts.farm->stars;
    BuildFailed(ui, root);
    BuildNote(ui, root);
    // The rating pop-up has to follow the success dialog, because it opens on top of it. Anything
    // added after BuildLoading on this canvas would show over the loading screen.
    BuildRating(ui, root);
    BuildLoading(ui, root);
    BuildTurnPhoneNotice();
}
