/*
 * Records named events with typed parameters, in memory for the current run and, once a file is
 * open, in an SQLite database. CustomEvent adds each event to the memory list and, with a file
 * open, to a pending queue as well. The queue is written in one transaction when a batch fills,
 * when Tick finds the delay has passed, or on Flush or Close. A failed write keeps the queue for a
 * later try. All of this shares one static state, with no locking here. The funnel report is
 * separate: it opens the file read-only and sees only what has been committed.
 */
#include "engine/services/Analytics.h"

#include <sqlite3.h>

#include <cstdio>
#include <ostream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/services/AnalyticsSalvage.h"
#include "engine/store/DatabaseFile.h"
#include "engine/store/SqliteDatabase.h"

namespace engine {
namespace {

// These tags are stored in event_params.type, so changing one would alter the meaning of rows in
// existing files.
constexpr std::int64_t kTypeInt = 0;
constexpr std::int64_t kTypeFloat = 1;
constexpr std::int64_t kTypeText = 2;
// The in-memory list serves the checks of the current run; the file keeps every event. A long
// session must not grow it without bound: past the limit only the newest half is kept.
constexpr size_t kMemoryLimit = 1024;
// A burst of events is written at once rather than waiting for the delay.
constexpr size_t kBatchLimit = 256;
// The analytics file's page cache, in KiB (32 pages of 4 KiB).
constexpr int kCacheKiB = 128;

// The value column has no declared type, so SQLite keeps integers, reals and text as they were
// bound. The primary key allows one value per event and key. Column changes here must be matched
// in Tables().
constexpr const char* kCreateSql =
    "CREATE TABLE events (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, name TEXT NOT NULL);"
    "CREATE INDEX events_by_name ON events (name);"
    "CREATE TABLE event_params (event_id INTEGER NOT NULL, key TEXT NOT NULL, type INTEGER NOT NULL, value,"
    " PRIMARY KEY (event_id, key)) WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

// The layout by which an analytics file is recognised; the funnel report compares whole column
// lists, so both names and order count.
const std::vector<DatabaseFile::Table>& Tables() {
    static const std::vector<DatabaseFile::Table> tables{
        {"event_params", {"event_id", "key", "type", "value"}},
        {"events", {"id", "time_ms", "name"}},
    };
    return tables;
}

// The queue fills only while the database is open; the list of events fills either way. Both
// statements belong to db and must be released before it closes.
struct AnalyticsState {
    SqliteDatabase db;
    SqliteStatement insertEvent;
    SqliteStatement insertParam;
    std::filesystem::path file;
    std::vector<AnalyticsEvent> events;
    std::vector<AnalyticsEvent> pending;
    // When the oldest waiting event was queued or, after a failure, when the last attempt was
    // made; empty when nothing waits.
    std::optional<std::chrono::steady_clock::time_point> pendingSince;
    // True from a failed write until the next one that succeeds, so a long outage logs one error
    // and batches stop forcing writes.
    bool failing = false;

