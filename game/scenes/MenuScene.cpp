/*
 * Builds the whole menu scene in one go: three full-screen panels for the main menu, garage and
 * mission selection, plus the 3D vehicles that stand in the garage. Each panel builder creates its
 * controller component, wires the buttons to its methods and stores the objects the controller
 * needs, then leaves the panel hidden. BuildMenuScene loads the vehicle table first, runs the
 * builders, and links the panels to one another once they exist. Several lists are filled by
 * position, so their order must match vehicle, crop or level numbers.
 */
#include "game/scenes/MenuScene.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/ads/AdConsentToggle.h"
#include "game/ads/IconAd.h"
#include "game/level/GameLinks.h"
#include "game/level/LoadErrorPanel.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Garrage.h"
#include "game/menus/IconPromotions.h"
#include "game/menus/LevelsScrollbar.h"
#include "game/menus/Main_Menu.h"
#include "game/menus/MissionSelection.h"
#include "game/menus/ShareApp.h"
#include "game/scenes/FarmModels.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/LevelContent.h"
#include "game/scenes/LoadErrorDialog.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/TractorLook.h"
#include "game/scenes/TurnPhoneOverlay.h"
#include "game/state/LevelNumbering.h"

namespace {

using engine::GameObject;
using engine::Scene;

constexpr int kCrops = LevelNumbering::kCropCount;

// Takes no volume, unlike the helper of the same name in the play scene; the source keeps its
// default.
engine::AudioSource* Sound(Scene& scene, const char* name, const char* clip, bool loop, bool playOnAwake) {
    auto* source = scene.CreateObject(name)->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Load(clip);
    source->loop = loop;
    source->playOnAwake = playOnAwake;
    return source;
}

// ---- 3D: the garage's vehicles ---------------------------------------------------------

std::shared_ptr<engine::Material> Paint(const char* name, glm::vec4 colour) {
    return std::make_shared<engine::Material>(name, colour);
}

// Position and rotation are relative to the parent, so a part added to an ox moves with that ox.
// Mesh and material are shared pointers: passing the same one to many parts shares a single
// resource, and changing a material shows on all parts that wear it.
GameObject* Part(Scene& scene, const char* name, GameObject* parent, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material, glm::vec3 position, glm::vec3 euler = glm::vec3(0)) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalEulerAngles(euler);
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->sharedMaterial = std::move(material);
    return o;
}

// The ox team as it drives: two oxen under a yoke, the plough behind; their blankets wear the
// shared coloured material.
void OxTeam(Scene& scene, GameObject* root, const std::shared_ptr<engine::Material>& paint) {
    const auto painted = FarmModels::Painted();
    // The side mirrors the pair about the root's centre line, with one ox at x -0.7 and the other
    // at 0.7. Head, legs and blanket hang on the ox, so the same local offsets serve both.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* ox = Part(scene, side < 0 ? "OxL" : "OxR", root, FarmModels::OxBody(), painted,
                              {side * 0.7f, 0, 1.0f});
        Part(scene, "Head", ox, FarmModels::OxHead(), painted, {0, 1.35f, 0.95f});
        for (const auto& [x, z] :
             {std::pair{-0.3f, 0.7f}, std::pair{0.3f, 0.7f}, std::pair{-0.3f, -0.7f}, std::pair{0.3f, -0.7f}})
            Part(scene, "Leg", ox, FarmModels::OxLeg(), painted, {x, 0.82f, z});
        // The only part of the team that wears the garage's shared material; the rest keep the
        // model's painted one.
        Part(scene, "Blanket", ox, engine::Mesh::Box({0.95f, 0.08f, 1.1f}), paint, {0, 1.42f, -0.1f});
    }
    Part(scene, "Yoke", root, FarmModels::Yoke(), painted, {0, 0, 1.5f});
    Part(scene, "Plough", root, FarmModels::Plough(), painted, {0, 0, -1.8f});
}

// A vehicle of the content's table at the size it drives; a tractor is built as it drives (one builder
// serves play and the garage), its body wearing the shared coloured material.
GameObject* Vehicle(Scene& scene, int index, GameObject* parent, const std::shared_ptr<engine::Material>& paint,
                    const VehicleLook& look) {
    GameObject* root = scene.CreateObject("Tractor" + std::to_string(index), parent);
    // The models face +Z and the camera stands at z -7.5, so a turn of 145 degrees brings the
    // front towards the player and a little to one side.
    root->transform().SetLocalEulerAngles({0, 145, 0});
    if (look.kind == VehicleLook::Kind::Oxen)
        OxTeam(scene, root, paint);
    else
        BuildTractorLook(root, look, paint);
    // Every vehicle starts hidden, since they all stand on the same spot and would overlap.
    root->SetActive(false);
    return root;
}

