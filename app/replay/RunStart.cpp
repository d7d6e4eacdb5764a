/*
 * Fixes the random seeds and threading of a run, and loads the scene it begins in.
 */
#include "app/replay/RunStart.h"

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Application.h"
#include "game/state/General.h"
#include "sdk/common/Runtime.h"

namespace tillwick {

void MakeRunRepeatable(uint64_t seed) {
    engine::Application::SetSeed(seed);
    engine::Random::Global().Seed(seed);
    sdk::Runtime::Get().SetThreaded(false);
}

void StartAt(int level) {
    if (level >= 0) {
        // The level is set before the load, so it is in place when the scene starts.
        General::CurrentLevel = level;
        engine::SceneManager::LoadScene("GamePlay");
    } else {
        engine::SceneManager::LoadScene(0);
    }
}

}  // namespace tillwick
