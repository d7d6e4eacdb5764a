/*
 * Keeps int and float settings in a map in memory and writes changes behind to an SQLite table.
 * Gets read the map alone; a set or delete changes the map at once and, while a database is open,
 * queues the key in unsaved_. Tick flushes once kFlushAfter has passed since the first queued
 * change or the last failed try. Flush writes the queue in one transaction and empties it only
 * after the commit, so a failed write can be repeated. Without an open database the same calls
 * work in memory and queue nothing.
 */
#include "engine/store/Store.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/DatabaseFile.h"

namespace engine {
namespace {

// These numbers are stored in the type column, so changing them would make existing files read
// wrongly.
constexpr std::int64_t kTypeInt = 0;
constexpr std::int64_t kTypeFloat = 1;

// No type affinity on value: an int stays INTEGER, a float stays REAL (a NaN becomes NULL).
constexpr const char* kCreateSql =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

const std::vector<DatabaseFile::Table>& Tables() {
    static const std::vector<DatabaseFile::Table> tables{{"settings", {"key", "type", "value"}}};
    return tables;
}

// Bitwise for floats, so that writing the same NaN every frame is also "unchanged".
template <typename Value>
bool Same(const Value& a, const Value& b) {
    // The same number under another type counts as a change: int 1 and float 1.0 differ.
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return std::get<std::int32_t>(a) == std::get<std::int32_t>(b);
}

}  // namespace

std::string StoreNotice::Text() const {
    switch (kind) {
        case Kind::Salvaged:
            return "Your saved progress was damaged. " + std::to_string(keptKeys) +
                   " saved values could still be read and have been kept. The damaged file was kept as " +
                   movedTo.string() + ".";
        case Kind::Replaced:
            return "Your saved progress was damaged and nothing in it could be read, so the game starts afresh. "
                   "The damaged file was kept as " +
                   movedTo.string() + ".";
        case Kind::ReadOnly:
            return "Your saved progress was loaded, but it cannot be saved: " + file.string() + " cannot be written (" +
                   reason + "). Progress you make now will not be kept.";
        case Kind::Unavailable:
            return "Your saved progress cannot be opened: " + file.string() + " " + reason +
                   ". The game starts without it, and progress you make now will not be kept.";
        case Kind::WriteFailed:
            return "Your progress cannot be saved right now (" + reason +
                   "). The game keeps trying; anything not saved is lost when the game closes.";
    }
    return {};
}

// An empty clock falls back to steady_clock; passing one in lets the caller control when Tick
// finds a flush due.
Store::Store(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

Store::Store(const std::filesystem::path& dataDir, Clock clock) : Store(std::move(clock)) { Open(dataDir); }

Store::~Store() { Close(); }

bool Store::Open(const std::filesystem::path& dataDir, const std::string& vfs, DatabaseFile::Sync sync) {
    // Flushes to the old file first, while the queue and the statements still belong to it.
    Close();
    values_.clear();
    unsaved_.clear();
    clearAll_ = false;
    unsavedSince_.reset();
    notice_.reset();
    noticeTaken_ = false;

    const auto file = dataDir / kFileName;
    const DatabaseFile::Outcome opened = DatabaseFile::Open(db_, file, "settings", Tables(), kCreateSql, sync, vfs);
    switch (opened.result) {
        case DatabaseFile::Result::Unavailable:
            notice_ = StoreNotice{StoreNotice::Kind::Unavailable, 0, file, {}, opened.reason};
            return false;
        case DatabaseFile::Result::ReadOnly:
            // Keep what it holds for this run; leave the file as it is.
            file_ = file;
            // The values go into the map, then the connection is closed, so later changes stay in
            // memory and are not queued. file_ is set only for the messages Load may log.
            Load();
            db_.Close();
            file_.clear();
            notice_ = StoreNotice{StoreNotice::Kind::ReadOnly, values_.size(), file, {}, opened.reason};
            return false;
        default: break;
    }
    // Both statements are prepared once and reused for every key that WriteUnsaved writes.
    upsert_ = db_.Prepare("INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)");
    erase_ = db_.Prepare("DELETE FROM settings WHERE key = ?1");
    if (!upsert_.Ok() || !erase_.Ok()) {
        Log::Error("Cannot use the settings file " + file.string() + " (" + db_.LastError() +
                   "); settings are kept in memory only");
        // The statements go before the connection, which cannot close while one is alive.
        upsert_ = {};
        erase_ = {};
        db_.Close();
        return false;
    }
    file_ = file;
    Load();
    if (opened.result == DatabaseFile::Result::Replaced) {
        // Without a moved file there is nothing to read back, and the notice becomes Replaced with
        // a count of 0.
        const size_t kept = opened.movedTo.empty() ? 0 : Salvage(opened.movedTo, vfs);
        notice_ = StoreNotice{kept ? StoreNotice::Kind::Salvaged : StoreNotice::Kind::Replaced, kept, file,
                              opened.movedTo, opened.reason};
        if (kept) {
            Log::Error("Kept " + std::to_string(kept) + " settings read back from the damaged file " +
                       opened.movedTo.string());
            // Writes the recovered values to the new file now instead of waiting for a Tick.
            Flush();
        }
    }
    return true;
}

// Turns the current row (key, type, value) into a value, or nothing when the storage class does
// not fit the type. Load and Salvage share it, so both accept the same rows.
std::optional<Store::Value> Store::RowValue(const SqliteStatement& rows) {
    const std::int64_t type = rows.ColumnInt64(1);
    const int storage = rows.ColumnType(2);
    if (rows.ColumnType(0) != SQLITE_TEXT) return std::nullopt;
    // An integer outside 32 bits is refused rather than wrapped: 3000000000 is above 2147483647
    // and gives nothing.
    if (type == kTypeInt && storage == SQLITE_INTEGER &&
        rows.ColumnInt64(2) >= std::numeric_limits<std::int32_t>::min() &&
        rows.ColumnInt64(2) <= std::numeric_limits<std::int32_t>::max())
        return Value(static_cast<std::int32_t>(rows.ColumnInt64(2)));
    // NULL reads back as NaN, because SQLite stores a bound NaN as NULL. An integer under the
    // float type is converted, so 2 reads as 2.0.
    if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL))
        return Value(storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                            : static_cast<float>(rows.ColumnDouble(2)));
    return std::nullopt;
}

