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
#include "game/level/GameLinks.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Garrage.h"
#include "game/menus/IconPromotions.h"
#include "game/menus/LevelsScrollbar.h"
#include "game/ads/AdConsentToggle.h"
#include "game/ads/IconAd.h"
#include "game/menus/Main_Menu.h"
#include "game/menus/MenuUi.h"
#include "game/menus/MissionSelection.h"
#include "game/menus/ShareApp.h"
#include "game/scenes/FarmModels.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/LevelContent.h"
#include "game/state/LevelNumbering.h"

namespace {

using namespace MenuUi;
using engine::GameObject;
using engine::Scene;

constexpr int kCrops = 5;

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
    for (float side : {-1.0f, 1.0f}) {
        GameObject* ox = Part(scene, side < 0 ? "OxL" : "OxR", root, FarmModels::OxBody(), painted, {side * 0.7f, 0, 1.0f});
        Part(scene, "Head", ox, FarmModels::OxHead(), painted, {0, 1.35f, 0.95f});
        for (const auto& [x, z] : {std::pair{-0.3f, 0.7f}, std::pair{0.3f, 0.7f}, std::pair{-0.3f, -0.7f}, std::pair{0.3f, -0.7f}})
            Part(scene, "Leg", ox, FarmModels::OxLeg(), painted, {x, 0.82f, z});
        Part(scene, "Blanket", ox, engine::Mesh::Box({0.95f, 0.08f, 1.1f}), paint, {0, 1.42f, -0.1f});
    }
    Part(scene, "Yoke", root, FarmModels::Yoke(), painted, {0, 0, 1.5f});
    Part(scene, "Plough", root, FarmModels::Plough(), painted, {0, 0, -1.8f});
}

// A vehicle of the content's table at its size; a tractor's body wears the shared coloured material.
GameObject* Vehicle(Scene& scene, int index, GameObject* parent, const std::shared_ptr<engine::Material>& paint,
                    const VehicleLook& look) {
    GameObject* root = scene.CreateObject("Tractor" + std::to_string(index), parent);
    root->transform().SetLocalScale(glm::vec3(look.size));
    root->transform().SetLocalEulerAngles({0, 145, 0});
    if (look.kind == VehicleLook::Kind::Oxen) {
        OxTeam(scene, root, paint);
        root->SetActive(false);
        return root;
    }
    static const auto tyre = Paint("Tyre", {0.08f, 0.08f, 0.08f, 1});
    static const auto glass = Paint("Glass", {0.55f, 0.75f, 0.85f, 0.8f});
    static const auto steel = Paint("Steel", {0.35f, 0.35f, 0.38f, 1});
    Part(scene, "Body", root, engine::Mesh::Box({1.4f, 0.8f, 2.6f}), paint, {0, 0.9f, 0.2f});
    Part(scene, "Hood", root, engine::Mesh::Box({1.1f, 0.55f, 1.2f}), paint, {0, 1.55f, 0.9f});
    Part(scene, "Cabin", root, engine::Mesh::Box({1.3f, 1.2f, 1.2f}), glass, {0, 1.9f, -0.5f});
    Part(scene, "Exhaust", root, engine::Mesh::Cylinder(0.07f, 0.9f), steel, {0.4f, 2.2f, 1.1f});
    const auto big = engine::Mesh::Cylinder(0.75f, 0.5f, 20);
    const auto small = engine::Mesh::Cylinder(0.45f, 0.35f, 16);
    for (float side : {-1.0f, 1.0f}) {
        Part(scene, side < 0 ? "WheelRL" : "WheelRR", root, big, tyre, {side * 0.9f, 0.75f, -0.7f}, {0, 0, 90});
        Part(scene, side < 0 ? "WheelFL" : "WheelFR", root, small, tyre, {side * 0.85f, 0.45f, 1.3f}, {0, 0, 90});
    }
    root->SetActive(false);
    return root;
}

