/*
 * Runs the vehicle selection panel: browsing, buying and choosing a vehicle, then leaving for the
 * missions or the main menu. The handlers move count and swap the visible model, while Update
 * derives the spec sheet, price, lock and buttons from count each frame. Buying therefore charges
 * currCarPrice as the last Update left it, and Next trusts the buy button's state. Coins and
 * ownership live in Prefs, so Update picks up a purchase without being told. OnEnable puts the
 * canvas in camera mode, and both ways out put it back to overlay.
 */
#include "game/menus/Garrage.h"

#include <algorithm>
#include <string>

#include "engine/core/Configured.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCheck.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/Text.h"
#include "game/level/SceneSound.h"
#include "game/menus/EnableRespectivePanel.h"
#include "game/menus/Main_Menu.h"
#include "game/menus/MenuAds.h"
#include "game/menus/MenuCanvas.h"
#include "game/menus/MissionSelection.h"
#include "game/state/Coins.h"

using engine::GameObject;
using engine::Prefs;

const engine::MethodTable Garrage::methods{
    TW_METHOD(Garrage, LeftArrow),
    TW_METHOD(Garrage, RightArrow),
    TW_METHOD(Garrage, Select_Sniper),
    TW_METHOD(Garrage, Buy),
    TW_METHOD(Garrage, Ok),
    TW_METHOD(Garrage, Next),
    TW_METHOD(Garrage, Back),
    TW_METHOD(Garrage, OnDisableTween),
    TW_METHOD(Garrage, AskToBuy),
    TW_METHOD(Garrage, ConfirmBuy),
    TW_METHOD(Garrage, CancelBuy),
    TW_METHOD(Garrage, EndCelebration),
};

std::vector<engine::FieldProblem> Garrage::Missing() const {
    // Specs and textures are indexed by vehicle number, so their required sizes follow the vehicle
    // list. Prices have a floor of their own because Update writes entries 0 to 3 however many
    // vehicles there are.
    const size_t vehicles = tractors.size();
    return engine::FieldCheck()
        .Carries<MissionSelection>(MissionSelectionPanel, "MissionSelectionPanel")
        .Carries<Main_Menu>(MainMenuPanel, "MainMenuPanel")
        .EntriesSet(tractors, 1, "tractors")
        .EntriesSet(specs, vehicles, "specs")
        .Entries(prices, std::max<size_t>(kPricedVehicles, vehicles), "prices")
        .Set(nextBtn, "nextBtn")
        .Set(buyBtn, "buyBtn")
        .Set(lockPic, "lockPic")
        .Set(price, "price")
        .Set(TotalEarning, "TotalEarning")
        .Set(cashDialog, "cashDialog")
        .Set(coloredMat, "coloredMat")
        .Entries(coloredTex, vehicles, "coloredTex")
        .Set(buyConfirm, "buyConfirm")
        .Set(buyQuestion, "buyQuestion")
        .Set(celebration, "celebration")
        .Problems();
}

void Garrage::Awake() { Prefs::SetInt("SelectedVehicle", 0); }

void Garrage::OnEnable() {
    MenuCanvas::SetMode(*this, engine::Canvas::RenderMode::Camera);
    EnableRespectivePanel::menuPanelNum = 2;
    // Each visit starts at vehicle 0, whatever was chosen before, so the model and texture are
    // reset with it.
    count = 0;
    ActiveVehicles(0);
    ShowTexture(0);
    // A question or a celebration left from the last visit is over.
    buyConfirm->SetActive(false);
    celebration->SetActive(false);
}

