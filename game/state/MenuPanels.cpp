#include "game/state/MenuPanels.h"

#include "engine/core/ResetRegistry.h"

int MenuPanels::menuPanelNum = 0;

namespace {
// A fresh run starts with the main menu.
[[maybe_unused]] const bool kMenuPanelsReset = engine::ResetRegistry::Register("MenuPanels",
                                                                               [] { MenuPanels::menuPanelNum = 0; });
}  // namespace
