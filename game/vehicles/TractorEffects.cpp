/*
 * Shows and hides the harvest dust as work starts and stops, and publishes the tractor through
 * `current`.
 */
#include "game/vehicles/TractorEffects.h"

#include "game/state/LevelNumbering.h"

void TractorEffects::Start() { current = this; }

void TractorEffects::StartWork(int job) {
    // Other jobs, or an unset particle object, change nothing.
    if (job == LevelNumbering::Harvesting && machineDustParticles) machineDustParticles->SetActive(true);
}

void TractorEffects::StopWork(int job) {
    if (job == LevelNumbering::Harvesting && machineDustParticles) machineDustParticles->SetActive(false);
}