void Garrage::Update() {
    // The back key answers an open question first; the garage stays.
    if (engine::Input::BackKeyDown() && buyConfirm->activeSelf()) {
        CancelBuy();
    } else if (engine::Input::BackKeyDown()) {
        SceneSound::Play(*this, "ClickSound");
        SetEnabled(false);
        LeaveForMainMenu();
        MenuAds::HideBanner();
        // The rest of this frame's steps still run.
    }
    TotalEarning->text = std::to_string(Prefs::GetInt("TotalScore"));

    // Vehicle 0 is free; the other three prices are read from Prefs again each frame, replacing
    // whatever the list held.
    prices[0] = 0;
    prices[1] = Prefs::GetInt("tractorPrice_01");
    prices[2] = Prefs::GetInt("tractorPrice_02");
    prices[3] = Prefs::GetInt("tractorPrice_03");

    for (size_t i = 0; i < tractors.size(); ++i) specs[i]->SetActive(static_cast<int>(i) == count);

    count = Wrap(count);

    // The text reads last frame's price first, so it follows a change of vehicle one frame late.
    price->text = currCarPrice != 0 && !Owns(count) ? std::to_string(currCarPrice) : kOwned;
    currCarPrice = prices.at(static_cast<size_t>(count));

    // A price of 0 settles the matter before ownership is looked up. Buy and next are opposites,
    // so exactly one of them is active after each update.
    const bool forSale = currCarPrice != 0 && !Owns(count);
    buyBtn->SetActive(forSale);
    nextBtn->SetActive(!forSale);
    lockPic->SetActive(forSale);
}

void Garrage::LeftArrow() {
    SceneSound::Play(*this, "ClickSound");
    // Steps back with wrap-around: with 4 vehicles, 0 goes to 3 and 3 goes to 2.
    count = count - 1 < 0 ? static_cast<int>(tractors.size()) - 1 : count - 1;
    ActiveVehicles(count);
    ShowTexture(count);
}

void Garrage::RightArrow() {
    SceneSound::Play(*this, "ClickSound");
    count = count + 1 >= static_cast<int>(tractors.size()) ? 0 : count + 1;
    ActiveVehicles(count);
    ShowTexture(count);
}

void Garrage::Select_Sniper(int c) {
    SceneSound::Play(*this, "ClickSound");
    // Checked before count changes, since count later indexes the prices and textures.
    engine::Configured::Entry(*this, tractors, c,
                              "tractors");  // an index outside the vehicles is a configuration fault
    count = c;
    ActiveVehicles(c);
}

void Garrage::Buy() {
    SceneSound::Play(*this, "ClickSound");
    const int coins = Prefs::GetInt("TotalScore");
    // Having exactly the price is enough. When short, the models are hidden behind the cash dialog
    // until Ok brings the current one back.
    if (coins < currCarPrice) {
        HideAllVehicles();
        cashDialog->SetActive(true);
        return;
    }
    // Widened to 64 bits before the minus sign, so the negation cannot overflow. With 500 coins
    // and a price of 300, 200 are stored.
    Prefs::SetInt("TotalScore", Coins::Add(coins, -static_cast<std::int64_t>(currCarPrice)));
    // The vehicle's own number is the mark of ownership: buying vehicle 2 stores 2 under
    // "Unlocked2", which is what Owns compares.
    Prefs::SetInt("Unlocked" + std::to_string(count), count);
}

void Garrage::AskToBuy() {
    if (Prefs::GetInt("TotalScore") < currCarPrice) {
        // Buy makes the same comparison, opens the cash dialog and plays the click itself, so no
        // click is played here.
        Buy();  // not enough coins: nothing to confirm
        return;
    }
    SceneSound::Play(*this, "ClickSound");
    // The names are not among the fields Missing checks, so a list shorter than the vehicles falls
    // back to a general wording.
    const std::string name = count < static_cast<int>(vehicleNames.size()) ? vehicleNames[static_cast<size_t>(count)]
                                                                           : "this vehicle";
    buyQuestion->text = "Buy " + name + " for " + std::to_string(currCarPrice) + " coins?";
    buyConfirm->SetActive(true);
}

