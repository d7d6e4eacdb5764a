#pragma once
#include <filesystem>

namespace engine {

// Where the game finds its shipped assets and keeps its player data.
class Paths {
public:
    // The assets folder: set by the app; defaults to $TW_ASSETS, then ./assets next to the
    // executable's source checkout, then the current folder's assets/.
    static const std::filesystem::path& AssetRoot();
    static void SetAssetRoot(const std::filesystem::path& root);
    // The player's data folder (settings, analytics): --data-dir, else $XDG_DATA_HOME/tillwick,
    // else ~/.local/share/tillwick. Not created here.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    static std::filesystem::path DefaultDataDir();
};

}  // namespace engine