void BuildWorld(Scene& scene, Garrage& garage, const std::vector<VehicleContent>& vehicles) {
    GameObject* camera = scene.CreateObject("Main Camera");
    camera->transform().SetLocalPosition({0, 2.6f, -7.5f});
    camera->transform().LookAt({0, 1.2f, 0});
    camera->AddComponent<engine::Camera>()->backgroundColor = {0.55f, 0.74f, 0.90f, 1};
    GameObject* sun = scene.CreateObject("Directional Light");
    sun->transform().SetLocalEulerAngles({50, -30, 0});
    sun->AddComponent<engine::Light>();
    // No ground in 3D: the garage's canvas is drawn behind the vehicles, and 3D ground would hide it.

    garage.coloredMat = Paint("TractorPaint", glm::vec4(1));
    GameObject* stand = scene.CreateObject("tractors");
    stand->transform().SetLocalPosition({0, 0.2f, 0});
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const VehicleLook& look = vehicles[i].look;
        garage.coloredTex.push_back(engine::Texture::Stripes(look.paint, look.trim, 64, 4 + 2 * static_cast<int>(i)));
        garage.tractors.emplace_back(Vehicle(scene, static_cast<int>(i), stand, garage.coloredMat, look));
    }
}

// ---- Main menu --------------------------------------------------------------------------

void BuildSettings(Scene& scene, GameObject* panel, Main_Menu& menu) {
    GameObject* settings = &Backdrop(scene, "settingsPanel", panel, Colours::kShade)->gameObject();
    GameObject* box = &Panel(scene, "SettingsBox", settings, {0, 0}, {640, 520}, Colours::kDialog)->gameObject();
    Label(scene, "Heading", box, {0, -215}, {600, 60}, "Settings", 40, Colours::kYellow)->bold = true;
    struct Row {
        const char* label;
        const char* bar;
        const char* dec;
        const char* inc;
        float y;
    };
    for (const Row& row : {Row{"\xF0\x9F\x94\x8A Sound", "soundB", "btn_decSound", "btn_incSound", -110},
                           Row{"\xF0\x9F\x8E\xB5 Music", "musicB", "btn_decMusic", "btn_incMusic", -20}}) {
        Label(scene, std::string(row.bar) + "Label", box, {-200, row.y}, {200, 50}, row.label, 28, Colours::kText);
        auto* bar = LevelBar(scene, row.bar, box, {70, row.y}, {240, 30}, Colours::kGreen);
        (std::string(row.bar) == "soundB" ? menu.soundB : menu.musicB) = bar;
        const bool sound = std::string(row.bar) == "soundB";
        Action(scene, row.dec, box, {-90, row.y}, {56, 56}, "-", Colours::kRed)
            ->onClick.Add(&menu, sound ? &Main_Menu::DecSound : &Main_Menu::DecMusic);
        Action(scene, row.inc, box, {230, row.y}, {56, 56}, "+", Colours::kGreen)
            ->onClick.Add(&menu, sound ? &Main_Menu::IncSound : &Main_Menu::IncMusic);
    }
    // Personalised ads or not: networks take consent when they start, so the note says when it applies.
    auto* consent = box->AddComponent<AdConsentToggle>();
    auto* consentBtn = Action(scene, "btn_adConsent", box, {0, 70}, {420, 56}, "Personalised ads", Colours::kGrey);
    consentBtn->onClick.Add(consent, &AdConsentToggle::Toggle);
    consent->label = consentBtn->gameObject().GetComponentInChildren<engine::Text>();
    consent->note = Label(scene, "adConsentNote", box, {0, 125}, {600, 36}, "", 18, Colours::kText);
    Action(scene, "btn_backFromSettings", box, {0, 200}, {240, 64}, "Done", Colours::kBlue)
        ->onClick.Add(&menu, &Main_Menu::BackFromSettings);
    settings->SetActive(false);
    menu.settingsPanel = settings;
}

