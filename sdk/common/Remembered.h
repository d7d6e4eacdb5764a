#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace sdk {

// How many past calls (requests, metadata objects) a library object keeps for inspection: a long
// session makes one on every screen without end, and only the recent ones are ever read.
inline constexpr size_t kRememberedCalls = 16;

// Appends the item, dropping the oldest beyond kRememberedCalls.
template <class T>
void Remember(std::vector<T>& list, T item) {
    if (list.size() >= kRememberedCalls)
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(kRememberedCalls - 1));
    list.push_back(std::move(item));
}

}  // namespace sdk
