#include "game/vehicles/Water.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/field/Wiring.h"

void Water::Start() { rend = &Wiring::Need<engine::MeshRenderer>(gameObject(), "MeshRenderer"); }

void Water::Update() {
    const float offset = static_cast<float>(engine::Time::GameTime() * scrollSpeed);
    rend->material().SetTextureOffset(engine::Material::kMainTex, {offset, offset});
}