void BuildQuit(Scene& scene, GameObject* panel, Main_Menu& menu) {
    GameObject* quit = &Backdrop(scene, "quitPanel", panel, Colours::kShade)->gameObject();
    GameObject* box = &Panel(scene, "QuitBox", quit, {0, 0}, {620, 300}, Colours::kDialog)->gameObject();
    Label(scene, "Question", box, {0, -60}, {560, 100}, "Leave the farm for today?", 34, Colours::kText);
    Action(scene, "btn_quitYes", box, {-140, 80}, {220, 70}, "Quit", Colours::kRed)
        ->onClick.Add(&menu, &Main_Menu::Quit_Yes);
    Action(scene, "btn_quitNo", box, {140, 80}, {220, 70}, "Stay", Colours::kGreen)
        ->onClick.Add(&menu, &Main_Menu::Quit_No);
    quit->SetActive(false);
    menu.quitPanel = quit;
}

void BuildPromotion(Scene& scene, GameObject* panel) {
    auto* icon = Panel(scene, "icon_sprite", panel, {520, 250}, {130, 130}, glm::vec4(1));
    icon->raycastTarget = true;
    auto* button = icon->gameObject().AddComponent<engine::Button>();
    auto* promotions = icon->gameObject().AddComponent<IconPromotions>();
    promotions->icon_sprite = icon;
    promotions->urls = GameLinks::List("promotions");
    static const std::array<std::array<glm::vec4, 2>, 3> kLooks{{
        {{{0.85f, 0.30f, 0.25f, 1}, {0.95f, 0.75f, 0.30f, 1}}},
        {{{0.15f, 0.45f, 0.70f, 1}, {0.85f, 0.90f, 0.95f, 1}}},
        {{{0.35f, 0.65f, 0.30f, 1}, {0.90f, 0.85f, 0.40f, 1}}},
    }};
    // One icon per promotion address; a list the links file lacks shows none.
    for (size_t i = 0; i < promotions->urls.size(); ++i) {
        const auto& look = kLooks[i % kLooks.size()];
        engine::Sprite sprite;
        sprite.texture = engine::Texture::Checker(look[0], look[1], 64, 4);
        sprite.name = "promotion" + std::to_string(i);
        promotions->icons.push_back(sprite);
    }
    if (promotions->icons.empty()) {
        icon->gameObject().SetActive(false);
        return;
    }
    button->onClick.Add(promotions, &IconPromotions::urls_btn_clicked);
    Label(scene, "More", &icon->gameObject(), {0, 80}, {160, 30}, "More games", 20, Colours::kText);
}

