#include "engine/store/DatabaseFile.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// What checking an existing file found.
struct Verdict {
    enum Kind { Good, Broken, Busy } kind = Good;
    std::string reason;
};

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Codes that mean the bytes on disk are unusable, as opposed to a passing condition (busy, full, out of memory)
// where moving the file aside would throw good data out of the game's reach.
bool MeansBroken(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_FORMAT:
        case SQLITE_RANGE: return true;
        default: return false;
    }
}

Verdict Failure(const SqliteDatabase& db, std::string_view what) {
    const int primary = db.LastCode() & 0xff;
    std::string reason = primary == SQLITE_NOTADB    ? "is not a database"
                         : primary == SQLITE_CORRUPT ? "is corrupt (" + db.LastError() + ")"
                                                     : std::string(what) + " (" + db.LastError() + ")";
    return {MeansBroken(db.LastCode()) ? Verdict::Broken : Verdict::Busy, std::move(reason)};
}

bool Configure(SqliteDatabase& db) {
    // WAL keeps the last committed transaction safe when the process is killed mid-write;
    // with WAL, synchronous=NORMAL only risks the newest commits on a power cut, never the file.
    const auto mode = db.PragmaText("journal_mode=WAL");
    if (!mode) return false;
    if (*mode != "wal") Log::Warning("SQLite would not switch to WAL mode (journal mode is " + *mode + ")");
    return db.Exec("PRAGMA synchronous=NORMAL");
}

Verdict CheckExisting(SqliteDatabase& db, const std::filesystem::path& file,
                      const std::vector<DatabaseFile::Table>& tables, std::string_view createSql) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {Verdict::Broken, "is not a regular file"};
    if (!db.Open(file, SqliteDatabase::Mode::ReadWrite)) return Failure(db, "cannot be opened");
    if (auto problem = db.IntegrityProblem()) {
        if (db.LastCode() != SQLITE_OK) return Failure(db, "cannot be read");
        return {Verdict::Broken, "fails its integrity check (" + *problem + ")"};
    }
    const auto present = db.TableNames();
    if (db.LastCode() != SQLITE_OK) return Failure(db, "cannot be read");
    if (!present.empty()) {
        for (const auto& table : tables) {
            const auto columns = db.TableColumns(table.name);
            if (columns.empty())
                return {Verdict::Broken, "has the wrong schema (no table '" + table.name + "'; it holds " + Joined(present) + ")"};
            if (columns != table.columns)
                return {Verdict::Broken, "has the wrong schema (table '" + table.name + "' has columns " + Joined(columns) +
                                             " instead of " + Joined(table.columns) + ")"};
        }
    }
    if (!Configure(db)) return Failure(db, "cannot be set up");
    // An empty database (e.g. a zero-byte file) is simply a new one.
    if (present.empty() && !db.Exec(createSql)) return Failure(db, "cannot be set up");
    return {};
}

}  // namespace

DatabaseFile::Result DatabaseFile::Open(SqliteDatabase& db, const std::filesystem::path& file, std::string_view label,
                                        const std::vector<Table>& tables, std::string_view createSql) {
    const std::string name(label);
    std::error_code ec;
    const bool existed = std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found;
    if (existed) {
        const Verdict verdict = CheckExisting(db, file, tables, createSql);
        if (verdict.kind == Verdict::Good) return Result::Opened;
        db.Close();
        if (verdict.kind == Verdict::Busy) {
            Log::Error("The " + name + " file " + file.string() + " cannot be used now: it " + verdict.reason +
                       "; it is left as it is and " + name + " are kept in memory only");
            return Result::Unavailable;
        }
        if (!MoveAside(file, label, verdict.reason)) return Result::Unavailable;
    }

    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error("Cannot create the folder " + file.parent_path().string() + " for the " + name + " file (" + ec.message() +
                   "); " + name + " are kept in memory only");
        return Result::Unavailable;
    }
    if (!db.Open(file, SqliteDatabase::Mode::ReadWriteCreate) || !Configure(db) || !db.Exec(createSql)) {
        Log::Error("Cannot create the " + name + " file " + file.string() + " (" + db.LastError() + "); " + name +
                   " are kept in memory only");
        db.Close();
        return Result::Unavailable;
    }
    return existed ? Result::Replaced : Result::Created;
}

std::optional<std::filesystem::path> DatabaseFile::MoveAside(const std::filesystem::path& file, std::string_view label,
                                                             std::string_view reason) {
    namespace fs = std::filesystem;
    const auto unixTime =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string base = file.string() + ".corrupt-" + std::to_string(unixTime);
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::symlink_status(target, ec).type() != fs::file_type::not_found; ++n)
        target = base + "-" + std::to_string(n);

    const std::string name(label);
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("The " + name + " file " + file.string() + " " + std::string(reason) + ", and it cannot be moved aside (" +
                   ec.message() + "); it is left as it is and " + name + " are kept in memory only");
        return std::nullopt;
    }
    // A journal left beside the new file would be replayed into it: it goes with the file it belongs to.
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path companion = file.string() + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, target.string() + suffix, ec);
    }
    fs::remove(file.string() + "-shm", ec);
    Log::Error("The " + name + " file " + file.string() + " " + std::string(reason) + "; moved it to " + target.string() +
               " and starting " + name + " afresh");
    return target;
}

}  // namespace engine
