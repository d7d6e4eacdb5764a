/*
 * Empties the build list before adding the three scenes, so a repeated call starts afresh; the
 * order of the calls sets the build numbers.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/controls/GameControls.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/GameStatics.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SplashScene.h"

void RegisterGameScenes() {
    engine::SceneManager::ClearBuild();
    controls::DefineGameControls();
    RegisterGameStatics();
    RegisterSplashScene();
    RegisterMenuScene();
    RegisterGamePlayScene();
}