GameObject* BuildMainMenu(Scene& scene, GameObject* canvas, Main_Menu*& out) {
    GameObject* panel = &Backdrop(scene, "MenuPanel", canvas, {0.36f, 0.56f, 0.30f, 1})->gameObject();
    auto* menu = panel->AddComponent<Main_Menu>();
    out = menu;
    Label(scene, "Title", panel, {0, -230}, {900, 130}, "Tillwick", 100, Colours::kText)->bold = true;
    auto* coins = Label(scene, "TotalEarning", panel, {500, -300}, {220, 50}, "0", 32, Colours::kYellow);
    Label(scene, "CoinIcon", panel, {380, -300}, {60, 50}, "\xF0\x9F\xAA\x99", 32);
    menu->TotalEarning = coins;

    Action(scene, "btn_play", panel, {0, -40}, {360, 100}, "Play", Colours::kGreen)->onClick.Add(menu, &Main_Menu::Play);
    Action(scene, "btn_settings", panel, {-200, 90}, {180, 70}, "Settings", Colours::kBlue)
        ->onClick.Add(menu, &Main_Menu::Settings);
    Action(scene, "btn_rateUs", panel, {0, 90}, {180, 70}, "Rate us", Colours::kYellow)
        ->onClick.Add(menu, &Main_Menu::RateUs);
    Action(scene, "btn_more", panel, {200, 90}, {180, 70}, "More", Colours::kBlue)->onClick.Add(menu, &Main_Menu::More);
    Action(scene, "btn_privacy", panel, {-200, 190}, {180, 60}, "Privacy", Colours::kGrey)
        ->onClick.Add(menu, &Main_Menu::Privacy);
    auto* share = Action(scene, "btn_share", panel, {0, 190}, {180, 60}, "Share", Colours::kGreen);
    auto* sharer = share->gameObject().AddComponent<ShareApp>();
    sharer->body = GameLinks::Get("storePage").value_or(std::string());
    share->onClick.Add(sharer, &ShareApp::shareText);
    Action(scene, "btn_exit", panel, {200, 190}, {180, 60}, "Exit", Colours::kRed)->onClick.Add(menu, &Main_Menu::Exit);
    BuildPromotion(scene, panel);
    // The house icon ad, shown while the main menu is up (clear until the ad arrives).
    Panel(scene, "IconAd", panel, {-520, 250}, {120, 120}, glm::vec4(1, 1, 1, 0))->gameObject().AddComponent<IconAd>();
    BuildSettings(scene, panel, *menu);
    BuildQuit(scene, panel, *menu);
    panel->SetActive(false);
    return panel;
}

// ---- Garage -----------------------------------------------------------------------------

// A vehicle's card: the figures it drives with and the jobs it can work.
std::string SpecLines(const VehicleContent& v) {
    static const char* const kJobWords[LevelNumbering::kLevelsPerCrop] = {"plough", "sow", "water", "harvest", "haul"};
    std::string jobs;
    for (int j = 0; j < LevelNumbering::kLevelsPerCrop; ++j)
        if (v.CanWork(j)) jobs += (jobs.empty() ? "" : ", ") + std::string(kJobWords[j]);
    char speed[16];
    std::snprintf(speed, sizeof speed, "%.0f", static_cast<double>(v.topSpeed));
    std::string lines = "Top speed " + std::string(speed) + " km/h\nGears " + std::to_string(v.gears);
    if (v.look.kind == VehicleLook::Kind::Oxen) {
        std::snprintf(speed, sizeof speed, "%.0f", static_cast<double>(v.tractorTopSpeed));
        lines += "\nAs a tractor " + std::string(speed) + " km/h, " + std::to_string(v.tractorGears) + " gears";
    }
    return lines + "\nWorks: " + jobs;
}

void BuildSpecs(Scene& scene, GameObject* panel, Garrage& garage, const std::vector<VehicleContent>& vehicles) {
    GameObject* specs = Box(scene, "specs", panel, {-470, 0}, {280, 300});
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const VehicleContent& spec = vehicles[i];
        GameObject* card = &Panel(scene, "Spec" + std::to_string(i), specs, {0, 0}, {280, 300}, Colours::kPanel)->gameObject();
        Label(scene, "Name", card, {0, -110}, {260, 50}, spec.name, 32, Colours::kYellow)->bold = true;
        auto* lines = Label(scene, "Lines", card, {0, 20}, {250, 180}, SpecLines(spec), 24, Colours::kText);
        lines->alignment = engine::TextAnchor::MiddleLeft;
        card->SetActive(false);
        garage.specs.emplace_back(card);
    }
}

void BuildCashDialog(Scene& scene, GameObject* panel, Garrage& garage) {
    GameObject* dialog = &Backdrop(scene, "cashDialog", panel, Colours::kShade)->gameObject();
    GameObject* box = &Panel(scene, "CashBox", dialog, {0, 0}, {600, 280}, Colours::kDialog)->gameObject();
    Label(scene, "Message", box, {0, -50}, {540, 110}, "Not enough coins yet. Win more levels to earn them!", 30,
          Colours::kText);
    Action(scene, "btn_ok", box, {0, 80}, {200, 70}, "OK", Colours::kGreen)->onClick.Add(&garage, &Garrage::Ok);
    dialog->SetActive(false);
    garage.cashDialog = dialog;
}

