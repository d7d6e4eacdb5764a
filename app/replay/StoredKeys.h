#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/replay/Recording.h"

namespace tillwick {

// Every key of the settings store with its value, in key order, read back from the store's
// file after writing it out (the store keeps no list of its keys), but for the window's stored
// 3D scale; nothing, with the reason in `error`, when the store has no file.
std::optional<std::vector<StoredKey>> ReadStoredKeys(std::string& error);

// Puts the keys into the settings store as they are.
void WriteStoredKeys(const std::vector<StoredKey>& keys);

}  // namespace tillwick