// Makes the camera, the light and the vehicles. It needs the garage component to exist, because it
// fills coloredMat, coloredTex and tractors there.
void BuildWorld(Scene& scene, Garrage& garage, const std::vector<VehicleContent>& vehicles) {
    GameObject* camera = scene.CreateObject("Main Camera");
    camera->transform().SetLocalPosition({0, 2.6f, -7.5f});
    camera->transform().LookAt({0, 1.2f, 0});
    camera->AddComponent<engine::Camera>()->backgroundColor = palette::kSky;
    GameObject* sun = scene.CreateObject("Directional Light");
    sun->transform().SetLocalEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>();
    // No ground in 3D: the garage's canvas is drawn behind the vehicles, and 3D ground would hide it.

    garage.coloredMat = Paint("TractorPaint", palette::kWhite);
    GameObject* stand = scene.CreateObject("tractors");
    stand->transform().SetLocalPosition({0, 0.2f, 0});
    // Adds one texture and one object per pass, so coloredTex and tractors are both indexed by
    // vehicle number, while the single material is shared by all of them. The content rules allow
    // the ox team only as vehicle 0, so the striped branch runs only for i = 0.
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const VehicleLook& look = vehicles[i].look;
        // A tractor's paint is one colour, as in play; the ox team's blankets are striped in its trim.
        garage.coloredTex.push_back(
            look.kind == VehicleLook::Kind::Tractor
                ? engine::Texture::Solid(look.paint)
                : engine::Texture::Stripes(look.paint, look.trim, 64, 4 + 2 * static_cast<int>(i)));
        garage.tractors.emplace_back(Vehicle(scene, static_cast<int>(i), stand, garage.coloredMat, look));
    }
}

// ---- Main menu --------------------------------------------------------------------------
// Every panel covers the screen with its backdrop and lays its controls out in a safe root,
// anchored to the usable area's edges and centre, so they stay clear of notches and banners.

using kit::kMinTouch;
using kit::Slot;

using kit::kBottom;
using kit::kBottomLeft;
using kit::kBottomRight;
using kit::kCentre;
using kit::kTop;
using kit::kTopRight;

// The coins in the top-right corner, as every menu panel shows them.
engine::Text* Coins(GameObject* safe) {
    kit::Label("CoinIcon", safe, "\xF0\x9F\xAA\x99", 32, kTopRight, {60, 60}, {-250, 50});
    return kit::Label("TotalEarning", safe, "0", 32, kTopRight, {200, 60}, {-120, 50}, engine::TextAnchor::MiddleLeft,
                      palette::kGold);
}

// A panel's Back button in the bottom-left corner.
engine::Button* BackButton(const std::string& name, GameObject* safe, const std::string& caption = "Back") {
    return kit::MakeButton(name, safe, caption, kBottomLeft, {180, kMinTouch}, {110, -64}, palette::kGrey);
}

// Fills the sound and music bars and the consent controls of Main_Menu's settings dialog. Offsets
// run downwards in this interface, so a negative y lies above the box's centre and a positive one
// below it.
void BuildSettings(GameObject* panel, Main_Menu& menu) {
    GameObject* box = nullptr;
    GameObject* settings = kit::Dialog("settingsPanel", panel, {680, 590}, "Settings", box);
    // What differs between the two volume rows; everything else about them is shared by the loop.
    struct Row {
        const char* label;
        const char* bar;
        const char* dec;
        const char* inc;
        float y;
    };
    for (const Row& row : {Row{"\xF0\x9F\x94\x8A Sound", "soundB", "btn_decSound", "btn_incSound", -150},
                           Row{"\xF0\x9F\x8E\xB5 Music", "musicB", "btn_decMusic", "btn_incMusic", -40}}) {
        // Chooses by the bar's name which menu field receives the bar and which pair of methods
        // the minus and plus buttons call. Renaming "soundB" in the table alone would send the
        // sound row to the music methods.
        const bool sound = std::string(row.bar) == "soundB";
        kit::Label(std::string(row.bar) + "Label", box, row.label, 28, kCentre, {180, 60}, {-230, row.y},
                   engine::TextAnchor::MiddleLeft);
        (sound ? menu.soundB : menu.musicB) = kit::Bar(row.bar, box, kCentre, {220, 30}, {75, row.y}, palette::kGreen);
        kit::MakeButton(row.dec, box, "-", kCentre, {kMinTouch, kMinTouch}, {-85, row.y}, palette::kRed, 40)
            ->onClick.Add(&menu, sound ? &Main_Menu::DecSound : &Main_Menu::DecMusic);
        kit::MakeButton(row.inc, box, "+", kCentre, {kMinTouch, kMinTouch}, {235, row.y}, palette::kGreen, 40)
            ->onClick.Add(&menu, sound ? &Main_Menu::IncSound : &Main_Menu::IncMusic);
    }
    // Personalised ads or not: networks take consent when they start, so the note says when it applies.
    auto* consent = box->AddComponent<AdConsentToggle>();
    auto* consentBtn = kit::MakeButton("btn_adConsent", box, "Personalised ads", kCentre, {440, kMinTouch}, {0, 70},
                                       palette::kGrey);
    consentBtn->onClick.Add(consent, &AdConsentToggle::Toggle);
    // The toggle is given the button's own caption, so it can change the wording on the button
    // itself.
    consent->label = consentBtn->gameObject().GetComponentInChildren<engine::Text>(true);
    consent->note = kit::Label("adConsentNote", box, "", 18, kCentre, {620, 44}, {0, 142});
    kit::MakeButton("btn_backFromSettings", box, "Done", kCentre, {240, kMinTouch}, {0, 225}, palette::kBlue)
        ->onClick.Add(&menu, &Main_Menu::BackFromSettings);
    menu.settingsPanel = settings;
}