void Garrage::ConfirmBuy() {
    buyConfirm->SetActive(false);
    // Read before Buy, which changes the answer: the celebration is for a vehicle that went from
    // not owned to owned in this call.
    const bool owned = Owns(count);
    Buy();
    if (owned || !Owns(count)) return;  // coins spent elsewhere in the meantime: cashDialog is open
    // Drops the pending end of an earlier celebration, which would otherwise cut this one short.
    CancelInvoke("EndCelebration");
    GameObject& cheer = *celebration;
    cheer.SetActive(false);  // so its sound plays again on a second purchase
    cheer.SetActive(true);
    Invoke("EndCelebration", celebrationSeconds);
}

void Garrage::CancelBuy() {
    SceneSound::Play(*this, "ClickSound");
    buyConfirm->SetActive(false);
}

void Garrage::EndCelebration() { celebration->SetActive(false); }

void Garrage::Ok() {
    SceneSound::Play(*this, "ClickSound");
    cashDialog->SetActive(false);
    ActiveVehicles(count);
}

void Garrage::Next() {
    // Relies on Update having set the button for the current vehicle.
    if (buyBtn->activeSelf()) return;  // only an owned vehicle goes on
    SceneSound::Play(*this, "ClickSound");
    EnableRespectivePanel::menuPanelNum = 3;
    gameObject().SetActive(false);
    SetEnabled(false);
    HideAllVehicles();
    Prefs::SetInt("SelectedVehicle", count);
    // Level set-up rewrites "SelectedVehicle" at every start; the choice itself is kept here.
    Prefs::SetInt("ChosenVehicle", count);
    MissionSelectionPanel->SetActive(true);
    MissionSelectionPanel->GetComponent<MissionSelection>()->SetEnabled(true);
    MenuCanvas::SetMode(*this, engine::Canvas::RenderMode::Overlay);
}

void Garrage::Back() {
    SceneSound::Play(*this, "ClickSound");
    LeaveForMainMenu();
    SetEnabled(false);
    MenuAds::HideBanner();
}

// Shared by Back and the back key in Update; each caller disables this component and hides the
// banner itself. Hiding the models is a separate step from deactivating the panel.
void Garrage::LeaveForMainMenu() {
    gameObject().SetActive(false);
    MainMenuPanel->SetActive(true);
    MainMenuPanel->GetComponent<Main_Menu>()->SetEnabled(true);
    HideAllVehicles();
    MenuCanvas::SetMode(*this, engine::Canvas::RenderMode::Overlay);
}

// Removes one tween per call, the first found on an active object. Returning right after the
// removal also means the scene's object list is not walked any further once it has been touched.
void Garrage::OnDisableTween() {
    for (const auto& object : engine::Engine::Get().ActiveScene().Objects()) {
        if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
        if (auto* tween = object->GetComponent<engine::TweenPosition>()) {
            engine::GameObject::Destroy(tween);
            return;
        }
    }
}

// Exactly one model is shown for a valid j; an index outside the list would hide them all.
void Garrage::ActiveVehicles(int j) {
    for (size_t i = 0; i < tractors.size(); ++i) tractors[i]->SetActive(static_cast<int>(i) == j);
}

void Garrage::HideAllVehicles() {
    for (const auto& tractor : tractors) tractor->SetActive(false);
}

bool Garrage::Owns(int vehicle) const { return Prefs::GetInt("Unlocked" + std::to_string(vehicle)) == vehicle; }

// Changes the main texture of the one material held in coloredMat, so it has to be called again
// when another vehicle is shown. An index past the textures throws from at().
void Garrage::ShowTexture(int vehicle) {
    coloredMat->SetTexture(engine::Material::kMainTex, coloredTex.at(static_cast<size_t>(vehicle)));
}

// Brings an index that stepped off either end back into the list: with 4 vehicles, -1 becomes 3
// and 4 becomes 0. Anything above 4 is returned unchanged.
int Garrage::Wrap(int index) const {
    const int n = static_cast<int>(tractors.size());
    if (index < 0) return n - 1;
    if (index == n) return 0;
    return index;
}