    bool Flush();
    void Close();
    ~AnalyticsState() { Close(); }
};

AnalyticsState& TheAnalyticsState() {
    // The log must outlive this state, which may report a failed last write while exiting.
    static const bool logFirst = (Log::Entries(), true);
    (void)logFirst;
    static AnalyticsState state;
    return state;
}

// Wall-clock time, for the stored stamp. The flush delay uses the steady clock instead, so setting
// the system clock neither hurries nor stalls a write.
std::int64_t UnixMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs inside the transaction that Flush opens. On false, the event may be half written, and the
// caller must roll back.
bool WriteEvent(AnalyticsState& s, const AnalyticsEvent& event) {
    s.insertEvent.Bind(1, event.unixMillis);
    s.insertEvent.Bind(2, std::string_view(event.name));
    const bool written = s.db.Check(s.insertEvent.Step(), "writing event " + event.name);
    // Reset whether or not the step worked, because a statement must be reset before it can be
    // bound again.
    s.insertEvent.Reset();
    if (!written) return false;
    // Read once, straight after the event's insert, to tie its parameters to it. The parameter
    // table has no rowid, so the inserts below do not alter this value.
    const std::int64_t id = sqlite3_last_insert_rowid(s.db.Handle());
    for (const auto& [key, value] : event.params) {
        auto& stmt = s.insertParam;
        stmt.Bind(1, id);
        stmt.Bind(2, std::string_view(key));
        // The stored tag follows the type held by the variant. A float is widened to double
        // exactly, so 0.1f is stored as about 0.100000001, not 0.1. Whatever is neither int nor
        // float must be a string, or std::get throws.
        if (const auto* i = std::get_if<int>(&value)) {
            stmt.Bind(3, kTypeInt);
            stmt.Bind(4, static_cast<std::int64_t>(*i));
        } else if (const auto* f = std::get_if<float>(&value)) {
            stmt.Bind(3, kTypeFloat);
            stmt.Bind(4, static_cast<double>(*f));
        } else {
            stmt.Bind(3, kTypeText);
            stmt.Bind(4, std::string_view(std::get<std::string>(value)));
        }
        const bool ok = s.db.Check(stmt.Step(), "writing parameter " + key + " of event " + event.name);
        stmt.Reset();
        if (!ok) return false;
    }
    return true;
}

// Writes the whole queue or none of it. The queue is cleared only after the commit, so a retry
// neither loses nor doubles events. With no file open or nothing waiting, it returns true.
bool AnalyticsState::Flush() {
    if (!db.IsOpen() || pending.empty()) return true;
    bool written = db.Begin();
    for (size_t i = 0; written && i < pending.size(); ++i) written = WriteEvent(*this, pending[i]);
    if (written && db.Commit()) {
        pending.clear();
        pendingSince.reset();
        if (failing) Log::Info("Analytics events are being written to " + file.string() + " again");
        failing = false;
        return true;
    }
    db.Rollback();
    // Log the first failure only and wait a full delay before retrying.
    if (!failing)
        Log::Error("Cannot write " + std::to_string(pending.size()) + " analytics events to " + file.string() + " (" +
                   db.LastError() + "); they are kept and retried");
    failing = true;
    // Restarting the clock makes Tick wait a full delay before the next try, instead of retrying
    // on each call.
    pendingSince = std::chrono::steady_clock::now();
    return false;
}

// Makes one last attempt to write; events that still fail are dropped, as there is no file left to
// retry. Closing twice does no harm, since a closed database returns at once.
void AnalyticsState::Close() {
    if (!db.IsOpen()) return;
    const size_t unwritten = pending.size();
    if (!Flush())
        Log::Error(std::to_string(unwritten) + " analytics events could not be written to " + file.string() +
                   " and are lost");
    // Statements go first: SQLite does not fully close a connection that still has prepared
    // statements.
    insertEvent = {};
    insertParam = {};
    db.Close();
    pending.clear();
    pendingSince.reset();
    file.clear();
}

// A whole of 0 gives a dash instead of a division by zero; 3 of 8 gives 37.5%.
std::string Percent(long long part, long long whole) {
    if (whole <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", 100.0 * static_cast<double>(part) / static_cast<double>(whole));
    return text;
}

// Longer text is not cut, so a long level name pushes its row's later columns to the right.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

bool Analytics::Open(const std::filesystem::path& dataDir) {
    // Writes out and releases any file opened earlier before the shared state is used for the new
    // one.
    Close();
    auto& s = TheAnalyticsState();
    const auto file = dataDir / kFileName;
    // Events are counts for the maker, not the player's progress: a sync per write is not worth it.
    const auto opened = DatabaseFile::Open(s.db, file, "analytics", Tables(), kCreateSql, DatabaseFile::Sync::Normal);
    if (opened.result == DatabaseFile::Result::Unavailable) return false;
    // A file that cannot be written is closed again, so that IsOpen means events can be queued for
    // it; recording then goes on in memory.
    if (opened.result == DatabaseFile::Result::ReadOnly) {
        s.db.Close();
        return false;
    }
    if (opened.result == DatabaseFile::Result::Replaced && !opened.movedTo.empty()) {
        // The maker's counts, not the player's progress: a log line, no notice on screen.
        const size_t kept = SalvageAnalyticsEvents(s.db, opened.movedTo);
        Log::Warning("Kept " + std::to_string(kept) + " readable analytics events of the damaged file (now " +
                     opened.movedTo.string() + ") in the fresh " + file.string());
    }
    // Events are only ever appended, so a few pages of cache serve every write; SQLite's default
    // (up to 2 MB) would keep every page a long session writes.
    if (!s.db.Exec("PRAGMA cache_size=-" + std::to_string(kCacheKiB)))
        Log::Warning("Cannot bound the page cache of " + file.string() + " (" + s.db.LastError() + ")");
    // The id is left out, so SQLite assigns it and WriteEvent reads it back.
    s.insertEvent = s.db.Prepare("INSERT INTO events (time_ms, name) VALUES (?1, ?2)");
    s.insertParam = s.db.Prepare(
        "INSERT OR REPLACE INTO event_params (event_id, key, type, value) VALUES (?1, ?2, ?3, ?4)");
    if (!s.insertEvent.Ok() || !s.insertParam.Ok()) {
        Log::Error("Cannot use the analytics file " + file.string() + " (" + s.db.LastError() +
                   "); events are kept in memory only");
        // As in Close, the statements are released before the database they were prepared on.
        s.insertEvent = {};
        s.insertParam = {};
        s.db.Close();
        return false;
    }
    // Set only once everything is ready; the path serves the later messages.
    s.file = file;
    return true;
}

void Analytics::Close() { TheAnalyticsState().Close(); }

void Analytics::UseMemory() {
    // Closing comes first, so events still waiting are written to their file before the memory
    // list is emptied.
    Close();
    TheAnalyticsState().events.clear();
}

bool Analytics::IsPersistent() { return TheAnalyticsState().db.IsOpen(); }

// An event with an empty name, or with an empty parameter name, is logged and refused as a whole,
// before it reaches the list or the queue.
void Analytics::CustomEvent(std::string_view name, AnalyticsParams params) {
    if (name.empty()) {
        Log::Error("Analytics event refused: its name is empty");
        return;
    }
    if (params.count("") != 0) {
        Log::Error("Analytics event " + std::string(name) + " refused: a parameter has an empty name");
        return;
    }
    auto& s = TheAnalyticsState();
    AnalyticsEvent event{std::string(name), std::move(params), UnixMillis()};
    if (s.db.IsOpen()) {
        // Reached when writes keep failing. Dropping half at once, not one event at a time, means
        // the costly erase and its log line come once per half-limit of new events.
        if (s.pending.size() >= Analytics::kUnwrittenLimit) {
            constexpr size_t dropped = Analytics::kUnwrittenLimit / 2;
            s.pending.erase(s.pending.begin(), s.pending.begin() + dropped);
            Log::Error("The oldest " + std::to_string(dropped) + " unwritten analytics events were dropped: " +
                       s.file.string() + " cannot be written, and at most " +
                       std::to_string(Analytics::kUnwrittenLimit) + " wait in memory");
        }
        // The queue takes a copy, because the memory list below takes the event itself by move.
        s.pending.push_back(event);
        // Only the first waiting event starts the clock; restarting it for each one would let a
        // steady stream put off the write without end.
        if (!s.pendingSince) s.pendingSince = std::chrono::steady_clock::now();
    }
    // At 1024 events the oldest 512 go, so the list holds 513 after the next line.
    if (s.events.size() >= kMemoryLimit) s.events.erase(s.events.begin(), s.events.begin() + kMemoryLimit / 2);
    s.events.push_back(std::move(event));
    // While writes are failing, a full batch does not force another; retries are left to Tick and
    // its delay.
    if (s.pending.size() >= kBatchLimit && !s.failing) Flush();
}

const std::vector<AnalyticsEvent>& Analytics::Events() { return TheAnalyticsState().events; }

// Searches the memory list alone, so events from earlier runs, or trimmed from a long one, are not
// found.
bool Analytics::HasEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& params) {
    for (const auto& event : TheAnalyticsState().events)
        if (event.Matches(name, params)) return true;
    return false;
}

void Analytics::Tick() {
    auto& s = TheAnalyticsState();
    if (s.pendingSince && std::chrono::steady_clock::now() - *s.pendingSince >= kFlushDelay) Flush();
}

bool Analytics::Flush() { return TheAnalyticsState().Flush(); }

// Prints starts and completions for each level. Returns 0 on success, even with no level events,
// and 1 when the file is absent, unreadable or of another layout.
int PrintAnalyticsFunnel(const std::filesystem::path& dataDir, std::ostream& out) {
    const auto file = dataDir / Analytics::kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        out << "No analytics recorded yet: " << file.string() << " does not exist.\n";
        return 1;
    }
    SqliteDatabase db;
    if (!db.Open(file, SqliteDatabase::Mode::ReadOnly)) {
        out << "Cannot open the analytics file " << file.string() << ": " << db.LastError() << "\n";
        return 1;
    }
    for (const auto& table : Tables()) {
        const auto columns = db.TableColumns(table.name);
        // Tested before the columns are compared, so a read error is not reported as a file of the
        // wrong kind.
        if (db.LastCode() != SQLITE_OK) {
            out << "Cannot read the analytics file " << file.string() << ": " << db.LastError() << "\n";
            return 1;
        }
        if (columns != table.columns) {
            out << file.string() << " is not an analytics file (its table '" << table.name
                << "' is missing or different).\n";
            return 1;
        }
    }