// Both answers go to Main_Menu, which also receives the dialog's root in quitPanel.
void BuildQuit(GameObject* panel, Main_Menu& menu) {
    GameObject* box = nullptr;
    GameObject* quit = kit::Dialog("quitPanel", panel, {620, 300}, "Leave the farm for today?", box);
    kit::MakeButton("btn_quitYes", box, "Quit", kCentre, {220, kMinTouch}, {-130, 60}, palette::kRed)
        ->onClick.Add(&menu, &Main_Menu::Quit_Yes);
    kit::MakeButton("btn_quitNo", box, "Stay", kCentre, {220, kMinTouch}, {130, 60}, palette::kGreen)
        ->onClick.Add(&menu, &Main_Menu::Quit_No);
    menu.quitPanel = quit;
}

// Shown over the main menu when the store was damaged or cannot save.
void BuildStoreNotice(GameObject* panel, Main_Menu& menu) {
    GameObject* box = nullptr;
    GameObject* notice = kit::Dialog("storeNotice", panel, {900, 440}, "About your saved progress", box);
    // Starts empty: the message depends on what happened to the store, so the menu holds the
    // label.
    menu.storeNoticeText = kit::Label("storeNoticeText", box, "", 24, kCentre, {840, 250}, {0, -10});
    kit::MakeButton("btn_storeNoticeOk", box, "OK", kCentre, {220, kMinTouch}, {0, 150}, palette::kGreen)
        ->onClick.Add(&menu, &Main_Menu::CloseStoreNotice);
    menu.storeNotice = notice;
}

// Builds the promotion icon by hand from a panel, a button and an IconPromotions component, all on
// one object. The addresses come from the links file and each gets a generated checker picture, so
// urls and icons have the same length and order.
void BuildPromotion(GameObject* safe) {
    GameObject* iconObject = kit::Panel("icon_sprite", safe, kBottomRight, {130, 130}, palette::kWhite, {-95, -125});
    auto* icon = iconObject->GetComponent<engine::Image>();
    // The image is the surface that takes the clicks, so it has to accept pointer hits.
    icon->raycastTarget = true;
    auto* button = iconObject->AddComponent<engine::Button>();
    auto* promotions = iconObject->AddComponent<IconPromotions>();
    promotions->icon_sprite = icon;
    promotions->urls = GameLinks::List("promotions");
    static const std::array<std::array<glm::vec4, 2>, 3> kLooks{{
        {{palette::kPromotionRed, palette::kPromotionGold}},
        {{palette::kPromotionBlue, palette::kPromotionFrost}},
        {{palette::kPromotionGreen, palette::kPromotionStraw}},
    }};
    // One icon per promotion address; a list the links file lacks shows none.
    for (size_t i = 0; i < promotions->urls.size(); ++i) {
        // The looks repeat when there are more addresses than colour pairs: the fourth promotion,
        // i = 3, wears look 0 again.
        const auto& look = kLooks[i % kLooks.size()];
        engine::Sprite sprite;
        sprite.texture = engine::Texture::Checker(look[0], look[1], 64, 4);
        sprite.name = "promotion" + std::to_string(i);
        promotions->icons.push_back(sprite);
    }
    // With no addresses the icon is hidden, and the early return skips the click handler and the
    // caption, so there is nothing to press.
    if (promotions->icons.empty()) {
        iconObject->SetActive(false);
        return;
    }
    button->onClick.Add(promotions, &IconPromotions::urls_btn_clicked);
    kit::Label("More", iconObject, "More games", 20, kCentre, {160, 30}, {0, 82});
}

