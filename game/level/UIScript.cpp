/*
 * Drives one level's screen: it sets the scene up, types the objective, shows the result, pause,
 * rating and guide panels, and loads the next scene. Awake switches on the parts of
 * General::CurrentLevel and places the vehicle, then Start prepares the texts and starts the
 * typing. After that BtnOk starts LevelClock, and SuccessFunction or FailFunction leads to its
 * dialog after a delay. Time scale, the listener's pause and the stored preferences are shared
 * with other code, so a method that freezes the game relies on a later one to release it.
 */
#include "game/level/UIScript.h"

#include "engine/core/Configured.h"
#include "engine/core/FieldCheck.h"
#include "game/level/SceneSound.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/level/GameLinks.h"
#include "game/level/LevelAds.h"
#include "game/level/LevelClock.h"
#include "game/level/LevelVehicle.h"
#include "game/level/LoadErrorPanel.h"
#include "game/level/SceneLoad.h"
#include "game/state/Coins.h"
#include "game/state/General.h"
#include "game/state/LevelNumbering.h"
#include "game/state/MenuPanels.h"

engine::Ref<UIScript> UIScript::instance;

// Invoke is given method names as text, so renaming a method listed here means changing those
// strings too, for example "Dia_Success" in SuccessFunction.
const engine::MethodTable UIScript::methods{
    TW_METHOD(UIScript, ShowObjective), TW_METHOD(UIScript, SuccessFunction), TW_METHOD(UIScript, FailFunction),
    TW_METHOD(UIScript, Dia_Success),   TW_METHOD(UIScript, Dia_Failed),      TW_METHOD(UIScript, Btn_Paused),
    TW_METHOD(UIScript, PauseFunction), TW_METHOD(UIScript, Btn_Resume),      TW_METHOD(UIScript, Btn_Settings),
    TW_METHOD(UIScript, Settings_Back), TW_METHOD(UIScript, Btn_MainMenu),    TW_METHOD(UIScript, Btn_Restart),
    TW_METHOD(UIScript, Btn_Next),      TW_METHOD(UIScript, BtnLevels),       TW_METHOD(UIScript, VehicleSelection),
    TW_METHOD(UIScript, ShowRatePopup), TW_METHOD(UIScript, Stars),           TW_METHOD(UIScript, RateUs),
    TW_METHOD(UIScript, NoThanks),      TW_METHOD(UIScript, BtnOk),           TW_METHOD(UIScript, Guide1_OK),
    TW_METHOD(UIScript, Guide2_OK),     TW_METHOD(UIScript, disableGuide),    TW_METHOD(UIScript, Note_OK),
    TW_METHOD(UIScript, LoadTheLevel),
};

namespace {

constexpr float kVehicleHeight = 1.278f;
constexpr float kSuccessDialogDelay = 2.0f;
constexpr float kFailDialogDelay = 1.5f;
// Counted from the opening of the success dialog, so the pop-up comes 2.0 + 2.25 = 4.25 s after
// the win.
constexpr float kRatePopupDelay = 2.25f;
constexpr float kGuideCloseDelay = 2.0f;
constexpr double kTypingEpsilon = 1e-6;  // frame times summed in floats land a hair short of a due time

// Keeps the children in their order, because Awake picks one by level number.
std::vector<engine::Ref<engine::GameObject>> ChildrenOf(engine::GameObject& parent) {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (engine::GameObject* child : parent.transform().Children()) out.emplace_back(child);
    return out;
}

}  // namespace

// ---- level set-up ----

