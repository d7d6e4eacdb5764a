#pragma once
#include <string>

#include "game/ads/AdNetworkAdapter.h"
#include "game/ads/NetworkType.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
}  // namespace engine

// A native-ad adapter: fills the screen's own widgets with an ad and shows their panel.
class NativeBase : public AdNetworkAdapter {
public:
    // Sets the adapter up once, with the network's ids and the user's consent.
    virtual void Initialize(const std::string& id, const std::string& appId, NetworkType::Consent consent) = 0;
    // Requests an ad for these widgets; the register object is activated when it has arrived.
    virtual void LoadAd(engine::GameObject* registerObject, engine::RawImage* adIcon, engine::RawImage* adChoices,
                        engine::Text* adHeadline, engine::Text* adCallToAction) = 0;
    // Hides the register object.
    virtual void HideAd() = 0;
};
