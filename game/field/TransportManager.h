#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// On the level object of a transport level: counts the bundles loaded into the trailer and
// turns the arrow to the storage point once all are in.
class TransportManager : public engine::Behaviour {
    TW_COMPONENT(TransportManager)

public:
    static engine::Ref<TransportManager> instance;          // the last transport controller created
    int totalBundles = 0;                                   // bundles of the level (its children)
    int bundlesCollected = 0;                               // bundles loaded so far
    std::vector<engine::Ref<engine::GameObject>> arr;       // the bundles, in child order
    std::vector<engine::Ref<engine::GameObject>> trailers;  // per vehicle: its trailer load, a load set per crop
    bool flag = false;                                      // every bundle is loaded

    // Publishes itself and collects its bundles.
    void Awake() override;
    // Once every bundle is loaded, points the arrow at the crop's storage point.
    void Update() override;

    // The bundle still standing in the field that lies nearest to a point (on the ground
    // plane), or null once all are loaded.
    engine::GameObject* NearestBundle(glm::vec3 from) const;
};
