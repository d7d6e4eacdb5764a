#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The attachment component of a vehicle: mounts the level's implement or trailer, sets the
// vehicle camera per job, and reacts to the field areas, bundles and storage point it drives into.
class EnableRespectiveMachine : public engine::Behaviour {
    TW_COMPONENT(EnableRespectiveMachine)
    TW_METHODS

public:
    engine::Ref<engine::GameObject> trolly_connector;        // the trailer coupling
    engine::Ref<engine::GameObject> btnAttach;               // the attach button
    engine::Ref<engine::GameObject> btnDetach;               // the detach button
    std::vector<engine::Ref<engine::GameObject>> Machines;   // 0 harvest implement, 1 trailer
    std::vector<engine::Ref<engine::GameObject>> BtnsPanel;  // 0 the raise/lower panel
    engine::Ref<engine::GameObject> machine;                 // the implement standing in the machine area
    bool isAttached = false;                                 // the attach operation has run

    // The buttons, the coupling, both mounted machines, the raise/lower panel and the vehicle controller.
    std::vector<engine::FieldProblem> Missing() const override;
    // Shows the crop target's first marker, hands every vehicle the standing implement,
    // sets the camera and, on transport levels, mounts the trailer.
    void Start() override;
    // Offers the attach (or detach) button while touching the standing implement.
    void OnCollisionStay(engine::Collision& collision) override;
    // Hides both buttons when any contact ends, unless the vehicle stands in the attach zone.
    void OnCollisionExit(engine::Collision& collision) override;
    // Field areas, bundles, the storage point, and the attach zone round the standing implement.
    void OnTriggerEnter(engine::Collider& other) override;
    // Leaving the attach zone takes the offer away.
    void OnTriggerExit(engine::Collider& other) override;

    // Tag of the trigger round the standing implement: inside it the attach button is offered,
    // so that it shows before the vehicle pushes against the implement and stays while it
    // stands beside it.
    static constexpr const char* kAttachZoneTag = "MachineZone";
    bool InAttachZone() const { return zoneContacts_ > 0; }

    // Bound to the attach button: hides the standing implement and shows the mounted one.
    void EnableMachineWithPanel();
    // Bound to the detach button. Attaching cannot be undone, so this changes nothing.
    void DisableMachineWithPanel();

private:
    void OfferButton();
    void HideButtons();
    void ReachStoragePoint();
    void LoadBundle(engine::GameObject& bundle);
    void ReachFieldArea();
    int zoneContacts_ = 0;  // colliders of this vehicle inside an attach zone
};
