#pragma once
#include <string>

namespace tillwick {

// The identity of the running build: the linker's build id of the program (a hash of its
// code), so a recording made by one build is refused by any other. Where the platform has
// no such note, the version and the compiler stand in.
std::string BuildId();

}  // namespace tillwick