// Returns the panel and passes its controller out through the reference, because BuildMenuScene
// needs both: the panel for other controllers to open, the controller for its own links.
GameObject* BuildMainMenu(GameObject* canvas, Main_Menu*& out) {
    GameObject* panel = kit::FullPanel("MenuPanel", canvas, palette::kMeadow);
    auto* menu = panel->AddComponent<Main_Menu>();
    out = menu;
    GameObject* safe = kit::SafeRoot("Safe", panel);
    kit::Label("Title", safe, "Tillwick", 96, kTop, {600, 120}, {0, 80})->bold = true;
    menu->TotalEarning = Coins(safe);

    kit::MakeButton("btn_play", safe, "Play", kCentre, {360, 110}, {0, -40}, palette::kGreen, 44)
        ->onClick.Add(menu, &Main_Menu::Play);
    const glm::vec2 small{220, kMinTouch};
    kit::MakeButton("btn_settings", safe, "Settings", kCentre, small, {-240, 90}, palette::kBlue)
        ->onClick.Add(menu, &Main_Menu::Settings);
    kit::MakeButton("btn_rateUs", safe, "Rate us", kCentre, small, {0, 90}, palette::kGold)
        ->onClick.Add(menu, &Main_Menu::RateUs);
    kit::MakeButton("btn_more", safe, "More", kCentre, small, {240, 90}, palette::kBlue)
        ->onClick.Add(menu, &Main_Menu::More);
    kit::MakeButton("btn_privacy", safe, "Privacy", kCentre, small, {-240, 200}, palette::kGrey)
        ->onClick.Add(menu, &Main_Menu::Privacy);
    auto* share = kit::MakeButton("btn_share", safe, "Share", kCentre, small, {0, 200}, palette::kGreen);
    // The sharer lives on the button's object and has its text set here; a links file without a
    // store page leaves the body empty.
    auto* sharer = share->gameObject().AddComponent<ShareApp>();
    sharer->body = GameLinks::Get("storePage").value_or(std::string());
    share->onClick.Add(sharer, &ShareApp::shareText);
    kit::MakeButton("btn_exit", safe, "Exit", kCentre, small, {240, 200}, palette::kRed)
        ->onClick.Add(menu, &Main_Menu::Exit);
    BuildPromotion(safe);
    // The house icon ad, shown while the main menu is up (clear until the ad arrives).
    kit::Panel("IconAd", safe, kBottomLeft, {120, 120}, palette::kClear, {90, -120})->AddComponent<IconAd>();
    // The dialogs hang on the panel, not on the safe root, so their shade can cover the full
    // screen, including the edges the controls keep clear of.
    BuildSettings(panel, *menu);
    BuildQuit(panel, *menu);
    BuildStoreNotice(panel, *menu);
    // Hidden only when everything is built, as the other two panels are; the selector in
    // BuildMenuScene receives all three.
    panel->SetActive(false);
    return panel;
}

// ---- Garage -----------------------------------------------------------------------------

// A vehicle's card: the figures it drives with and the jobs it can work.
std::string SpecLines(const VehicleContent& v) {
    // Indexed by job number, so the words must keep the order of the jobs in LevelNumbering.
    static const char* const kJobWords[LevelNumbering::kLevelsPerCrop] = {"plough", "sow", "water", "harvest", "haul"};
    std::string jobs;
    // The comma goes before every word but the first: a vehicle for harvesting and transport reads
    // "harvest, haul".
    for (int j = 0; j < LevelNumbering::kLevelsPerCrop; ++j)
        if (v.CanWork(j)) jobs += (jobs.empty() ? "" : ", ") + std::string(kJobWords[j]);
    char speed[16];
    // Rounds to a whole number for display: 42.4 is shown as 42. The content check caps speeds at
    // 80, so the text fits the buffer easily.
    std::snprintf(speed, sizeof speed, "%.0f", static_cast<double>(v.topSpeed));
    std::string lines = "Top speed " + std::string(speed) + " km/h\nGears " + std::to_string(v.gears);
    if (v.look.kind == VehicleLook::Kind::Oxen) {
        // The buffer can be used again because the first speed has already been copied into lines.
        std::snprintf(speed, sizeof speed, "%.0f", static_cast<double>(v.tractorTopSpeed));
        lines += "\nAs a tractor " + std::string(speed) + " km/h, " + std::to_string(v.tractorGears) + " gears";
    }
    return lines + "\nWorks: " + jobs;
}

// Stacks one card per vehicle on the same spot, all hidden. The index in garage.specs is the
// vehicle number, so the cards must be added in table order.
void BuildSpecs(GameObject* safe, Garrage& garage, const std::vector<VehicleContent>& vehicles) {
    // At the left edge, clear of the arrows beside the vehicle.
    GameObject* specs = kit::Box("specs", safe, {0, 0.5f}, {260, 300}, {150, 0});
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const VehicleContent& spec = vehicles[i];
        GameObject* card = kit::Panel("Spec" + std::to_string(i), specs, kCentre, {260, 300}, palette::kPanel);
        kit::Label("Name", card, spec.name, 32, kTop, {240, 50}, {0, 40}, engine::TextAnchor::MiddleCenter,
                   palette::kGold)
            ->bold = true;
        kit::Label("Lines", card, SpecLines(spec), 24, kCentre, {230, 210}, {0, 30}, engine::TextAnchor::MiddleLeft);
        card->SetActive(false);
        garage.specs.emplace_back(card);
    }
}