    auto total = db.Prepare("SELECT COUNT(*) FROM events");
    const long long events = total.Ok() && total.Step() == SQLITE_ROW ? total.ColumnInt64(0) : 0;
    // SQLite orders numbers before text, so levels 1, 2, 10 come in that order and named ones after.
    auto rows = db.Prepare(
        "SELECT p.value IS NULL, p.value, SUM(e.name = 'LevelStart'), SUM(e.name = 'LevelComplete')"
        " FROM events e LEFT JOIN event_params p ON p.event_id = e.id AND p.key = 'level'"
        " WHERE e.name IN ('LevelStart', 'LevelComplete')"
        " GROUP BY p.value ORDER BY p.value IS NULL, p.value");
    // The level key is matched in the join, not in WHERE, so events without a level stay in and
    // form a NULL group, sorted last. Each comparison inside SUM yields 1 or 0, which turns the
    // sums into counts.
    if (!rows.Ok()) {
        out << "Cannot read the analytics file " << file.string() << ": " << db.LastError() << "\n";
        return 1;
    }

    out << "Level funnel from " << file.string() << " (" << events << " events recorded)\n";
    bool any = false;
    int code;
    while ((code = rows.Step()) == SQLITE_ROW) {
        // The heading waits for the first row, so an empty result prints just the closing message.
        if (!any) out << Padded("level", 12) << Padded("started", 10) << Padded("completed", 11) << "completion\n";
        any = true;
        // The first column flags a missing level, which keeps it apart from a level whose name is
        // empty text.
        const std::string level = rows.ColumnInt64(0) ? "(none)" : rows.ColumnText(1);
        const long long started = rows.ColumnInt64(2);
        const long long completed = rows.ColumnInt64(3);
        out << Padded(level, 12) << Padded(std::to_string(started), 10) << Padded(std::to_string(completed), 11)
            << Percent(completed, started) << "\n";
    }
    // The loop also ends on an error, so anything but SQLITE_DONE means the rows already printed
    // may be incomplete.
    if (code != SQLITE_DONE) {
        db.Check(code, "reading the funnel");
        out << "Cannot read the analytics file " << file.string() << ": " << db.LastError() << "\n";
        return 1;
    }
    if (!any) out << "No LevelStart or LevelComplete events recorded.\n";
    return 0;
}

namespace {
// A fresh run starts with no events, in memory.
[[maybe_unused]] const bool kAnalyticsReset = ResetRegistry::Register("Analytics", [] { Analytics::UseMemory(); });
}  // namespace

}  // namespace engine
