#pragma once

struct GamePlayParts;

// The on-foot cast of the seeding levels: the farmer (the character controller's fixed name)
// with his camera "fCam" and throwing hand, the door trigger at the cart with its board
// button, the seated farmer and the seed sacks on the cart, the shop with its shopkeeper and
// trigger, the sowing trigger, the seed to throw, and `SeedingLevels` with its five-entry
// marker arrays. Call after the vehicles and the HUD.
void BuildFarmSeeding(GamePlayParts& parts);