// The dialog for a purchase the player cannot afford; its text is fixed, so the garage keeps only
// the root.
void BuildCashDialog(GameObject* panel, Garrage& garage) {
    GameObject* box = nullptr;
    GameObject* dialog = kit::Dialog("cashDialog", panel, {600, 320}, "Not enough coins", box);
    kit::Label("Message", box, "Win more levels to earn them!", 28, kCentre, {540, 90}, {0, -15});
    kit::MakeButton("btn_ok", box, "OK", kCentre, {200, kMinTouch}, {0, 90}, palette::kGreen)
        ->onClick.Add(&garage, &Garrage::Ok);
    garage.cashDialog = dialog;
}

// Sets up everything a purchase shows: the question with its two answers, the vehicle names, and
// the label that celebrates a sale. The question starts empty and the names are stored in table
// order, so a vehicle number finds its name.
void BuildBuyDialog(GameObject* panel, Garrage& garage, const std::vector<VehicleContent>& vehicles) {
    GameObject* box = nullptr;
    GameObject* dialog = kit::Dialog("buyConfirm", panel, {600, 320}, "Buy this vehicle?", box);
    garage.buyQuestion = kit::Label("buyQuestion", box, "", 28, kCentre, {540, 90}, {0, -15});
    kit::MakeButton("btn_buyConfirm", box, "Buy", kCentre, {220, kMinTouch}, {-125, 90}, palette::kGold)
        ->onClick.Add(&garage, &Garrage::ConfirmBuy);
    kit::MakeButton("btn_buyCancel", box, "Cancel", kCentre, {220, kMinTouch}, {125, 90}, palette::kGrey)
        ->onClick.Add(&garage, &Garrage::CancelBuy);
    garage.buyConfirm = dialog;
    for (const VehicleContent& v : vehicles) garage.vehicleNames.push_back(v.name);
    // Under the price, clear of the vehicle; the coin sound plays each time it shows.
    engine::Text* cheer = kit::Label("boughtCelebration", panel, "It's yours!", 52, kTop, {600, 70}, {0, 190},
                                     engine::TextAnchor::MiddleCenter, palette::kGold);
    cheer->bold = true;
    auto* sound = cheer->gameObject().AddComponent<engine::AudioSource>();
    sound->clip = engine::AudioClip::Load("coin");
    // The source sits on the label's own object, so showing the label is what starts the sound;
    // hiding it again is needed before it can play a second time.
    sound->playOnAwake = true;
    cheer->gameObject().SetActive(false);
    garage.celebration = &cheer->gameObject();
}

// Builds the garage's interface only; its 3D vehicles come later from BuildWorld. The same vehicle
// table feeds the prices, the cards and the names here, which keeps their indexes equal to the
// vehicle number.
GameObject* BuildGarage(GameObject* canvas, Garrage*& out, const std::vector<VehicleContent>& vehicles) {
    // Camera mode: this backdrop is drawn behind the 3D vehicles.
    GameObject* panel = kit::FullPanel("GunSelectionPanel", canvas, palette::kSky);
    GameObject* field = kit::Fill("Field", panel);
    // Vertical anchors run from 0 at the top to 1 at the bottom, so raising the upper edge to 0.64
    // leaves the field colour on the lowest 36 percent of the screen.
    field->GetComponent<engine::RectTransform>()->anchorMin.y = 0.64f;
    field->AddComponent<engine::Image>()->colour = palette::kField;
    kit::Panel("Stand", panel, kCentre, {460, 70}, palette::kStand, {0, 95});
    auto* garage = panel->AddComponent<Garrage>();
    out = garage;
    // Entries 0 to 3 follow the stored prices every frame; at least four, whatever the table holds.
    for (const VehicleContent& v : vehicles) garage->prices.push_back(v.price);
    // Missing entries are filled with 0 and longer lists are left alone: a table priced 0 and 500
    // becomes 0, 500, 0, 0.
    if (garage->prices.size() < 4) garage->prices.resize(4, 0);
    GameObject* safe = kit::SafeRoot("Safe", panel);
    kit::Label("Heading", safe, "Choose your tractor", 40, kTop, {600, 60}, {0, 50})->bold = true;
    garage->TotalEarning = Coins(safe);
    // Price and lock under the heading, above the vehicle: the 3D vehicle is drawn over this
    // canvas and would hide anything at its height.
    garage->price = kit::Label("price", safe, "", 40, kTop, {240, 60}, {-40, 115}, engine::TextAnchor::MiddleCenter,
                               palette::kGold);
    garage->lockPic = &kit::Label("lockPic", safe, "\xF0\x9F\x94\x92", 56, kTop, {80, 70}, {140, 115})->gameObject();
    // The arrows flank Next below the vehicle: the 3D vehicle is drawn over this canvas, and a
    // wide one would hide arrows beside it.
    kit::MakeButton("btn_left", safe, "<", kBottom, {110, 96}, {-265, -70}, palette::kBlue, 48)
        ->onClick.Add(garage, &Garrage::LeftArrow);
    kit::MakeButton("btn_right", safe, ">", kBottom, {110, 96}, {265, -70}, palette::kBlue, 48)
        ->onClick.Add(garage, &Garrage::RightArrow);
    // Shares its place and size with nextBtn below, so only one of the two should show at a time;
    // the garage holds both objects. A press leads to AskToBuy, and the purchase itself hangs on
    // the dialog's ConfirmBuy.
    auto* buy = kit::MakeButton("buyBtn", safe, "Buy", kBottom, {280, 96}, {0, -70}, palette::kGold, 34);
    buy->onClick.Add(garage, &Garrage::AskToBuy);
    garage->buyBtn = &buy->gameObject();
    auto* next = kit::MakeButton("nextBtn", safe, "Next", kBottom, {280, 96}, {0, -70}, palette::kGreen, 34);
    next->onClick.Add(garage, &Garrage::Next);
    garage->nextBtn = &next->gameObject();
    BackButton("btn_garageBack", safe)->onClick.Add(garage, &Garrage::Back);
    BuildSpecs(safe, *garage, vehicles);
    BuildCashDialog(panel, *garage);
    BuildBuyDialog(panel, *garage, vehicles);
    panel->SetActive(false);
    return panel;
}

