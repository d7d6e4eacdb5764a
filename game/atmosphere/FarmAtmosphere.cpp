/*
 * Applies the render settings once, on waking, and resets them on destruction.
 */
#include "game/atmosphere/FarmAtmosphere.h"

void FarmAtmosphere::Awake() { engine::RenderSettings::Current() = settings; }

void FarmAtmosphere::OnDestroy() { engine::RenderSettings::Reset(); }
