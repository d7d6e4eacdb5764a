#pragma once

struct GamePlayParts;

// The land of the farm: grass, dirt roads from the yard to the five fields, fences, trees,
// the barn, the pond, the rice paddy's water, the sun and the air; the five crop areas with
// their progress triggers, the five scenic fields (`Fields`), the storage points and the
// guidance arrow with its ten targets.
void BuildFarmWorld(GamePlayParts& parts);
// The meadow and the solid floor under everything; call it after every other part is built.
void BuildFarmGround(GamePlayParts& parts);
