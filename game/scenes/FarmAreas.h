#pragma once

struct GamePlayParts;

// The five crop areas ("WheatAREA" ...) with their progress triggers, fences and welcome
// signs, the five scenic fields (`Fields`), the storage points and the guidance arrow
// "Arrow" with its ten targets. Call after the HUD, the vehicles and the seeding cast.
void BuildFarmAreas(GamePlayParts& parts);
