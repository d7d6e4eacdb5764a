/*
 * Turns a SceneName into text by using its number as a table index, with "?" for values outside 0
 * to 10.
 */
#include "game/ads/NetworkType.h"

const char* SceneNameText(NetworkType::SceneName name) {
    // The order must follow the enumeration: LevelFail is 7 and reads names[7].
    static const char* const names[] = {"MainMenu",  "LevelSelection", "PlayerSelection", "Gameplay",
                                        "Store",     "Paused",         "LevelComplete",   "LevelFail",
                                        "MidScene1", "MidScene2",      "MidScene3"};
    const int i = static_cast<int>(name);
    return i >= 0 && i <= 10 ? names[i] : "?";
}
