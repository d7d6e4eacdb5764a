#pragma once

// Publishes the game's cross-scene statics by name, for QA scripts ("CurrentLevel", "menuPanelNum").
void RegisterGameStatics();
