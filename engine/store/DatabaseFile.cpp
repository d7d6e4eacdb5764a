#include "engine/store/DatabaseFile.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ResourceLoader.h"

namespace engine {
namespace {

// What checking an existing file found.
struct Verdict {
    enum Kind { Good, Damaged, ReadOnly, Unusable } kind = Good;
    std::string reason;
};

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Codes that show the bytes on disk are damaged. Everything else (no permission, busy, full,
// read-only, out of memory) says nothing about the data, and moving the file aside would
// throw good progress out of the game's reach.
bool ShowsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return true;
        default: return false;
    }
}

bool CannotWrite(int code) {
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH: return true;
        default: return false;
    }
}

Verdict Failure(const SqliteDatabase& db, std::string_view what) {
    const int primary = db.LastCode() & 0xff;
    std::string reason = primary == SQLITE_NOTADB    ? "is not a database"
                         : primary == SQLITE_CORRUPT ? "is corrupt (" + db.LastError() + ")"
                                                     : std::string(what) + " (" + db.LastError() + ")";
    return {ShowsDamage(db.LastCode()) ? Verdict::Damaged : Verdict::Unusable, std::move(reason)};
}

bool Configure(SqliteDatabase& db, DatabaseFile::Sync sync) {
    // WAL keeps the last committed transaction safe when the process is killed mid-write.
    const auto mode = db.PragmaText("journal_mode=WAL");
    if (!mode) return false;
    if (*mode != "wal") Log::Warning("SQLite would not switch to WAL mode (journal mode is " + *mode + ")");
    return db.Exec(sync == DatabaseFile::Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
}

// Every table or none: a kill between two CREATE statements must not leave half a schema
// that the next start would call damaged.
bool CreateTables(SqliteDatabase& db, std::string_view createSql) {
    if (!db.Begin()) return false;
    if (db.Exec(createSql) && db.Commit()) return true;
    db.Rollback();
    return false;
}

// The schema and contents check, on a connection that can read the file.
Verdict CheckShape(SqliteDatabase& db, const std::vector<DatabaseFile::Table>& tables) {
    if (auto problem = db.IntegrityProblem()) {
        if (db.LastCode() != SQLITE_OK) return Failure(db, "cannot be read");
        return {Verdict::Damaged, "fails its integrity check (" + *problem + ")"};
    }
    const auto present = db.TableNames();
    if (db.LastCode() != SQLITE_OK) return Failure(db, "cannot be read");
    if (present.empty()) return {};
    for (const auto& table : tables) {
        const auto columns = db.TableColumns(table.name);
        if (columns.empty())
            return {Verdict::Damaged,
                    "has the wrong schema (no table '" + table.name + "'; it holds " + Joined(present) + ")"};
        if (columns != table.columns)
            return {Verdict::Damaged, "has the wrong schema (table '" + table.name + "' has columns " +
                                          Joined(columns) + " instead of " + Joined(table.columns) + ")"};
    }
    return {};
}

// A sound file we may read but not write: open it for reading only, so the player keeps what
// it holds for this run.
Verdict OpenForReading(SqliteDatabase& db, const std::filesystem::path& file,
                       const std::vector<DatabaseFile::Table>& tables, const std::string& vfs,
                       const std::string& whyNotWritable) {
    for (const auto mode : {SqliteDatabase::Mode::ReadOnly, SqliteDatabase::Mode::Immutable}) {
        if (!db.Open(file, mode, vfs)) continue;
        Verdict v = CheckShape(db, tables);
        if (v.kind == Verdict::Good) return {Verdict::ReadOnly, whyNotWritable};
        if (v.kind == Verdict::Damaged) return v;
    }
    db.Close();
    return {Verdict::Unusable, "cannot be opened (" + whyNotWritable + ")"};
}

Verdict CheckExisting(SqliteDatabase& db, const std::filesystem::path& file,
                      const std::vector<DatabaseFile::Table>& tables, std::string_view createSql,
                      DatabaseFile::Sync sync, const std::string& vfs) {
    std::error_code ec;
    if (vfs.empty() && !std::filesystem::is_regular_file(file, ec)) return {Verdict::Unusable, "is not a regular file"};
    if (!db.Open(file, SqliteDatabase::Mode::ReadWrite, vfs)) {
        if (CannotWrite(db.LastCode())) return OpenForReading(db, file, tables, vfs, db.LastError());
        return Failure(db, "cannot be opened");
    }
    // SQLite quietly falls back to reading when the file itself is write-protected.
    if (db.IsReadOnly()) return OpenForReading(db, file, tables, vfs, "the file is write-protected");
    Verdict shape = CheckShape(db, tables);
    if (shape.kind != Verdict::Good) {
        // Reading may need the -shm file, which a read-only folder refuses.
        if (shape.kind == Verdict::Unusable && CannotWrite(db.LastCode()))
            return OpenForReading(db, file, tables, vfs, db.LastError());
        return shape;
    }
    const bool empty = db.TableNames().empty();
    if (!Configure(db, sync) || (empty && !CreateTables(db, createSql))) {
        if (CannotWrite(db.LastCode())) return OpenForReading(db, file, tables, vfs, db.LastError());
        return Failure(db, "cannot be set up");
    }
    // A write lock taken and given back proves the file can be written, before the game relies on it.
    if (!db.Begin()) {
        if (CannotWrite(db.LastCode())) return OpenForReading(db, file, tables, vfs, db.LastError());
        return Failure(db, "cannot be written");
    }
    db.Rollback();
    return {};
}

bool Exists(const std::filesystem::path& file, const std::string& vfs) {
    if (vfs.empty()) {
        std::error_code ec;
        return std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found;
    }
    sqlite3_vfs* layer = sqlite3_vfs_find(vfs.c_str());
    int exists = 0;
    return layer && layer->xAccess(layer, file.c_str(), SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && exists;
}

}  // namespace

DatabaseFile::Outcome DatabaseFile::Open(SqliteDatabase& db, const std::filesystem::path& file, std::string_view label,
                                         const std::vector<Table>& tables, std::string_view createSql, Sync sync,
                                         const std::string& vfs) {
    const std::string name(label);
    Outcome out;
    const bool existed = Exists(file, vfs);
    if (existed) {
        const Verdict verdict = CheckExisting(db, file, tables, createSql, sync, vfs);
        switch (verdict.kind) {
            case Verdict::Good: out.result = Result::Opened; return out;
            case Verdict::ReadOnly:
                Log::Error("The " + name + " file " + file.string() + " can be read but not written (" +
                           verdict.reason + "); it is left as it is and changes to the " + name +
                           " are kept in memory only");
                out.result = Result::ReadOnly;
                out.reason = verdict.reason;
                return out;
            case Verdict::Unusable:
                db.Close();
                Log::Error("The " + name + " file " + file.string() + " cannot be used: it " + verdict.reason +
                           "; it is left as it is and " + name + " are kept in memory only");
                out.reason = verdict.reason;
                return out;
            case Verdict::Damaged: break;
        }
        db.Close();
        out.reason = verdict.reason;
        if (!vfs.empty()) {
            Log::Error("The " + name + " file " + file.string() + " " + verdict.reason + "; it is left as it is");
            return out;
        }
        const auto aside = MoveAside(file, label, verdict.reason);
        if (!aside) return out;
        out.movedTo = *aside;
    }

    if (vfs.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::Error("Cannot create the folder " + file.parent_path().string() + " for the " + name + " file (" +
                       ec.message() + "); " + name + " are kept in memory only");
            out.result = Result::Unavailable;
            out.reason = "cannot be created: its folder cannot be made (" + ec.message() + ")";
            return out;
        }
    }
    if (!db.Open(file, SqliteDatabase::Mode::ReadWriteCreate, vfs) || !Configure(db, sync) ||
        !CreateTables(db, createSql)) {
        Log::Error("Cannot create the " + name + " file " + file.string() + " (" + db.LastError() + "); " + name +
                   " are kept in memory only");
        out.result = Result::Unavailable;
        out.reason = "cannot be created (" + db.LastError() + ")";
        db.Close();
        return out;
    }
    out.result = existed ? Result::Replaced : Result::Created;
    return out;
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
        Log::Error("The " + name + " file " + file.string() + " " + std::string(reason) +
                   ", and it cannot be moved aside (" + ec.message() + "); it is left as it is and " + name +
                   " are kept in memory only");
        return std::nullopt;
    }
    // A journal left beside the new file would be replayed into it: it goes with the file it belongs to.
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path companion = file.string() + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, target.string() + suffix, ec);
    }
    fs::remove(file.string() + "-shm", ec);
    Log::Error("The " + name + " file " + file.string() + " " + std::string(reason) + "; moved it to " +
               target.string() + " and starting " + name + " afresh");
    return target;
}

