#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/scenes/LevelContent.h"

// A bought tractor's look: body, bonnet, cab and wheels in its paint, under `parent` with the
// ground at the parent's origin. Play and the garage's stand both build it here, so the tractor
// the garage shows is the one that drives. `paintwork`: a material for the body's paint (the
// garage's shared paint over a white body); without one the body wears its paint itself.
void BuildTractorLook(engine::GameObject* parent, const VehicleLook& look,
                      const std::shared_ptr<engine::Material>& paintwork = nullptr);