GameObject* BuildGarage(Scene& scene, GameObject* canvas, Garrage*& out, const std::vector<VehicleContent>& vehicles) {
    // Camera mode: this backdrop is drawn behind the 3D vehicles.
    GameObject* panel = &Backdrop(scene, "GunSelectionPanel", canvas, {0.55f, 0.74f, 0.90f, 1})->gameObject();
    Panel(scene, "Field", panel, {0, 200}, {1280, 320}, {0.36f, 0.55f, 0.27f, 1});
    Panel(scene, "Stand", panel, {0, 95}, {460, 70}, {0.60f, 0.55f, 0.45f, 1});
    auto* garage = panel->AddComponent<Garrage>();
    out = garage;
    // Entries 0 to 3 follow the stored prices every frame; at least four, whatever the table holds.
    for (const VehicleContent& v : vehicles) garage->prices.push_back(v.price);
    if (garage->prices.size() < 4) garage->prices.resize(4, 0);
    Label(scene, "Heading", panel, {0, -310}, {600, 60}, "Choose your tractor", 40, Colours::kText)->bold = true;
    garage->TotalEarning = Label(scene, "TotalEarning", panel, {500, -300}, {220, 50}, "0", 32, Colours::kYellow);
    garage->price = Label(scene, "price", panel, {0, 200}, {400, 60}, "", 40, Colours::kYellow);
    auto* lock = Label(scene, "lockPic", panel, {0, -200}, {120, 120}, "\xF0\x9F\x94\x92", 80);
    garage->lockPic = &lock->gameObject();
    Action(scene, "btn_left", panel, {-240, 40}, {90, 90}, "<", Colours::kBlue)->onClick.Add(garage, &Garrage::LeftArrow);
    Action(scene, "btn_right", panel, {240, 40}, {90, 90}, ">", Colours::kBlue)->onClick.Add(garage, &Garrage::RightArrow);
    auto* buy = Action(scene, "buyBtn", panel, {0, 290}, {260, 80}, "Buy", Colours::kYellow);
    buy->onClick.Add(garage, &Garrage::Buy);
    garage->buyBtn = &buy->gameObject();
    auto* next = Action(scene, "nextBtn", panel, {0, 290}, {260, 80}, "Next", Colours::kGreen);
    next->onClick.Add(garage, &Garrage::Next);
    garage->nextBtn = &next->gameObject();
    Action(scene, "btn_garageBack", panel, {-540, 300}, {160, 64}, "Back", Colours::kGrey)
        ->onClick.Add(garage, &Garrage::Back);
    BuildSpecs(scene, panel, *garage, vehicles);
    BuildCashDialog(scene, panel, *garage);
    panel->SetActive(false);
    return panel;
}

// ---- Mission selection ------------------------------------------------------------------

const char* const kCropCaptions[kCrops] = {"\xF0\x9F\x8C\xBE Wheat", "\xF0\x9F\x8C\xBB Sunflower", "\xF0\x9F\x8C\xBD Corn",
                                           "\xF0\x9F\x8D\x9A Rice", "\xE2\x98\x81 Cotton"};
const char* const kJobCaptions[LevelNumbering::kLevelsPerCrop] = {"Plough", "Sow", "Water", "Harvest", "Transport"};

