#include "game/ads/AdapterFactory.h"

void RegisterBuildAdapters(AdapterFactory& factory) { (void)factory; }
