#pragma once

struct GamePlayParts;

// The vehicles of `tractorArr`, built inactive for the level set-up to activate: vehicle 0
// is the draught vehicle (two oxen and a driver with plough or sprayer, one animal with the
// seed cart, or the tractor look) with the mounted harvest implement and the trailer;
// vehicles 1 to 3 are the garage's tractors. Also the vehicle camera "drive_cam", which
// follows the same list, and the bindings of the attach and detach buttons.
void BuildFarmVehicles(GamePlayParts& parts);