std::vector<engine::FieldProblem> UIScript::Missing() const {
    // The check gathers its findings and returns them together, so several gaps in a scene show up
    // in one go.
    engine::FieldCheck check;
    check.Set(TotalEarning, "TotalEarning")
        .Set(coinSound, "coinSound")
        .Set(btn_pause, "btn_pause")
        .Set(objective, "objective")
        .Set(dia_pause, "dia_pause")
        .Set(dia_success, "dia_success")
        .Set(dia_failed, "dia_failed")
        .Set(dia_settings, "dia_settings")
        .Set(dia_note, "dia_note")
        .Carries<engine::Button>(btn_okay, "btn_okay")
        .Set(rateUsPopup, "rateUsPopup")
        .Set(rateGroup, "rateGroup")
        .Set(rateUsResponse, "rateUsResponse")
        .Set(objText, "objText")
        .Set(scoreText, "scoreText")
        .Set(loadingScreenBG, "loadingScreenBG")
        .Set(loadingBar, "loadingBar")
        .Children(Guide1Panel, kGuideSteps, "Guide1Panel")
        .Children(Guide2Panel, kGuideSteps, "Guide2Panel")
        .Entries(guide1_Arr, kGuideSteps, "guide1_Arr")
        .Entries(guide2_Arr, kGuideSteps, "guide2_Arr")
        .Set(guide1Text, "guide1Text")
        .Set(guide2Text, "guide2Text")
        .EntriesSet(stars, kRatingStars, "stars")
        .EntriesSet(emojis, kRatingStars, "emojis")
        .EntriesSet(tractorArr, 1, "tractorArr")
        .EntriesSet(Fields, LevelNumbering::kCropCount, "Fields");
    // The per-level parts the level being loaded needs; a level outside the list is found
    // when it is set up.
    if (const int level = General::CurrentLevel; LevelNumbering::IsValidLevel(level)) {
        // The lists are indexed from 0, so level 3 needs four entries.
        const auto needed = static_cast<size_t>(level) + 1;
        check.Children(LevelsParent, level + 1, "LevelsParent")
            .Children(machineAreaParent, level + 1, "machineAreaParent")
            .EntriesSet(POS, needed, "POS")
            .Entries(objTextArray, needed, "objTextArray")
            .Entries(scoreArray, needed, "scoreArray");
    } else {
        check.Set(LevelsParent, "LevelsParent").Set(machineAreaParent, "machineAreaParent").EntriesSet(POS, 0, "POS");
    }
    return check.Problems();
}

void UIScript::Awake() {
    const int level = General::CurrentLevel;
    // A dialog of the level played before may have left the scale at 0; play has to begin at
    // normal speed.
    engine::Time::SetTimeScale(1);
    instance = this;
    t1y = kVehicleHeight;
    LevelAds::ShowBanner();
    // The garage's choice plays where it can work the job; otherwise, and without one, vehicle 0.
    const LevelVehicle* choice = gameObject().GetComponent<LevelVehicle>();
    // Written before it is read back below, so a vehicle stored by an earlier level does not carry
    // over.
    engine::Prefs::SetInt("SelectedVehicle", choice ? choice->InPlay(level) : 0);

    levels = ChildrenOf(*LevelsParent);
    engine::Configured::Entry(*this, levels, level, "levels")->SetActive(true);
    machineArea = ChildrenOf(*machineAreaParent);
    engine::Configured::Entry(*this, machineArea, level, "machineArea")->SetActive(true);

    const int vehicle = engine::Prefs::GetInt("SelectedVehicle");
    engine::GameObject& tractor = *engine::Configured::Entry(*this, tractorArr, vehicle, "tractorArr");
    const engine::Transform& marker = engine::Configured::Entry(*this, POS, level, "POS")->transform();
    // The marker gives x and z, while the height is t1y: a marker at (10, 5, 20) puts the vehicle
    // at (10, 1.278, 20).
    tractor.transform().SetLocalPosition({marker.LocalPosition().x, t1y, marker.LocalPosition().z});
    tractor.transform().SetEulerAngles(marker.EulerAngles());
    tractor.SetActive(true);

    // CropGroup is asked only for a level inside the valid range, as its result is used as an
    // index.
    if (LevelNumbering::IsValidLevel(level))
        engine::Configured::Entry(*this, Fields, LevelNumbering::CropGroup(level), "Fields")->SetActive(false);
}

void UIScript::Start() {
    const int level = General::CurrentLevel;
    // Dia_Failed and Btn_Paused pause the listener, and VehicleSelection leaves it as it is, so a
    // new level releases it here.
    engine::AudioListener::SetPause(false);
    loadingScreenBG->SetActive(false);
    score = engine::Configured::Entry(*this, scoreArray, level, "scoreArray");
    objText->text = engine::Configured::Entry(*this, objTextArray, level, "objTextArray");
    if (const LevelVehicle* choice = gameObject().GetComponent<LevelVehicle>()) {
        // Says which vehicle drives when the garage's choice cannot work this job.
        if (const std::string note = choice->Note(level); !note.empty()) objText->text += "\n" + note;
    }
    engine::Analytics::CustomEvent("LevelStart", {{"level", level}});

    textComp = objText;
    // Taken after the vehicle note has been added, so the note is typed too; the visible text is
    // then emptied for TypeText to fill.
    message = textComp->text;
    textComp->text.clear();
    // TypeText plays this source for each character, so it has to be set before ShowObjective.
    tictic = gameObject().GetComponent<engine::AudioSource>();
    // TypeText unlocks the button when it has finished, which keeps BtnOk from starting the level
    // halfway through the text.
    btn_okay->GetComponent<engine::Button>()->SetInteractable(false);

    ShowObjective();
}

