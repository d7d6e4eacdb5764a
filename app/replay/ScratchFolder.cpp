#include "app/replay/ScratchFolder.h"

#include <unistd.h>

#include <string>

namespace tillwick {

ScratchFolder::ScratchFolder(const char* purpose) {
    static int counter = 0;
    std::error_code ec;
    path_ = std::filesystem::temp_directory_path(ec) /
            ("tillwick-" + std::string(purpose) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_, ec);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tillwick