bool Store::Load() {
    auto rows = db_.Prepare("SELECT key, type, value FROM settings");
    // A statement that did not compile skips the loop and ends in the error branch below. A
    // complete read ends with SQLITE_DONE.
    int code = rows.Ok() ? SQLITE_ROW : SQLITE_ERROR;
    while (rows.Ok() && (code = rows.Step()) == SQLITE_ROW) {
        const std::string key = rows.ColumnText(0);
        if (auto value = RowValue(rows)) {
            values_.emplace(key, *value);
        } else {
            // Left in the file untouched (unless the game writes the key again), so nothing is lost.
            Log::Error("The settings file " + file_.string() + " holds an unreadable entry for key '" + key +
                       "' (type " + std::to_string(rows.ColumnInt64(1)) + ", value '" + rows.ColumnText(2) +
                       "'); ignoring it");
        }
    }
    if (code != SQLITE_DONE) {
        Log::Error("Cannot read the settings file " + file_.string() + " (" + db_.LastError() +
                   "); some settings read as defaults");
        return false;
    }
    return true;
}

namespace {

// Reads what rows it can from a damaged file: forwards until the damage, then backwards from
// the far end until the damage again, so rows on both sides of a broken page are kept.
template <typename Take>
void ReadReadableRows(SqliteDatabase& db, Take take) {
    // With keys a to f and the damage at c, the first pass takes a and b and the second f, e and
    // d. In a readable table each row comes twice, so take has to cope with repeats.
    for (const char* order : {"ASC", "DESC"}) {
        auto rows = db.Prepare(std::string("SELECT key, type, value FROM settings ORDER BY key ") + order);
        if (!rows.Ok()) return;
        while (rows.Step() == SQLITE_ROW) take(rows);
    }
}

}  // namespace

size_t Store::Salvage(const std::filesystem::path& damaged, const std::string& vfs) {
    std::map<std::string, Value, std::less<>> found;
    auto take = [&found](const SqliteStatement& rows) {
        // emplace keeps the first value found for a key, so rows met again in the backward pass
        // change nothing.
        if (auto value = RowValue(rows)) found.emplace(rows.ColumnText(0), *value);
    };
    DatabaseFile::ReadDamaged(damaged, vfs, [&](SqliteDatabase& db) {
        ReadReadableRows(db, take);
        // found lives outside the callback, so rows add up if it is called again, and the result
        // says whether any have been read so far.
        return !found.empty();
    });
    // What the game wrote since opening (nothing yet, normally) wins over what was read back.
    for (auto& [key, value] : found) {
        if (values_.find(key) != values_.end()) continue;
        values_.emplace(key, value);
        // Queued like a normal change, since the new file does not hold these values yet.
        MarkUnsaved(key, value);
    }
    return found.size();
}

std::optional<StoreNotice> Store::TakeNotice() {
    if (!notice_ || noticeTaken_) return std::nullopt;
    // The notice is kept and only marked as taken; Flush uses the mark to tell whether it may
    // replace it.
    noticeTaken_ = true;
    return notice_;
}

// Flushes, then lets go of the file. values_ is left alone, so reads still work afterwards, and a
// second call finds no open database and returns early.
void Store::Close() {
    notice_.reset();
    noticeTaken_ = false;
    if (!db_.IsOpen()) return;
    const size_t unsaved = UnsavedCount();
    if (!Flush())
        Log::Error(std::to_string(unsaved) + " changed settings could not be written to " + file_.string() +
                   " and are lost");
    upsert_ = {};
    erase_ = {};
    db_.Close();
    // After a failed flush the queue is still full. It is dropped here so that it cannot end up in
    // the next file opened.
    unsaved_.clear();
    clearAll_ = false;
    unsavedSince_.reset();
    file_.clear();
}

