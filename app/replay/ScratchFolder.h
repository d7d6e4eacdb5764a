#pragma once
#include <filesystem>
#include <string>

namespace tillwick {

// A fresh, empty data folder of a name nobody can guess (mkdtemp) under the temporary folder,
// removed with everything in it when it goes: tool runs keep their settings there, never in
// the player's.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* purpose);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // The folder; empty when none could be made (error() says why).
    const std::filesystem::path& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    std::filesystem::path path_;
    std::string error_;
};

}  // namespace tillwick
