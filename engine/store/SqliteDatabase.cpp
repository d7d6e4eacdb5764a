/*
 * Wraps one SQLite connection: opens it in a chosen mode, runs or prepares SQL on it, and turns
 * result codes into a bool plus a remembered error. Exec and Prepare pass their result through
 * Check, which stores code and text on failure and clears both on success, so an error has to be
 * read before the next call. The query helpers build on Prepare and step the statement themselves.
 * Without an open connection, Exec and Prepare fail with SQLITE_MISUSE.
 */
#include "engine/store/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

namespace engine {

SqliteDatabase::~SqliteDatabase() { Close(); }

namespace {

// A path as an SQLite URI: every byte that could end or change the path is escaped.
std::string FileUri(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char ch : path) {
        // Unsigned, because isalnum is undefined for negative chars and the shift below must give
        // an index from 0 to 15.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += ch;
        } else {
            // A space (0x20) becomes %20 and a question mark (0x3F) becomes %3F, so neither is
            // read as URI syntax.
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

}  // namespace

bool SqliteDatabase::Open(const std::filesystem::path& file, Mode mode, const std::string& vfs) {
    Close();
    // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use it at the
    // same time.
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = file.string();
    switch (mode) {
        case Mode::ReadWriteCreate: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
        case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
        case Mode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
        case Mode::Immutable:
            flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
            // The query part is added after escaping, so its question mark still separates it from
            // the path.
            name = FileUri(std::filesystem::absolute(file).string()) + "?immutable=1";
            break;
    }
    const int code = sqlite3_open_v2(name.c_str(), &db_, flags, vfs.empty() ? nullptr : vfs.c_str());
    if (code != SQLITE_OK) {
        lastCode_ = code;
        // A failed open usually still yields a handle. Its message has to be copied before the
        // handle is closed.
        lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another instance may hold the write lock for a moment; wait briefly rather than fail.
    sqlite3_busy_timeout(db_, 50);
    lastCode_ = SQLITE_OK;
    lastError_.clear();
    return true;
}

bool SqliteDatabase::IsReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

void SqliteDatabase::Close() {
    // sqlite3_close refuses while a prepared statement is alive, and the pointer is dropped either
    // way, so statements have to be finalized first.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteDatabase::Check(int code, std::string_view what) {
    if (code == SQLITE_OK || code == SQLITE_DONE || code == SQLITE_ROW) {
        lastCode_ = SQLITE_OK;
        lastError_.clear();
        return true;
    }
    lastCode_ = code;
    // sqlite3_errmsg describes the latest call on the connection, so Check must run before another
    // call is made.
    lastError_ = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    return false;
}

bool SqliteDatabase::Exec(std::string_view sql) {
    if (!db_) return Check(SQLITE_MISUSE, "no open database");
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    return Check(sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr), text);
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    if (!db_) {
        Check(SQLITE_MISUSE, "no open database");
        return {};
    }
    SqliteStatement stmt(db_, sql);
    Check(stmt.PrepareCode(), sql);
    return stmt;
}

bool SqliteDatabase::Begin() { return Exec("BEGIN IMMEDIATE"); }
bool SqliteDatabase::Commit() { return Exec("COMMIT"); }
void SqliteDatabase::Rollback() {
    // Keep the error that made us roll back, not the rollback's own.
    const int code = lastCode_;
    const std::string error = lastError_;
    // Autocommit is off only inside a transaction. A failed BEGIN never opened one, and SQLite may
    // already have rolled back by itself after some errors.
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    lastCode_ = code;
    lastError_ = error;
}

std::optional<std::string> SqliteDatabase::IntegrityProblem() {
    auto stmt = Prepare("PRAGMA integrity_check");
    if (!stmt.Ok()) return LastError();
    std::string report;
    int code;
    while ((code = stmt.Step()) == SQLITE_ROW) {
        const std::string line = stmt.ColumnText(0);
        // A sound file gives the single row "ok"; otherwise each row is one problem, and rows "a"
        // and "b" are joined as "a; b".
        if (line == "ok") continue;
        if (!report.empty()) report += "; ";
        report += line;
    }
    // The loop also ends on an error; a check that could not finish counts as a problem.
    if (!Check(code, "PRAGMA integrity_check")) return LastError();
    if (report.empty()) return std::nullopt;
    return "integrity check failed: " + report;
}

std::vector<std::string> SqliteDatabase::TableNames() {
    std::vector<std::string> names;
    // An underscore in LIKE matches any character, so it is escaped; otherwise a table named
    // "sqlitedata" would be left out too.
    auto stmt = Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!stmt.Ok()) return names;
    while (stmt.Step() == SQLITE_ROW) names.push_back(stmt.ColumnText(0));
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> SqliteDatabase::TableColumns(std::string_view table) {
    std::vector<std::string> columns;
    auto stmt = Prepare("SELECT name FROM pragma_table_info(?1) ORDER BY cid");
    if (!stmt.Ok()) return columns;
    stmt.Bind(1, table);
    while (stmt.Step() == SQLITE_ROW) columns.push_back(stmt.ColumnText(0));
    return columns;
}

std::optional<std::string> SqliteDatabase::PragmaText(std::string_view pragma) {
    auto stmt = Prepare("PRAGMA " + std::string(pragma));
    if (!stmt.Ok()) return std::nullopt;
    const int code = stmt.Step();
    if (code == SQLITE_ROW) return stmt.ColumnText(0);
    Check(code, pragma);
    return std::nullopt;
}

}  // namespace engine
