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

    // Shows the crop target's first marker, hands every vehicle the standing implement,
    // sets the camera and, on transport levels, mounts the trailer.
    void Start() override;
    // Offers the attach (or detach) button while touching the standing implement.
    void OnCollisionStay(engine::Collision& collision) override;
    // Hides both buttons when any contact ends.
    void OnCollisionExit(engine::Collision& collision) override;
    // Field areas, bundles and the storage point.
    void OnTriggerEnter(engine::Collider& other) override;

    // Bound to the attach button: hides the standing implement and shows the mounted one.
    void EnableMachineWithPanel();
    // Bound to the detach button. Attaching cannot be undone, so this changes nothing.
    void DisableMachineWithPanel();

private:
    void ReachStoragePoint();
    void LoadBundle(engine::GameObject& bundle);
    void ReachFieldArea();
};