// ---- Mission selection ------------------------------------------------------------------

// The picture above the name, so that the longest name keeps a line of its own.
const char* const kCropCaptions[kCrops] = {"\xF0\x9F\x8C\xBE\nWheat", "\xF0\x9F\x8C\xBB\nSunflower",
                                           "\xF0\x9F\x8C\xBD\nCorn", "\xF0\x9F\x8D\x9A\nRice", "\xE2\x98\x81\nCotton"};
// The same crops as in kCropCaptions, in the same order but on one line, for the heading of a
// level panel. Both tables are indexed by crop number; raising the crop count without adding
// entries would leave null pointers at the end.
const char* const kCropNames[kCrops] = {"\xF0\x9F\x8C\xBE Wheat", "\xF0\x9F\x8C\xBB Sunflower", "\xF0\x9F\x8C\xBD Corn",
                                        "\xF0\x9F\x8D\x9A Rice", "\xE2\x98\x81 Cotton"};
// Indexed by job number, like the words on the garage's cards, though the wording differs.
const char* const kJobCaptions[LevelNumbering::kLevelsPerCrop] = {"Plough", "Sow", "Water", "Harvest", "Transport"};

// A level button in its locked look: click disabled, highlight (child 0) hidden, lock (child 5)
// shown as a badge in the corner, beside the level number rather than over it. Under the job
// the level's best stars (child 6); in the other corner the tick of a finished level (child 7)
// or the mark of the crop's next level to play (child 8), both hidden until the panel shows them.
GameObject* LevelButton(GameObject* parent, int level, glm::vec2 anchor, MissionSelection& missions) {
    // Children are addressed by position, so the order in which they are made here is part of the
    // design. Insert a new child only at the end, or the highlight, lock, stars and badges shift
    // to other numbers.
    const glm::vec2 size{190, 190};
    auto* button = kit::MakeButton("Level" + std::to_string(level), parent, "", anchor, size, {0, 0}, palette::kGreen);
    GameObject* o = &button->gameObject();
    kit::Panel("Highlight", o, kCentre, size, palette::kHighlight)->SetActive(false);
    // Shows the place within the crop, counted from 1, not the overall level number: level 13, the
    // fourth job of crop 2, reads "4".
    kit::Label("Number", o, std::to_string(LevelNumbering::JobOf(level) + 1), 60, kCentre, {84, 70}, {0, -45})->bold =
        true;
    kit::Label("Job", o, kJobCaptions[LevelNumbering::JobOf(level)], 26, kCentre, {170, 36}, {0, 18});
    // Two empty boxes that take child places 3 and 4, after the highlight, number and job, so that
    // the lock comes out as child 5.
    kit::Box("Spacer1", o, kCentre, {0, 0});
    kit::Box("Spacer2", o, kCentre, {0, 0});
    GameObject* lock = kit::Panel("Lock", o, kTopRight, {52, 52}, palette::kLockBadge, {-30, 30});
    kit::Label("LockIcon", lock, "\xF0\x9F\x94\x92", 32, kCentre, {48, 48});
    // This list, doneBadges and nextBadges get one entry per call, so their indexes equal the
    // level number only while the buttons are built in level order.
    missions.starRows.emplace_back(
        kit::Label("Stars", o, "", 30, kCentre, {170, 40}, {0, 60}, engine::TextAnchor::MiddleCenter, palette::kGold));
    GameObject* done = kit::Panel("Done", o, {0, 0}, {52, 52}, palette::kLockBadge, {30, 30});
    kit::Label("DoneIcon", done, "\xE2\x9C\x94", 32, kCentre, {48, 48}, {0, 0}, engine::TextAnchor::MiddleCenter,
               palette::kGold);
    missions.doneBadges.emplace_back(done);
    done->SetActive(false);
    // Occupies the same corner as the tick, so a button should show at most one of the two.
    GameObject* next = kit::Panel("NextUp", o, {0, 0}, {52, 52}, palette::kGold, {30, 30});
    kit::Label("NextIcon", next, "\xE2\x96\xB6", 30, kCentre, {48, 48});
    missions.nextBadges.emplace_back(next);
    next->SetActive(false);
    // The level number is bound into the handler, so one method serves all the buttons. The
    // handler is attached even though the button starts disabled; unlocking then only has to
    // enable it.
    button->onClick.Add(&missions, &MissionSelection::LevelSelected, level);
    button->SetEnabled(false);
    return o;
}