void UIScript::ShowObjective() {
    StartCoroutine(TypeText());
    objective->SetActive(true);
}

engine::Routine UIScript::TypeText() {
    // One whole character per pause: a typed prefix never ends inside a character. Character k
    // is due letterPause × k after the first, on the game clock rather than after the frame that
    // typed the one before, so a frame longer than the pause types every character due by then
    // and the text takes the same game time at any frame rate.
    // A pause of 0 still types one character a frame.
    const std::string text = message;
    // Offsets and lengths point into the local copy, which lives as long as the routine and is
    // untouched by later changes to message.
    const std::vector<engine::Codepoint> characters = engine::Utf8::Decode(text);
    double due = engine::Time::GameTime();  // the first is due at once
    size_t typed = 0;
    for (;;) {
        const size_t before = typed;
        // With a pause of 0.05 s and a frame of 0.12 s, the characters due at 0.05 and 0.10 are
        // both typed and the next is due at 0.15. With a pause of 0 every character is due at
        // once, so the last condition limits the frame to one.
        while (typed < characters.size() && engine::Time::GameTime() + kTypingEpsilon >= due &&
               (letterPause > 0 || typed == before)) {
            textComp->text.append(text, characters[typed].offset, characters[typed].length);
            tictic->Play();
            due += letterPause;
            ++typed;
        }
        // The button frees once the last character's pause is over.
        if (typed == characters.size() && engine::Time::GameTime() + kTypingEpsilon >= due) break;
        co_await engine::NextFrame{};
    }
    // Ten characters at 0.05 s are typed by 0.45 s and the button frees at 0.5 s. An empty message
    // frees it on the first pass.
    btn_okay->GetComponent<engine::Button>()->SetInteractable(true);
}

// ---- level result ----

void UIScript::SuccessFunction() {
    // A win stops the clock first, so a clock running out in the same moments cannot lose it.
    if (LevelClock* clock = LevelClock::instance.Get()) clock->LevelWon();
    SceneSound::Play(*this, "SuccessSOUND");
    // Coins, the next level's lock and the stars are stored by Dia_Success, not here.
    Invoke("Dia_Success", kSuccessDialogDelay);
    scoreText->text = std::to_string(score);
}

// No win is checked for here. LevelClock does not call this after LevelWon; another caller has to
// see to that itself, for instance with LevelClock::WonInThisScene.
void UIScript::FailFunction() {
    SceneSound::Play(*this, "FailSOUND");
    Invoke("Dia_Failed", kFailDialogDelay);
}

void UIScript::Dia_Success() {
    const int level = General::CurrentLevel;
    SceneSound::Of(*this, "AudioSource").SetEnabled(false);
    // Levels 0, 2, 4 and so on lead to the rating question; ShowRatePopup decides at its own time
    // whether it still fits.
    if (level % 2 == 0) Invoke("ShowRatePopup", kRatePopupDelay);
    coinSound->SetActive(true);
    // The last level, kLevelCount - 1, has no successor: with a count of 10, level 8 writes the
    // key of level 9 and level 9 writes none.
    if (level <= LevelNumbering::kLevelCount - 2) engine::Prefs::SetInt("lvl_lockstate" + std::to_string(level + 1), 0);
    btn_pause->SetActive(false);
    dia_success->SetActive(true);
    engine::Analytics::CustomEvent("LevelComplete", {{"level", level}});
    // A replayed win comes through here as well and adds its score again.
    const int total = Coins::Add(engine::Prefs::GetInt("TotalScore"), score);
    engine::Prefs::SetInt("TotalScore", total);
    TotalEarning->text = std::to_string(total);
    // Stars are the game's own addition: the best of every level is kept, a slower replay
    // never takes any away.
    const int earned = StarsEarned();
    const std::string key = LevelStars::Key(level);
    // With 3 stored and 1 earned, 3 is written back, the first row shows 1 and the second row
    // shows the best of 3.
    const int best = LevelStars::Better(engine::Prefs::GetInt(key), earned);
    engine::Prefs::SetInt(key, best);
    if (engine::Text* row = starsText.Get()) row->text = LevelStars::Row(earned);
    if (engine::Text* row = bestStarsText.Get()) {
        row->text.clear();
        if (best > earned) row->text.append("Best ").append(LevelStars::Row(best));
    }
}

