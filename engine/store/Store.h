#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/store/SqliteDatabase.h"
#include "engine/store/SqliteStatement.h"

namespace engine {

// Integer and float settings by key. Reads and writes work on memory at once; a file-backed
// store writes changed keys behind to <dataDir>/settings.db, in one transaction at most every
// kFlushDelay, so a per-frame write costs next to nothing and a kill loses at most that much.
class Store {
public:
    // Where the store reads the time for its flush delay: its own steady clock, never the game's.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // How long after the first unsaved write Tick writes it to disk.
    static constexpr std::chrono::milliseconds kFlushDelay{250};
    // The settings file's name inside the data folder.
    static constexpr const char* kFileName = "settings.db";

    // A store held in memory only (no file).
    explicit Store(Clock clock = {});
    // A store backed by <dataDir>/settings.db (see Open).
    explicit Store(const std::filesystem::path& dataDir, Clock clock = {});
    // Writes what is unsaved before letting go of the file.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (or creates) <dataDir>/settings.db and loads its values in place of the ones in memory.
    // A broken file is moved aside (logged) and the store starts empty with a fresh file.
    // False when no file can be used at all; the store then keeps working in memory.
    bool Open(const std::filesystem::path& dataDir);
    // Writes what is unsaved and closes the file; the values stay readable in memory.
    void Close();
    // Whether a file backs the store.
    bool IsPersistent() const { return db_.IsOpen(); }
    // The backing file (empty for a memory store).
    const std::filesystem::path& FilePath() const { return file_; }

    // The int under key; fallback when the key is missing or holds a float.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    // The float under key; fallback when the key is missing or holds an int.
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    // Whether the key holds a value of either type.
    bool HasKey(std::string_view key) const;
    // Stores an int under key (replacing a float there); the same value again costs nothing.
    void SetInt(std::string_view key, std::int32_t value);
    // Stores a float under key (replacing an int there); the same value again costs nothing.
    void SetFloat(std::string_view key, float value);
    // Removes one key.
    void DeleteKey(std::string_view key);
    // Removes every key.
    void DeleteAll();

    // Called by the frame loop every frame: writes unsaved keys once kFlushDelay has passed
    // since the first of them was written.
    void Tick();
    // Writes unsaved keys now, in one transaction; false when the write failed (they stay unsaved).
    bool Flush();
    // How many keys wait to be written.
    size_t UnsavedCount() const { return unsaved_.size() + (clearAll_ ? 1 : 0); }
    // SQLite transactions this store has committed.
    std::uint64_t TransactionsCommitted() const { return transactions_; }

private:
    using Value = std::variant<std::int32_t, float>;

    void Set(std::string_view key, Value value);
    void MarkUnsaved(std::string_view key, std::optional<Value> value);
    bool Load();
    bool WriteUnsaved();

    Clock clock_;
    SqliteDatabase db_;
    SqliteStatement upsert_;
    SqliteStatement erase_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys changed since the last flush; nothing means the key was deleted.
    std::map<std::string, std::optional<Value>, std::less<>> unsaved_;
    bool clearAll_ = false;
    std::optional<std::chrono::steady_clock::time_point> unsavedSince_;
    std::uint64_t transactions_ = 0;
    bool failing_ = false;
};

}  // namespace engine