GameObject* RewardedButton(GameObject* parent, int level, glm::vec2 anchor, MissionSelection& missions) {
    auto* button = kit::MakeButton("Rewarded" + std::to_string(level), parent, "\xF0\x9F\x8E\xAC Unlock", anchor,
                                   {190, kMinTouch}, {0, 0}, palette::kGold, 26);
    // One press calls two handlers: the first is given the level, while WatchUnlockVideo takes no
    // argument. They are added in this order so the level is named before the video is asked for.
    button->onClick.Add(&missions, &MissionSelection::ShowUnlockRewarded, level);
    button->onClick.Add(&missions, &MissionSelection::WatchUnlockVideo);
    return &button->gameObject();
}

// The room between the top row and the row of Back and Play, where the crop chooser and the
// level panels take turns.
GameObject* MiddleArea(const std::string& name, GameObject* safe) {
    return kit::Fill(name, safe, {kit::kMargin, kit::kMargin}, {kit::kMargin, 130});
}

// Lays out one panel per crop, with a level button and an unlock button for each job. Buttons and
// rewardedBtns are filled crop by crop and job by job, so their index is the level number; panels
// is indexed by crop.
void BuildLevelPanels(GameObject* safe, MissionSelection& missions) {
    GameObject* list = MiddleArea("LevelList", safe);
    auto* scroll = kit::Box("sb", list, kBottom, {1000, 16}, {0, -8})->AddComponent<engine::Scrollbar>();
    scroll->SetSize(1);
    scroll->SetInteractable(false);  // the list never scrolls: it only holds the reset position
    auto* holder = list->AddComponent<LevelsScrollbar>();
    holder->sb = scroll;
    for (int crop = 0; crop < kCrops; ++crop) {
        GameObject* levels = kit::Fill("LevelPanel" + std::to_string(crop), list);
        kit::Label("Crop", levels, kCropNames[crop], 40, kTop, {560, 60}, {0, 44}, engine::TextAnchor::MiddleCenter,
                   palette::kGold)
            ->bold = true;
        for (int job = 0; job < LevelNumbering::kLevelsPerCrop; ++job) {
            // Crop 2 and job 3 give 2 * 5 + 3 = 13, the same numbering the play scene uses when it
            // builds its levels.
            const int level = crop * LevelNumbering::kLevelsPerCrop + job;
            GameObject* button = LevelButton(levels, level, Slot(job, LevelNumbering::kLevelsPerCrop, 0), missions);
            // Slot spreads the jobs across the width at the top edge; this offset then moves the
            // button 230 down. The unlock button uses the same slot with 390, so it stands in the
            // same column beneath its level.
            button->GetComponent<engine::RectTransform>()->anchoredPosition = {0, 230};
            missions.Buttons.emplace_back(button);
            GameObject* rewarded = RewardedButton(levels, level, Slot(job, LevelNumbering::kLevelsPerCrop, 0),
                                                  missions);
            rewarded->GetComponent<engine::RectTransform>()->anchoredPosition = {0, 390};
            missions.rewardedBtns.emplace_back(rewarded);
        }
        kit::MakeButton("PanelBack" + std::to_string(crop), levels, "Crops", {0, 0}, {180, kMinTouch}, {90, 44},
                        palette::kGrey)
            ->onClick.Add(&missions, &MissionSelection::PanelBack);
        // The level panels all fill the same area, so each starts hidden and one is to be shown
        // for the chosen crop.
        levels->SetActive(false);
        missions.panels.emplace_back(levels);
    }
}

// One button per crop, with the crop number bound into ModeSelected. The chooser is left active
// while the level panels start hidden.
void BuildModePanel(GameObject* safe, MissionSelection& missions) {
    GameObject* modes = MiddleArea("modePanel", safe);
    kit::Label("Heading", modes, "Pick a crop", 40, kTop, {560, 60}, {0, 44}, engine::TextAnchor::MiddleCenter,
               palette::kGold)
        ->bold = true;
    for (int crop = 0; crop < kCrops; ++crop)
        kit::MakeButton("Crop" + std::to_string(crop), modes, kCropCaptions[crop], Slot(crop, kCrops, 0.55f),
                        {210, 210}, {0, 0}, palette::kGreen, 32)
            ->onClick.Add(&missions, &MissionSelection::ModeSelected, crop);
    missions.modePanel = modes;
}

