#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/store/Store.h"

namespace engine {

// The process-wide settings store the game talks to. Until Open is called (and after
// UseMemory) it works in memory only, so tests and tools need no file.
class Prefs {
public:
    // Makes <dataDir>/settings.db the current store (the previous one is flushed and closed).
    // False when no file could be used; the game then runs on in-memory settings.
    static bool Open(const std::filesystem::path& dataDir);
    // Writes what is unsaved and closes the file; the values stay readable in memory.
    static void Close();
    // Starts a fresh, empty in-memory store (for tests and headless tools).
    static void UseMemory();
    // The current store, for counters and for code that takes a Store&.
    static Store& Current();

    // The int under key (0 when missing or holding a float).
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    // Stores an int under key.
    static void SetInt(std::string_view key, std::int32_t value);
    // The float under key (0 when missing or holding an int).
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    // Stores a float under key.
    static void SetFloat(std::string_view key, float value);
    // Whether the key holds a value.
    static bool HasKey(std::string_view key);
    // Removes one key.
    static void DeleteKey(std::string_view key);
    // Removes every key.
    static void DeleteAll();
    // Called by the frame loop every frame: writes behind when due.
    static void Tick();
    // Writes unsaved keys now; false when the write failed. The one entry point for "save now"
    // (exit, a signal, a page being hidden).
    static bool Flush();
    // What the player should be told about the store, once: the first call after it appeared
    // returns it, later calls return nothing until something new happens.
    static std::optional<StoreNotice> TakeNotice();
};

}  // namespace engine
