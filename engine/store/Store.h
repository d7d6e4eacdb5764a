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
#include <vector>

#include "engine/store/DatabaseFile.h"
#include "engine/store/SqliteDatabase.h"
#include "engine/store/SqliteStatement.h"

namespace engine {

// What the player must be told about the store of this run: damage found and what was kept,
// or that progress cannot be saved.
struct StoreNotice {
    enum class Kind {
        Salvaged,     // the file was damaged; the readable values were kept in a fresh file
        Replaced,     // the file was damaged and nothing in it could be read
        ReadOnly,     // the file was read but cannot be written: this run's progress is not kept
        Unavailable,  // no file could be opened: the run starts without the saved progress
        WriteFailed,  // writing failed during the run (e.g. a full disk); retried
    };
    Kind kind;
    size_t keptKeys = 0;            // Salvaged: how many values were read back
    std::filesystem::path file;     // the settings file
    std::filesystem::path movedTo;  // Salvaged, Replaced: where the damaged file is
    std::string reason;             // what went wrong, in plain words

    // A short message for the player.
    std::string Text() const;
};

// Integer and float settings by key. Reads and writes work on memory at once; a file-backed
// store writes changed keys behind to <dataDir>/settings.db in one transaction once the oldest
// unsaved change is kFlushAfter old, so a per-frame write costs next to nothing and a kill
// loses less than kLossBound even on a loaded machine.
class Store {
public:
    // Where the store reads the time for its flush delay: its own steady clock, never the game's.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // The most a kill or a power cut may lose.
    static constexpr std::chrono::milliseconds kLossBound{250};
    // How old the oldest unsaved change is when Tick writes it: short of kLossBound by enough for
    // a late frame and the commit itself.
    static constexpr std::chrono::milliseconds kFlushAfter{200};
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
    // A damaged file is moved aside (logged) and every value still readable in it is kept in a
    // fresh file. A sound file that cannot be written is read and left as it is. False when no
    // file backs the store; it then keeps working in memory. vfs names the SQLite file layer.
    bool Open(const std::filesystem::path& dataDir, const std::string& vfs = {},
              DatabaseFile::Sync sync = DatabaseFile::Sync::Full);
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

    // Called by the frame loop every frame: writes unsaved keys once the oldest is kFlushAfter old.
    void Tick();
    // When Tick will next write (nothing when nothing waits): a loop that sleeps between frames,
    // or a browser timer, can wake for it.
    std::optional<std::chrono::steady_clock::time_point> FlushDue() const;
    // Writes unsaved keys now, in one transaction; false when the write failed (they stay unsaved).
    bool Flush();
    // How many keys wait to be written.
    size_t UnsavedCount() const { return unsaved_.size() + (clearAll_ ? 1 : 0); }
    // SQLite transactions this store has committed.
    std::uint64_t TransactionsCommitted() const { return transactions_; }
    // What the player should be told about this store, if anything (kept until Open or Close).
    const std::optional<StoreNotice>& Notice() const { return notice_; }
    // The notice if it has not been taken yet; each notice is taken once.
    std::optional<StoreNotice> TakeNotice();

private:
    using Value = std::variant<std::int32_t, float>;

    static std::optional<Value> RowValue(const SqliteStatement& rows);
    void Set(std::string_view key, Value value);
    void MarkUnsaved(std::string_view key, std::optional<Value> value);
    bool Load();
    size_t Salvage(const std::filesystem::path& damaged, const std::string& vfs);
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
    std::optional<StoreNotice> notice_;
    bool noticeTaken_ = false;
};

}  // namespace engine
