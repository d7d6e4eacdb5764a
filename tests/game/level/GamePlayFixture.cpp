/*
 * Builds the scenes the level tests play in and implements the helpers that drive and inspect
 * them. SetUp registers the scene builders, Play selects a level and loads "GamePlay", and the
 * builder then creates the objects, wires them into UIScript and LevelClock and applies the test's
 * configure hook. The other helpers find objects by name in the active scene, so they depend on
 * Play having run and on the names given here.
 */
#include "GamePlayFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdGuard.h"
#include "game/ads/OrvaneAdsMediation.h"
#include "game/level/LevelAds.h"
#include "game/level/LevelClock.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"

namespace leveltest {
namespace {

constexpr int kLevels = LevelNumbering::kLevelCount;

using engine::GameObject;
using engine::Ref;

// The active flag is set before the caller adds components, so components of a node made inactive
// are added to an inactive object.
GameObject* Node(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(active);
    return o;
}

engine::Text* TextNode(const std::string& name, GameObject* parent = nullptr) {
    return Node(name, parent)->AddComponent<engine::Text>();
}

// The clip is silent: 2205 samples at 22050 Hz in one channel last 0.1 s. With playOnAwake off, a
// sound counts as playing only after something starts it.
void AddSound(GameObject& object) {
    auto* source = object.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip = engine::AudioClip::FromPcm(object.name, engine::PcmSound{22050, 1, std::vector<int16_t>(2205, 0)});
}

// Element i is also child i of a parent that had no children before, so code that indexes children
// and code that indexes the list reach the same object.
std::vector<Ref<GameObject>> Row(const std::string& prefix, int count, GameObject* parent, bool active) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < count; ++i) out.emplace_back(Node(prefix + std::to_string(i), parent, active));
    return out;
}

void BuildGamePlay(const std::function<void(UIScript&)>& configure) {
    GameObject* host = Node("UI");
    AddSound(*host);  // the typing tick
    auto* ui = host->AddComponent<UIScript>();
    auto* clock = host->AddComponent<LevelClock>();

    for (const char* name : {"ClickSound", "SuccessSOUND", "FailSOUND", "AudioSource"}) AddSound(*Node(name));

    ui->LevelsParent = Node("LevelsParent");
    Row("Level", kLevels, ui->LevelsParent.Get(), false);
    ui->machineAreaParent = Node("machineAreaParent");
    Row("MachineArea", kLevels, ui->machineAreaParent.Get(), false);
    ui->POS = Row("POS", kLevels, Node("Markers"), true);
    for (int i = 0; i < kLevels; ++i) {
        // Each marker has its own pose, so a start position reveals which marker was used: marker
        // 3 is at (3, 5, 6) and turned by 30 degrees.
        ui->POS[static_cast<size_t>(i)]->transform().SetLocalPosition({float(i), 5.0f, 2.0f * float(i)});
        ui->POS[static_cast<size_t>(i)]->transform().SetLocalEulerAngles({0, 10.0f * float(i), 0});
    }
    ui->tractorArr = Row("Tractor", 3, nullptr, false);
    ui->Fields = Row("Field", LevelNumbering::kCropCount, nullptr, true);

    GameObject* canvas = Node("Canvas");
    ui->coinSound = Node("coinSound", canvas, false);
    ui->btn_pause = Node("btn_pause", canvas);
    ui->objective = Node("objective", canvas, false);
    ui->objText = TextNode("objText", ui->objective.Get());
    ui->btn_okay = Node("btn_okay", ui->objective.Get());
    ui->btn_okay->AddComponent<engine::Button>();
    ui->dia_pause = Node("dia_pause", canvas, false);
    ui->dia_success = Node("dia_success", canvas, false);
    ui->TotalEarning = TextNode("TotalEarning", ui->dia_success.Get());
    ui->scoreText = TextNode("scoreText", ui->dia_success.Get());
    ui->dia_failed = Node("dia_failed", canvas, false);
    ui->dia_settings = Node("dia_settings", canvas, false);
    ui->dia_note = Node("dia_note", canvas, false);

    ui->rateUsPopup = Node("rateUsPopup", canvas, false);
    ui->rateGroup = Node("rateGroup", ui->rateUsPopup.Get());
    ui->stars = Row("star", 5, ui->rateUsPopup.Get(), false);
    ui->emojis = Row("emoji", 5, ui->rateUsPopup.Get(), false);
    ui->rateUsResponse = TextNode("rateUsResponse", ui->rateUsPopup.Get());

    ui->Guide1Panel = Node("Guide1Panel", canvas, false);
    // The step pictures are added before the text, which makes them children 0 to 3. Anything
    // inserted ahead of them would shift the child indices.
    Row("Guide1Step", 4, ui->Guide1Panel.Get(), false);
    ui->guide1Text = TextNode("guide1Text", ui->Guide1Panel.Get());
    ui->Guide2Panel = Node("Guide2Panel", canvas, false);
    Row("Guide2Step", 4, ui->Guide2Panel.Get(), false);
    ui->guide2Text = TextNode("guide2Text", ui->Guide2Panel.Get());
    clock->countdownText = TextNode("countdownText", canvas);

    ui->loadingScreenBG = Node("loadingScreenBG", canvas);
    ui->loadingBar = Node("loadingBar", ui->loadingScreenBG.Get())->AddComponent<engine::Image>();
    ui->loadingBar->SetFillAmount(0);

    for (int i = 0; i < kLevels; ++i) {
        ui->objTextArray.push_back("Objective " + std::to_string(i));
        // Level 0 scores 100, level 1 scores 200 and so on, so a payout tells which level's entry
        // was read.
        ui->scoreArray.push_back(100 * (i + 1));
    }
    for (int i = 0; i < 4; ++i) {
        ui->guide1_Arr.push_back("G1 step " + std::to_string(i));
        ui->guide2_Arr.push_back("G2 step " + std::to_string(i));
    }
    // The hook runs last so that it can replace any default above. It may be unset, and calling an
    // empty std::function would throw.
    if (configure) configure(*ui);
}

}  // namespace

