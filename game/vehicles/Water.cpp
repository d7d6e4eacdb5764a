#include "game/vehicles/Water.h"

#include "engine/core/Configured.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void Water::Start() { rend = &engine::Configured::Need<engine::MeshRenderer>(*this, gameObject(), "gameObject"); }

void Water::Update() {
    const float offset = static_cast<float>(engine::Time::GameTime() * scrollSpeed);
    rend->material().SetTextureOffset(engine::Material::kMainTex, {offset, offset});
}