// LevelWon stopped the clock before the dialog's delay, so timeLeft is still the time at the
// moment of the win. A scene without a clock is rated as 0 s left of 0, the same figures a level
// without a limit gives.
int UIScript::StarsEarned() const {
    const LevelClock* clock = LevelClock::instance.Get();
    if (!clock) return LevelStars::Earned(0, 0, starRule);
    return LevelStars::Earned(clock->timeLeft, clock->TimeLimit(), starRule);
}

// Freezes the game and the sound together. Btn_Restart and Btn_MainMenu release both again, so a
// new way out of this dialog has to consider them too.
void UIScript::Dia_Failed() {
    engine::Time::SetTimeScale(0);
    engine::AudioListener::SetPause(true);
    dia_failed->SetActive(true);
}

// ---- pause, resume, settings ----

void UIScript::Btn_Paused() {
    SceneSound::Play(*this, "ClickSound");
    engine::AudioListener::SetPause(true);
    SceneSound::Of(*this, "AudioSource").SetEnabled(false);
    PauseFunction();
}

// Freezes the game and opens the dialog but leaves the listener and the music to Btn_Paused, so
// calling it directly keeps them running.
void UIScript::PauseFunction() {
    engine::Time::SetTimeScale(0);
    dia_pause->SetActive(true);
    LevelAds::ShowInterstitial();
}

void UIScript::Btn_Resume() {
    // Released before the click, which would otherwise start on a paused listener.
    engine::AudioListener::SetPause(false);
    SceneSound::Play(*this, "ClickSound");
    SceneSound::Of(*this, "AudioSource").SetEnabled(true);
    engine::Time::SetTimeScale(1);
    dia_pause->SetActive(false);
}

void UIScript::Btn_Settings() {
    SceneSound::Play(*this, "ClickSound");
    // The time scale is not touched; LevelClock stands still because it counts this dialog among
    // its reading panels.
    dia_settings->SetActive(true);
}

void UIScript::Settings_Back() {
    SceneSound::Play(*this, "ClickSound");
    dia_settings->SetActive(false);
}

// ---- the ways out ----

void UIScript::StartLoad(const char* scene) {
    // The routine waits a frame before it asks for the scene, by which time the loading screen
    // below is switched on.
    StartCoroutine(AsynchronousLoad(scene));
    loadingScreenBG->SetActive(true);
}

void UIScript::Btn_MainMenu() {
    SceneSound::Play(*this, "ClickSound");
    engine::Time::SetTimeScale(1);
    // menuPanelNum is kept outside the scene's objects, so the value survives the switch: 1 here,
    // 2 from VehicleSelection, 3 from Btn_Next and BtnLevels.
    MenuPanels::menuPanelNum = 1;
    StartLoad(BuildScenes::kMenuName);
    engine::AudioListener::SetPause(false);
    LevelAds::HideBanner();
    LevelAds::ShowInterstitial();
}

void UIScript::Btn_Restart() {
    SceneSound::Play(*this, "ClickSound");
    engine::Time::SetTimeScale(1);
    // General::CurrentLevel is left as it is, so the reloaded scene sets up the same level.
    StartLoad(BuildScenes::kGamePlayName);
    engine::AudioListener::SetPause(false);
    LevelAds::ShowInterstitial();
}

void UIScript::Btn_Next() {
    SceneSound::Play(*this, "ClickSound");
    engine::Time::SetTimeScale(1);
    // The next level is not picked here: CurrentLevel stays unchanged and the player goes to the
    // menu with panel number 3.
    MenuPanels::menuPanelNum = 3;
    StartLoad(BuildScenes::kMenuName);
    engine::AudioListener::SetPause(false);
    LevelAds::ShowInterstitial();
}

