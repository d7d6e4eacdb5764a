/*
 * Finds the mediation facade's scene object for this network's ads, or null when its Instance
 * refers to nothing.
 */
#include "game/ads/adapters/AudienceOwner.h"

#include "engine/core/GameObject.h"
#include "game/ads/OrvaneAdsMediation.h"

namespace Orvane::Adpater::AudienceNetwork {

engine::GameObject* FacadeObject() {
    OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get();
    return facade ? &facade->gameObject() : nullptr;
}

}  // namespace Orvane::Adpater::AudienceNetwork
