#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class Text;
class Texture;
}  // namespace engine

// The vehicle selection panel of the "Menu" scene: shows one vehicle at a time with its price,
// buys vehicles with coins and hands the chosen one on as "SelectedVehicle".
class Garrage : public engine::Behaviour {
    TW_COMPONENT(Garrage)
    TW_METHODS

public:
    engine::Ref<engine::GameObject> MissionSelectionPanel;     // target of Next (carries MissionSelection)
    engine::Ref<engine::GameObject> MainMenuPanel;             // target of Back (carries Main_Menu)
    int count = 0;                                             // index of the vehicle shown
    std::vector<engine::Ref<engine::GameObject>> tractors;     // the 3D vehicles, one per index
    std::vector<engine::Ref<engine::GameObject>> specs;        // one panel of vehicle details per index
    std::vector<int> prices;                                   // coins per index; 0..3 rewritten every frame
    engine::Ref<engine::GameObject> nextBtn;                   // the Next button
    engine::Ref<engine::GameObject> buyBtn;                    // the Buy button
    engine::Ref<engine::GameObject> lockPic;                   // lock over a vehicle not owned
    int currCarPrice = 0;                                      // price of the shown vehicle as of the last frame
    engine::Ref<engine::Text> price;                           // the price or "Owned"
    engine::Ref<engine::Text> TotalEarning;                    // shows "TotalScore"
    engine::Ref<engine::GameObject> cashDialog;                // "not enough coins"; its button calls Ok
    std::shared_ptr<engine::Material> coloredMat;              // shared material following the shown vehicle
    std::vector<std::shared_ptr<engine::Texture>> coloredTex;  // its "_MainTex" per vehicle index
    engine::Ref<engine::GameObject> buyConfirm;                // "Buy ... for N coins?" with Buy and Cancel
    engine::Ref<engine::Text> buyQuestion;                     // the question on buyConfirm
    engine::Ref<engine::GameObject> celebration;               // shown for a moment after a purchase
    std::vector<std::string> vehicleNames;                     // per index, for the question; may be short
    float celebrationSeconds = 2.5f;

    // The two panels it leads to, a details panel, a price and a texture per vehicle, the
    // buttons, texts and dialogs; vehicleNames may be short.
    std::vector<engine::FieldProblem> Missing() const override;
    // Nothing is selected until Next.
    void Awake() override;
    // Camera canvas, panel number 2, vehicle 0.
    void OnEnable() override;
    // Back key, coins, prices, vehicle details, price text, buttons.
    void Update() override;

    // Stepping through the vehicles.
    void LeftArrow();
    void RightArrow();
    // Shows vehicle c directly (the material is left as it is).
    void Select_Sniper(int c);
    // Buys the shown vehicle when the coins suffice, else opens cashDialog.
    void Buy();
    // Closes cashDialog.
    void Ok();
    // The Buy button: asks before spending coins; without enough of them, opens cashDialog.
    void AskToBuy();
    // buyConfirm's Buy: closes it, buys, and celebrates the new vehicle.
    void ConfirmBuy();
    // buyConfirm's Cancel: closes it, spending nothing.
    void CancelBuy();
    // Hides the celebration.
    void EndCelebration();
    // On an owned vehicle: stores it ("SelectedVehicle", and "ChosenVehicle" for level set-up)
    // and opens the mission selection.
    void Next();
    // Back to the main menu, storing nothing.
    void Back();
    // Removes the first position tween of the scene.
    void OnDisableTween();

    // Shows vehicle j only.
    void ActiveVehicles(int j);
    void HideAllVehicles();

    static constexpr const char* kOwned = "Owned";
    // Vehicles 0 to 3 have their prices (0, then the stored keys) written every frame.
    static constexpr size_t kPricedVehicles = 4;

private:
    bool Owns(int vehicle) const;  // by its "Unlocked" key
    void ShowTexture(int vehicle);
    void LeaveForMainMenu();
    int Wrap(int index) const;
};
