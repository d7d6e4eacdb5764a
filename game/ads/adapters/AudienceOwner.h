#pragma once

namespace engine {
class GameObject;
}

namespace Orvane::Adpater::AudienceNetwork {

// The scene object the third network's ads are registered with: the facade's, which
// survives scene loads (null when there is no facade).
engine::GameObject* FacadeObject();

}  // namespace Orvane::Adpater::AudienceNetwork
