#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class AnimatorController;
}

// The on-foot flow of a seeding level: the farmer walks to the cart and boards it, fetches
// seed at the shop, drives to the field and steps down there to sow by hand.
class SeedingLevels : public engine::Behaviour {
    TW_COMPONENT(SeedingLevels)
    TW_METHODS

public:
    static engine::Ref<SeedingLevels> instance;                       // the scene's seeding controller
    std::shared_ptr<const engine::AnimatorController> newController;  // the farmer's sowing animations
    engine::Ref<engine::GameObject> vehicle;                          // the draught vehicle
    engine::Ref<engine::GameObject> farmer;                           // the farmer on foot; child 1 shows when sowing
    engine::Ref<engine::GameObject> fCam;                             // the farmer's camera
    engine::Ref<engine::GameObject> cf2;                              // the on-foot controls, shown and hidden by scale
    engine::Ref<engine::GameObject> drive_canvas;                     // the vehicle's driving controls
    engine::Ref<engine::GameObject> drive_cam;                        // the vehicle camera
    engine::Ref<engine::GameObject> doorTriggObj;                     // the trigger at the vehicle door
    engine::Ref<engine::GameObject> sittingFarmer;                    // the farmer seated on the vehicle
    engine::Ref<engine::GameObject> shopkeeper;                       // the shopkeeper figure
    engine::Ref<engine::GameObject> cartSacks;                        // the seed sacks on the cart
    engine::Ref<engine::GameObject> seedingTrigg;                     // the trigger where sowing begins
    engine::Ref<engine::GameObject> shop;                             // the seed shop; its first child shows with it
    std::vector<engine::Ref<engine::GameObject>> seedingFarmerPOS;    // per crop: the farmer's start
    std::vector<engine::Ref<engine::GameObject>> fieldFarmerPOS;      // per crop: where sowing begins
    std::vector<engine::Ref<engine::GameObject>> seedingTriggerPOS;   // per crop: the sowing trigger's place
    std::vector<engine::Ref<engine::GameObject>> shopPOS;             // per crop: the shop's place
    int lvlNum = 0;                                                   // the crop of the seeding level

    // The cast, the triggers, the shop and a marker of each kind per crop.
    std::vector<engine::FieldProblem> Missing() const override;
    // Publishes itself; on a seeding level puts the farmer on foot beside the frozen cart.
    void Start() override;
    // Bound to the door's board button: the farmer takes the cart.
    void DoorFunction();
    // The cart has reached the shop: the shopkeeper loads the seed for 3 seconds.
    void ShopFunction();
    // The seed is loaded: the cart may drive on to the field.
    void DisableShopkeeper();
    // The cart has reached the field: the farmer steps down to sow.
    void StartSeeding();

    // Copies a marker's local position and world Euler angles onto the object.
    static void PlaceAt(engine::GameObject& object, const engine::GameObject& marker);
    // Whether the guide panel of the seeding tutorial is to be shown now.
    static bool GuideWanted();

private:
    void SetOnFoot(bool onFoot);
    void Freeze(bool frozen, bool withAttachment);
};