std::int32_t Store::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // There is no conversion between types: a key holding a float gives the fallback.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : fallback;
}

float Store::GetFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

bool Store::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Store::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void Store::SetFloat(std::string_view key, float value) { Set(key, value); }

void Store::Set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Setting an equal value queues nothing, so code that sets the same value every frame
        // causes no writes.
        if (Same(it->second, value)) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    MarkUnsaved(key, value);
}

void Store::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // An empty value in the queue means that the row is to be deleted.
    MarkUnsaved(key, std::nullopt);
}

void Store::DeleteAll() {
    values_.clear();
    // Queued changes are dropped because the table is emptied anyway. Keys set after this are
    // queued again and written after the clearing.
    unsaved_.clear();
    if (!db_.IsOpen()) return;
    clearAll_ = true;
    if (!unsavedSince_) unsavedSince_ = clock_();
}

void Store::MarkUnsaved(std::string_view key, std::optional<Value> value) {
    if (!db_.IsOpen()) return;
    const auto it = unsaved_.find(key);
    // One entry per key, and the last change wins: setting 1, then 2, then deleting leaves a
    // single delete to write.
    if (it != unsaved_.end())
        it->second = value;
    else
        unsaved_.emplace(std::string(key), value);
    // The time is that of the first queued change and later ones do not move it, so a steady
    // stream of changes cannot put off the flush.
    if (!unsavedSince_) unsavedSince_ = clock_();
}

void Store::Tick() {
    if (!unsavedSince_ || !db_.IsOpen()) return;
    if (clock_() - *unsavedSince_ >= kFlushAfter) Flush();
}

// The earliest moment at which Tick would flush, or nothing when no change is waiting.
std::optional<std::chrono::steady_clock::time_point> Store::FlushDue() const {
    if (!unsavedSince_ || !db_.IsOpen()) return std::nullopt;
    return *unsavedSince_ + kFlushAfter;
}

bool Store::Flush() {
    // Having nothing to write counts as success, also for a store in memory.
    if (!db_.IsOpen() || UnsavedCount() == 0) return true;
    if (WriteUnsaved()) {
        ++transactions_;
        unsaved_.clear();
        clearAll_ = false;
        unsavedSince_.reset();
        if (failing_) Log::Info("Settings are being written to " + file_.string() + " again");
        failing_ = false;
        return true;
    }
    // Rollback keeps the error of the failed write, which the log line and the notice below still
    // need.
    db_.Rollback();
    // Log the first failure only, and wait a full delay before trying again, so a full disk
    // neither floods the log nor costs a failed transaction every frame.
    if (!failing_) {
        Log::Error("Cannot write " + std::to_string(UnsavedCount()) + " changed settings to " + file_.string() + " (" +
                   db_.LastError() + "); they are kept in memory and retried");
        // A notice the player has not yet been given, such as one about salvaged values, is not
        // overwritten.
        if (!notice_ || noticeTaken_) {
            notice_ = StoreNotice{StoreNotice::Kind::WriteFailed, 0, file_, {}, db_.LastError()};
            noticeTaken_ = false;
        }
    }
    failing_ = true;
    // Tick measures from here, so the next automatic try comes kFlushAfter after this failure. A
    // direct call to Flush does not wait.
    unsavedSince_ = clock_();
    return false;
}

// Writes the whole queue in one transaction, so either all of it reaches the file or none. A
// failure may return with the transaction still open; Flush then rolls it back.
bool Store::WriteUnsaved() {
    if (!db_.Begin()) return false;
    // Clearing comes first, otherwise it would remove the rows written below.
    if (clearAll_ && !db_.Exec("DELETE FROM settings")) return false;
    for (const auto& [key, value] : unsaved_) {
        // The delete statement has only the key parameter, so type and value are bound for the
        // upsert alone.
        SqliteStatement& stmt = value ? upsert_ : erase_;
        stmt.Bind(1, std::string_view(key));
        if (value) {
            if (const auto* i = std::get_if<std::int32_t>(&*value)) {
                stmt.Bind(2, kTypeInt);
                stmt.Bind(3, static_cast<std::int64_t>(*i));
            } else {
                stmt.Bind(2, kTypeFloat);
                // Every finite float fits a double exactly, so the number reads back unchanged.
                stmt.Bind(3, static_cast<double>(std::get<float>(*value)));
            }
        }
        // The result is checked before Reset, since a further call on the connection could replace
        // the error text. Reset comes before the early return, so the statement is ready for the
        // next try.
        const bool written = db_.Check(stmt.Step(), "writing key '" + key + "'");
        stmt.Reset();
        if (!written) return false;
    }
    return db_.Commit();
}

}  // namespace engine