namespace {

// The bytes with the parts of the 100-byte header that SQLite checks first put right (the magic
// text, a page size that is no power of two, the fixed payload fractions), so that a garbled
// header does not hide the pages behind it.
std::string WithRepairedHeader(std::string bytes, std::uint32_t pageSize) {
    std::memcpy(bytes.data(), "SQLite format 3", 16);
    bytes[16] = static_cast<char>(pageSize == 65536 ? 0 : (pageSize >> 8) & 0xff);
    bytes[17] = static_cast<char>(pageSize == 65536 ? 1 : pageSize & 0xff);
    bytes[18] = bytes[19] = 1;  // read it as a rollback-journal file: the WAL is read separately
    bytes[21] = 64;
    bytes[22] = 32;
    bytes[23] = 32;
    return bytes;
}

}  // namespace

void DatabaseFile::ReadDamaged(const std::filesystem::path& file, const std::string& vfs,
                               const std::function<bool(SqliteDatabase&)>& read) {
    for (const auto mode : {SqliteDatabase::Mode::ReadOnly, SqliteDatabase::Mode::Immutable}) {
        SqliteDatabase db;
        if (db.Open(file, mode, vfs) && read(db)) return;
    }
    if (!vfs.empty()) return;  // a file layer of its own keeps its bytes out of reach
    const LoadResult bytes = ResourceLoader::ReadNamed(file, FileKind::StoreImport);
    if (!bytes) {
        Log::Warning("Nothing more is read back from the damaged file: " + bytes.error);
        return;
    }
    if (bytes.bytes->size() < 512) return;  // too short to hold a page behind its header
    const std::uint32_t sizes[] = {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512};
    for (const std::uint32_t pageSize : sizes) {
        const std::string repaired = WithRepairedHeader(*bytes.bytes, pageSize);
        SqliteDatabase db;
        if (!db.Open(":memory:", SqliteDatabase::Mode::ReadWriteCreate)) return;
        auto* image = static_cast<unsigned char*>(sqlite3_malloc64(repaired.size()));
        if (!image) return;
        std::memcpy(image, repaired.data(), repaired.size());
        if (sqlite3_deserialize(db.Handle(), "main", image, static_cast<sqlite3_int64>(repaired.size()),
                                static_cast<sqlite3_int64>(repaired.size()),
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
            continue;
        if (read(db)) return;
    }
}

}  // namespace engine
