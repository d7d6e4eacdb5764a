/*
 * Scrolls a surface's main texture diagonally, by an offset worked out afresh from the game clock.
 */
#include "game/vehicles/Water.h"

#include "engine/core/FieldCheck.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

std::vector<engine::FieldProblem> Water::Missing() const {
    return engine::FieldCheck().Carries<engine::MeshRenderer>(gameObject(), "gameObject").Problems();
}

void Water::Start() { rend = gameObject().GetComponent<engine::MeshRenderer>(); }

void Water::Update() {
    // At the default speed of 0.2, 10 seconds of game time give 2.0.
    const float offset = static_cast<float>(engine::Time::GameTime() * scrollSpeed);
    rend->material().SetTextureOffset(engine::Material::kMainTex, {offset, offset});
}
