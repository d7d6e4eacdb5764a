#pragma once
#include <filesystem>

namespace tillwick {

// A fresh, empty data folder under the temporary folder, removed with everything in it when
// it goes: replays and default autoplay runs keep their settings there, never in the player's.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tillwick
