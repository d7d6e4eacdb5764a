#pragma once

struct GamePlayParts;

// The vehicles of `tractorArr`, from the content's vehicle table (the one the garage shows),
// built inactive for the level set-up to activate: vehicle 0 is the draught vehicle (two oxen
// and a driver with plough or sprayer, one animal with the seed cart, or the tractor look);
// the others are tractors. Each carries the mounted harvest implement and the trailer. Also the vehicle camera
// "drive_cam", which follows the same list, and the bindings of the attach and detach buttons.
void BuildFarmVehicles(GamePlayParts& parts);
