#include "game/state/General.h"

int General::CurrentLevel = 0;
