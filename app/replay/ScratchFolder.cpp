#include "app/replay/ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace tillwick {

ScratchFolder::ScratchFolder(const char* purpose) {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp picks a name nobody can guess and creates it ours alone (mode 0700), or fails: it
    // never reuses, empties or follows a folder someone else made.
    std::string pattern = (base / ("tillwick-" + std::string(purpose) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot make a scratch folder in " + base.string() + ": " + std::strerror(errno);
        engine::Log::Error(error_);
        return;
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tillwick