// Unlike Btn_Next it leaves the time scale alone. The load counts frames rather than seconds, so
// it goes through at a scale of 0 too, and Awake restores 1 when a level is set up again.
void UIScript::BtnLevels() {
    SceneSound::Play(*this, "ClickSound");
    MenuPanels::menuPanelNum = 3;
    StartLoad(BuildScenes::kMenuName);
    engine::AudioListener::SetPause(false);
    LevelAds::ShowInterstitial();
}

// Unlike Btn_Next and BtnLevels, this way out requests no ad.
void UIScript::VehicleSelection() {
    SceneSound::Play(*this, "ClickSound");
    MenuPanels::menuPanelNum = 2;
    StartLoad(BuildScenes::kMenuName);
}

// ---- rating pop-up ----

void UIScript::ShowRatePopup() {
    // Only over a success dialog the player has had in view: never in place of it.
    if (!dia_success->activeInHierarchy()) return;
    // Stars sets the key to 1 while NoThanks leaves it, so a player who declines is asked again
    // after a later win on an even level.
    if (engine::Prefs::GetInt("GameRated") == 0) rateUsPopup->SetActive(true);
}

void UIScript::Stars(int num) {
    // The argument comes with the button; the pop-up's stars and faces are checked with the scene.
    if (num < 1 || num > kRatingStars)
        throw engine::EngineError("UIScript.Stars(" + std::to_string(num) + "): a rating is 1 to " +
                                  std::to_string(kRatingStars));
    // Stored as soon as a rating is chosen, so the question does not return whether or not the
    // store page opens.
    engine::Prefs::SetInt("GameRated", 1);
    // A rating of 3 lights stars 0 to 2 and shows face 2.
    for (int i = 0; i < num; ++i) stars[static_cast<size_t>(i)]->SetActive(true);
    emojis[static_cast<size_t>(num - 1)]->SetActive(true);
    rateGroup->SetActive(false);
    rateUsResponse->text = "Thank You!";
    // From 4 stars up the pop-up closes after 0.5 s and the store page opens at 1.2 s. Below that
    // it closes after 1.25 s, which leaves the thanks in view longer, and no page opens.
    if (num >= 4) {
        Invoke("RateUs", 1.2f);
        Invoke("NoThanks", 0.5f);
    } else {
        Invoke("NoThanks", 1.25f);
    }
}

void UIScript::RateUs() { GameLinks::Open("storePage"); }

void UIScript::NoThanks() { rateUsPopup->SetActive(false); }

// ---- tutorial guides ----

void UIScript::BtnOk() {
    const int job = LevelNumbering::JobOf(General::CurrentLevel);
    SceneSound::Play(*this, "ClickSound");
    engine::Time::SetTimeScale(1);
    objective->SetActive(false);
    SceneSound::Of(*this, "AudioSource").SetEnabled(true);
    // Started even when a guide opens below, because LevelClock.Update lets no time pass while a
    // guide or dialog is showing.
    if (LevelClock* clock = LevelClock::instance.Get()) clock->StartCounting();

    // The key turns 1 when Guide1_OK confirms the last step, so a guide broken off midway appears
    // again.
    if (job == LevelNumbering::Ploughing && engine::Prefs::GetInt("LevelTutorial_1") == 0) {
        Guide1Panel->SetActive(true);
        guide1Text->text = guide1_Arr.at(static_cast<size_t>(guide1_counter));
        Guide1Panel->transform().GetChild(guide1_counter).SetActive(true);
    } else if (job == LevelNumbering::Seeding && engine::Prefs::GetInt("LevelTutorial_2") == 0) {
        ShowGuide2Step();
    }
}

void UIScript::ShowGuide2Step() {
    // Guide2_OK moves the counter on from steps 1 and 2 as it closes the panel, so the next call
    // here shows the following step.
    ShowGuide2(guide2_Arr.at(static_cast<size_t>(guide2_counter)), &Guide2Panel->transform().GetChild(guide2_counter));
}

// guide2_counter stays as it is; Guide2_OK recognises the hint by its text, so what is shown has
// to be exactly kSowingHint.
void UIScript::ShowSowingHint() { ShowGuide2(kSowingHint, sowingPicture.Get()); }

