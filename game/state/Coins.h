#pragma once
#include <cstdint>
#include <limits>

// Coin arithmetic on the stored 32-bit total: a sum past either end stops at that end, so a
// win near the top never wraps a player's coins into a debt.
namespace Coins {

constexpr std::int32_t Add(std::int32_t total, std::int64_t change) {
    const std::int64_t sum = static_cast<std::int64_t>(total) + change;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace Coins
