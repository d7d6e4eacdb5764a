#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/replay/Recording.h"

namespace tillwick {

// How a replay differs from its recording, told as the first difference found; nothing
// when they agree.

// The digests taken at the same completed seconds.
std::optional<std::string> DigestDifference(const std::vector<StateDigest>& recorded,
                                            const std::vector<StateDigest>& replayed);
// The analytics events, in order.
std::optional<std::string> EventDifference(const std::vector<std::string>& recorded,
                                           const std::vector<std::string>& replayed);
// The stored keys at the end (both in key order).
std::optional<std::string> KeyDifference(const std::vector<StoredKey>& recorded,
                                         const std::vector<StoredKey>& replayed);

}  // namespace tillwick