// The step pictures and the sowing picture are hidden first, so one left from an earlier step
// cannot show beside the new one. With a null picture the text stands alone.
void UIScript::ShowGuide2(const std::string& text, engine::GameObject* picture) {
    Guide2Panel->SetActive(true);
    guide2Text->text = text;
    for (int i = 0; i < kGuideSteps; ++i) Guide2Panel->transform().GetChild(i).SetActive(false);
    if (engine::GameObject* sowing = sowingPicture.Get()) sowing->SetActive(false);
    if (picture) picture->SetActive(true);
}

void UIScript::Guide1_OK() {
    // The counter runs from 0 to 3: three presses move on to steps 1, 2 and 3, and the fourth
    // shows the closing text and ends the guide.
    if (guide1_counter > 2) {
        guide1Text->text = kGuide1Closing;
        // Until disableGuide runs the panel still counts as open, so LevelClock keeps waiting and
        // the vehicles stay held for these 2 s.
        Invoke("disableGuide", kGuideCloseDelay);
        engine::Prefs::SetInt("LevelTutorial_1", 1);
        return;
    }
    // Moved on first, so the picture to hide is the one at guide1_counter - 1.
    ++guide1_counter;
    guide1Text->text = guide1_Arr.at(static_cast<size_t>(guide1_counter));
    Guide1Panel->transform().GetChild(guide1_counter - 1).SetActive(false);
    Guide1Panel->transform().GetChild(guide1_counter).SetActive(true);
}

void UIScript::Guide2_OK() {
    engine::Log::Info("Guide Counter : " + std::to_string(guide2_counter));
    // Confirming the sowing hint finishes the seeding guide, so a player who has sown once
    // is not guided again.
    if (guide2Text->text == kSowingHint) guide2_counter = 4;
    // Step 0 goes straight on to step 1 in the open panel. Steps 1 and 2 close the panel and leave
    // the counter on the next step for a later ShowGuide2Step. Step 3 closes it without moving on
    // or storing anything, and 4, set above for the sowing hint, ends the guide for good.
    switch (guide2_counter) {
        case 0:
            guide2_counter = 1;
            guide2Text->text = guide2_Arr[1];
            Guide2Panel->transform().GetChild(0).SetActive(false);
            Guide2Panel->transform().GetChild(1).SetActive(true);
            break;
        case 1:
        case 2:
            Guide2Panel->transform().GetChild(guide2_counter).SetActive(false);
            ++guide2_counter;
            guide2Text->text.clear();
            Guide2Panel->SetActive(false);
            break;
        case 3:
            Guide2Panel->transform().GetChild(3).SetActive(false);
            Guide2Panel->SetActive(false);
            break;
        case 4:
            Invoke("disableGuide", kGuideCloseDelay);
            engine::Prefs::SetInt("LevelTutorial_2", 1);
            break;
        default: break;
    }
}

// Serves the end of either guide, so it closes both panels.
void UIScript::disableGuide() {
    Guide1Panel->SetActive(false);
    Guide2Panel->SetActive(false);
}

void UIScript::Note_OK() { dia_note->SetActive(false); }

// ---- scene loading ----

engine::Routine UIScript::AsynchronousLoad(std::string scene) {
    // The callback carries its own reference to the panel instead of this object and looks it up
    // when the load fails, so a panel that is not there is skipped.
    return LoadSceneBehindBar(std::move(scene), loadingBar, [panel = loadError](const std::string& error) {
        if (LoadErrorPanel* p = panel.Get()) p->Show(error);
    });
}

// Loads by build number, without holding back the switch and without moving the bar.
void UIScript::LoadTheLevel(int a) {
    loadingScreenBG->SetActive(true);
    StartCoroutine(LoadLevelWithRealProgressBar(a));
}

engine::Routine UIScript::LoadLevelWithRealProgressBar(int a) {
    const auto load = engine::SceneManager::LoadSceneAsync(a);
    co_await engine::NextFrame{};
    // The switch needs nothing from here; the routine stays only to tell the player when the
    // scene cannot be built, since the loading screen it showed would otherwise never go.
    while (load && !load->isDone()) co_await engine::NextFrame{};
    // A null load skips both the wait and this message, and the routine simply ends.
    if (load && load->failed())
        if (LoadErrorPanel* panel = loadError.Get()) panel->Show(load->error());
}