void GamePlayTest::SetUp() {
    EngineTest::SetUp();
    engine::Application::SetHeadless(true);
    // Offline is the starting state, so a test that needs the network has to ask for it.
    SetOnline(false);
    // A negative id means the request carries none, and only the operation name is recorded.
    // ShowBanner with id 1 becomes "ShowBanner 1".
    LevelAds::requested().Add(
        [this](const std::string& op, int id) { adCalls.push_back(id < 0 ? op : op + " " + std::to_string(id)); });

    engine::SceneManager::AddToBuild("Splash", engine::PlainBuilder([](engine::Scene&) {}));
    engine::SceneManager::AddToBuild("Menu", engine::PlainBuilder([](engine::Scene&) { Node("MenuRoot"); }));
    // The builder reads configure when the scene is built, not here, so a test can change it
    // between two Play calls.
    engine::SceneManager::AddToBuild("GamePlay",
                                     engine::PlainBuilder([this](engine::Scene&) { BuildGamePlay(configure); }));
}

// The level is set before loading because the new scene starts with it. A failed ASSERT returns
// only from this function; the calling test carries on.
void GamePlayTest::Play(int level) {
    General::CurrentLevel = level;
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePlay"));
    Frames(1, kFrame);
    ASSERT_EQ(ActiveSceneName(), "GamePlay");
}

// A reference cannot stand for a missing object, so this throws, and GoogleTest reports the
// exception as a failure of the test.
UIScript& GamePlayTest::ui() const {
    UIScript* ui = UIScript::instance.Get();
    if (!ui) throw std::runtime_error("no UIScript published");
    return *ui;
}

GameObject& GamePlayTest::Obj(const std::string& name) const {
    GameObject* o = engine::SceneManager::GetActiveScene().Find(name, true);
    if (!o) throw std::runtime_error("no object '" + name + "' in the scene");
    return *o;
}

std::string GamePlayTest::TextOf(const std::string& name) const { return Obj(name).GetComponent<engine::Text>()->text; }

engine::AudioSource& GamePlayTest::Sound(const std::string& name) const {
    return *Obj(name).GetComponent<engine::AudioSource>();
}

// Each name must exist in the active scene, since Sound goes through Obj, which throws for a
// missing one. A sound object added to the scene needs an entry here too.
void GamePlayTest::StopSounds() const {
    for (const char* name : {"UI", "ClickSound", "SuccessSOUND", "FailSOUND", "AudioSource"}) Sound(name).Stop();
}

bool GamePlayTest::OkInteractable() const { return Obj("btn_okay").GetComponent<engine::Button>()->interactable(); }

bool GamePlayTest::RunUntilScene(const std::string& name) {
    // The name is checked before each frame, so no frame runs if the scene is already active. The
    // limit of 20 frames amounts to 1 s at kFrame.
    for (int i = 0; i < 20 && ActiveSceneName() != name; ++i) Frames(1, kFrame);
    return ActiveSceneName() == name;
}

std::string GamePlayTest::ActiveSceneName() const { return engine::SceneManager::GetActiveScene().name(); }

void GamePlayTest::SetOnline(bool online) {
    // The flag is captured by value because the probe outlives this call.
    AdGuard::SetReachabilityProbe([online] { return online; });
}

void GamePlayTest::WithAds(bool online) {
    SetOnline(online);
    GameObject* facade = GameObject::Create("OrvaneAds");
    facade->AddComponent<OrvaneAdsMediation>();
}

}  // namespace leveltest
