#pragma once

struct GamePlayParts;

// The 25 level objects under "LevelsParent" and the 25 machine areas under
// "machineAreaParent", in level order, and the vehicles' start markers `POS`. A field level's
// object carries its own field manager whose children are the patches; a transport level's
// object carries the transport manager whose children are the bundles. A harvest level's
// machine area holds the standing harvest implement, tagged "Machine".
void BuildFarmLevel(GamePlayParts& parts, int level);
// The two parents, empty; call before BuildFarmLevel.
void BuildLevelParents(GamePlayParts& parts);
