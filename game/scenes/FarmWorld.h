#pragma once

struct GamePlayParts;

// The land of the farm: dirt roads from the yard to the five fields, trees and hills, the
// barn, the pond, the rice paddy's water, the sun and the air.
void BuildFarmWorld(GamePlayParts& parts);
// The meadow and the solid floor under everything; call it after every other part is built.
void BuildFarmGround(GamePlayParts& parts);