// Builds the message box for unlock results, and the loading screen that covers the panel while
// play is being prepared.
void BuildMissionDialogs(GameObject* panel, MissionSelection& missions) {
    GameObject* box = nullptr;
    GameObject* dialog = kit::Dialog("rewardedDialogue", panel, {640, 320}, "", box);
    missions.rewardedDialogueText = kit::Label("rewardedDialogueText", box, "", 30, kCentre, {580, 120}, {0, -20});
    kit::MakeButton("btn_closeDialogue", box, "OK", kCentre, {200, kMinTouch}, {0, 95}, palette::kGreen)
        ->onClick.Add(&missions, &MissionSelection::CloseDialogue);
    missions.rewardedDialogue = dialog;

    GameObject* loading = kit::FullPanel("loadingUI", panel, palette::kLoading);
    GameObject* safe = kit::SafeRoot("Safe", loading);
    kit::Label("Loading", safe, "Getting the field ready\xE2\x80\xA6", 36, kCentre, {600, 60}, {0, -40});
    // Must exist before the next line, because the error dialog takes the bar along with the
    // loading screen.
    missions.loadingBar = kit::Bar("loadingBar", safe, kCentre, {700, 30}, {0, 40}, palette::kGold);
    missions.loadError = BuildLoadErrorDialog(loading, missions.loadingBar);
    // Hides the loading screen together with its bar and the error dialog, which are its children.
    loading->SetActive(false);
    missions.loadingUI = loading;
}

// Creates the controller before the chooser, the level panels and the dialogs, since each of those
// helpers writes into its fields and binds its methods.
GameObject* BuildMissionSelection(GameObject* canvas, MissionSelection*& out) {
    GameObject* panel = kit::FullPanel("MissionSelectionPanel", canvas, palette::kMeadow);
    auto* missions = panel->AddComponent<MissionSelection>();
    out = missions;
    GameObject* safe = kit::SafeRoot("Safe", panel);
    missions->TotalEarning = Coins(safe);
    BuildModePanel(safe, *missions);
    BuildLevelPanels(safe, *missions);
    BackButton("btn_missionBack", safe)->onClick.Add(missions, &MissionSelection::Back);
    kit::MakeButton("btn_missionPlay", safe, "Play", kBottom, {300, 96}, {0, -70}, palette::kGreen, 34)
        ->onClick.Add(missions, &MissionSelection::Play);
    BuildMissionDialogs(panel, *missions);
    panel->SetActive(false);
    return panel;
}

}  // namespace

// Loads the content before creating any object, so a bad file stops the scene with the loader's
// message and leaves nothing half built. The panels come next, and only then the links between
// them, because each link needs a panel that already exists.
void BuildMenuScene(Scene& scene) {
    // The garage shows the vehicles of play, from the same content table.
    FarmContentResult farm = LoadFarmContent(GamePlayContentFile());
    if (!farm.content) throw engine::EngineError(farm.error);
    // A reference into farm, which stays alive until this function returns; builders must take
    // what they need from it and not keep the reference.
    const std::vector<VehicleContent>& vehicles = farm.content->vehicles;
    Sound(scene, "ClickSound", "click", false, false);
    Sound(scene, "AudioSource", "music_loop", true, true);

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>()->neededRoom = kit::kLayoutRoom;

    // Null until the matching panel builder assigns them; using one before its builder has run
    // would crash.
    Main_Menu* menu = nullptr;
    Garrage* garage = nullptr;
    MissionSelection* missions = nullptr;
    GameObject* menuPanel = BuildMainMenu(canvas, menu);
    GameObject* garagePanel = BuildGarage(canvas, garage, vehicles);
    GameObject* missionPanel = BuildMissionSelection(canvas, missions);
    // Comes after BuildGarage because it writes the vehicles into the component created there.
    BuildWorld(scene, *garage, vehicles);

    // The chain runs from the menu to the garage and on to the missions, with links back from the
    // missions to the garage and from the garage to the menu. The mission panel has no direct link
    // to the main menu.
    menu->SelectionPanel = garagePanel;
    garage->MainMenuPanel = menuPanel;
    garage->MissionSelectionPanel = missionPanel;
    missions->SelectionPanel = garagePanel;

    // Holds all three panels on an object of its own, outside them, so it stays active while they
    // are hidden.
    auto* selector = scene.CreateObject("PanelSelector")->AddComponent<EnableRespectivePanel>();
    selector->MenuPanel = menuPanel;
    selector->GunSelectionPanel = garagePanel;
    selector->MissionSelectionPanel = missionPanel;
    BuildTurnPhoneNotice();
}

// BuildMenuScene is an ordinary function, so it goes in through PlainBuilder and runs without
// progress steps, unlike the sliced builder of the play scene.
void RegisterMenuScene() { engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder(BuildMenuScene)); }