// A level button in its locked look: click disabled, highlight (child 0) hidden, lock (child 5) shown.
GameObject* LevelButton(Scene& scene, GameObject* parent, int level, glm::vec2 at, MissionSelection& missions) {
    auto* button = Action(scene, "Level" + std::to_string(level), parent, at, {190, 190}, "", Colours::kGreen);
    GameObject* o = &button->gameObject();
    Panel(scene, "Highlight", o, {0, 0}, {190, 190}, glm::vec4(1, 0.9f, 0.3f, 0.45f))->gameObject().SetActive(false);
    Label(scene, "Number", o, {0, -35}, {180, 80}, std::to_string(LevelNumbering::JobOf(level) + 1), 64, Colours::kText)
        ->bold = true;
    Label(scene, "Job", o, {0, 45}, {180, 40}, kJobCaptions[LevelNumbering::JobOf(level)], 26, Colours::kText);
    Box(scene, "Spacer1", o, {0, 0}, {0, 0});
    Box(scene, "Spacer2", o, {0, 0}, {0, 0});
    GameObject* lock = &Panel(scene, "Lock", o, {0, 0}, {190, 190}, glm::vec4(0.1f, 0.1f, 0.1f, 0.7f))->gameObject();
    Label(scene, "LockIcon", lock, {0, -10}, {120, 120}, "\xF0\x9F\x94\x92", 70);
    button->onClick.Add(&missions, &MissionSelection::LevelSelected, level);
    button->SetEnabled(false);
    return o;
}

GameObject* RewardedButton(Scene& scene, GameObject* parent, int level, glm::vec2 at, MissionSelection& missions) {
    auto* button = Action(scene, "Rewarded" + std::to_string(level), parent, at, {190, 60},
                          "\xF0\x9F\x8E\xAC Unlock", Colours::kYellow);
    button->onClick.Add(&missions, &MissionSelection::ShowUnlockRewarded, level);
    button->onClick.Add(&missions, &MissionSelection::WatchUnlockVideo);
    return &button->gameObject();
}

void BuildLevelPanels(Scene& scene, GameObject* panel, MissionSelection& missions) {
    GameObject* list = Box(scene, "LevelList", panel, {0, 30}, {1200, 460});
    auto* scroll = Box(scene, "sb", list, {0, 250}, {1100, 16})->AddComponent<engine::Scrollbar>();
    scroll->SetSize(1);
    auto* holder = list->AddComponent<LevelsScrollbar>();
    holder->sb = scroll;
    for (int crop = 0; crop < kCrops; ++crop) {
        GameObject* levels = Box(scene, "LevelPanel" + std::to_string(crop), list, {0, 0}, {1200, 460});
        Label(scene, "Crop", levels, {0, -200}, {600, 60}, kCropCaptions[crop], 40, Colours::kYellow)->bold = true;
        for (int job = 0; job < LevelNumbering::kLevelsPerCrop; ++job) {
            const int level = crop * LevelNumbering::kLevelsPerCrop + job;
            const float x = -460.0f + 230.0f * static_cast<float>(job);
            missions.Buttons.emplace_back(LevelButton(scene, levels, level, {x, -20}, missions));
            missions.rewardedBtns.emplace_back(RewardedButton(scene, levels, level, {x, 120}, missions));
        }
        Action(scene, "PanelBack" + std::to_string(crop), levels, {-520, -200}, {140, 56}, "Crops", Colours::kGrey)
            ->onClick.Add(&missions, &MissionSelection::PanelBack);
        levels->SetActive(false);
        missions.panels.emplace_back(levels);
    }
}

void BuildModePanel(Scene& scene, GameObject* panel, MissionSelection& missions) {
    GameObject* modes = Box(scene, "modePanel", panel, {0, 30}, {1200, 460});
    Label(scene, "Heading", modes, {0, -200}, {600, 60}, "Pick a crop", 40, Colours::kYellow)->bold = true;
    for (int crop = 0; crop < kCrops; ++crop) {
        const float x = -480.0f + 240.0f * static_cast<float>(crop);
        Action(scene, "Crop" + std::to_string(crop), modes, {x, 0}, {210, 210}, kCropCaptions[crop], Colours::kGreen)
            ->onClick.Add(&missions, &MissionSelection::ModeSelected, crop);
    }
    missions.modePanel = modes;
}

