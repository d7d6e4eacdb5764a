/*
 * Puts a tractor together from separate props under one parent: shell, hood, cab and four wheels.
 * `paintwork` decides the shell alone; the other parts share the painted material.
 */
#include "game/scenes/TractorLook.h"

#include <tuple>

#include "game/scenes/FarmModels.h"
#include "game/scenes/SceneKit.h"

void BuildTractorLook(engine::GameObject* parent, const VehicleLook& look,
                      const std::shared_ptr<engine::Material>& paintwork) {
    const auto painted = FarmModels::Painted();
    if (paintwork)
        kit::Prop("Shell", parent, FarmModels::TractorShell(glm::vec4(1)), paintwork, {0, 0, 0});
    else
        kit::Prop("Shell", parent, FarmModels::TractorShell(look.paint), painted, {0, 0, 0});
    kit::Prop("Hood", parent, FarmModels::TractorHood(look.paint), painted, {0, 0, 0});
    kit::Prop("Cab", parent, FarmModels::TractorCab(), painted, {0, 0, 0});
    // Each entry is x, z and whether it is a rear wheel. Rear wheels stand wider and higher (x
    // 1.0, y 0.8) than front ones (x 0.85, y 0.48).
    for (const auto& [x, z, rear] : {std::tuple{-1.0f, -0.9f, true}, std::tuple{1.0f, -0.9f, true},
                                     std::tuple{-0.85f, 1.2f, false}, std::tuple{0.85f, 1.2f, false}})
        kit::Prop("Wheel", parent, FarmModels::TractorWheel(rear), painted, {x, rear ? 0.8f : 0.48f, z});
}