void BuildMissionDialogs(Scene& scene, GameObject* panel, MissionSelection& missions) {
    GameObject* dialog = &Backdrop(scene, "rewardedDialogue", panel, Colours::kShade)->gameObject();
    GameObject* box = &Panel(scene, "DialogueBox", dialog, {0, 0}, {640, 280}, Colours::kDialog)->gameObject();
    missions.rewardedDialogueText = Label(scene, "rewardedDialogueText", box, {0, -50}, {580, 110}, "", 30, Colours::kText);
    Action(scene, "btn_closeDialogue", box, {0, 80}, {200, 70}, "OK", Colours::kGreen)
        ->onClick.Add(&missions, &MissionSelection::CloseDialogue);
    dialog->SetActive(false);
    missions.rewardedDialogue = dialog;

    GameObject* loading = &Backdrop(scene, "loadingUI", panel, {0.20f, 0.30f, 0.16f, 1})->gameObject();
    Label(scene, "Loading", loading, {0, -40}, {600, 60}, "Getting the field ready\xE2\x80\xA6", 36, Colours::kText);
    missions.loadingBar = LevelBar(scene, "loadingBar", loading, {0, 40}, {700, 30}, Colours::kYellow);
    missions.loadingBar->SetFillAmount(0);
    loading->SetActive(false);
    missions.loadingUI = loading;
}

GameObject* BuildMissionSelection(Scene& scene, GameObject* canvas, MissionSelection*& out) {
    GameObject* panel = &Backdrop(scene, "MissionSelectionPanel", canvas, {0.36f, 0.56f, 0.30f, 1})->gameObject();
    auto* missions = panel->AddComponent<MissionSelection>();
    out = missions;
    missions->TotalEarning = Label(scene, "TotalEarning", panel, {500, -300}, {220, 50}, "0", 32, Colours::kYellow);
    BuildModePanel(scene, panel, *missions);
    BuildLevelPanels(scene, panel, *missions);
    Action(scene, "btn_missionBack", panel, {-540, 300}, {160, 64}, "Back", Colours::kGrey)
        ->onClick.Add(missions, &MissionSelection::Back);
    Action(scene, "btn_missionPlay", panel, {0, 300}, {300, 80}, "Play", Colours::kGreen)
        ->onClick.Add(missions, &MissionSelection::Play);
    BuildMissionDialogs(scene, panel, *missions);
    panel->SetActive(false);
    return panel;
}

}  // namespace

void BuildMenuScene(Scene& scene) {
    // The garage shows the vehicles of play, from the same content table.
    FarmContentResult farm = LoadFarmContent(GamePlayContentFile());
    if (!farm.content) throw engine::EngineError(farm.error);
    const std::vector<VehicleContent>& vehicles = farm.content->vehicles;
    Sound(scene, "ClickSound", "click", false, false);
    Sound(scene, "AudioSource", "music_loop", true, true);

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();

    Main_Menu* menu = nullptr;
    Garrage* garage = nullptr;
    MissionSelection* missions = nullptr;
    GameObject* menuPanel = BuildMainMenu(scene, canvas, menu);
    GameObject* garagePanel = BuildGarage(scene, canvas, garage, vehicles);
    GameObject* missionPanel = BuildMissionSelection(scene, canvas, missions);
    BuildWorld(scene, *garage, vehicles);

    menu->SelectionPanel = garagePanel;
    garage->MainMenuPanel = menuPanel;
    garage->MissionSelectionPanel = missionPanel;
    missions->SelectionPanel = garagePanel;

    auto* selector = scene.CreateObject("PanelSelector")->AddComponent<EnableRespectivePanel>();
    selector->MenuPanel = menuPanel;
    selector->GunSelectionPanel = garagePanel;
    selector->MissionSelectionPanel = missionPanel;
}

void RegisterMenuScene() { engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder(BuildMenuScene)); }
