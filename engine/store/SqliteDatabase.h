#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SqliteStatement.h"

struct sqlite3;

namespace engine {

// One SQLite connection, closed when it goes; keeps the last error for messages.
class SqliteDatabase {
public:
    // How a file is opened.
    // Immutable reads a file that cannot be locked or whose folder refuses the -shm file, trusting
    // that nothing else writes it.
    enum class Mode { ReadWriteCreate, ReadWrite, ReadOnly, Immutable };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens the file through the named SQLite file layer (empty: the default); false (with
    // LastError) when SQLite refuses it.
    bool Open(const std::filesystem::path& file, Mode mode, const std::string& vfs = {});
    // Whether the open connection can only read (the file is write-protected, or opened so).
    bool IsReadOnly() const;
    // Closes the connection; statements made from it must be gone first.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Runs statements that return no rows; false (with LastError) on failure.
    bool Exec(std::string_view sql);
    // Compiles one statement; on failure the statement is not Ok() and LastError says why.
    SqliteStatement Prepare(std::string_view sql);

    // Transaction helpers; BEGIN IMMEDIATE takes the write lock up front.
    bool Begin();
    bool Commit();
    void Rollback();

    // Why the file fails PRAGMA integrity_check, or nothing when it passes.
    std::optional<std::string> IntegrityProblem();
    // Names of the user tables in the file, sorted.
    std::vector<std::string> TableNames();
    // Column names of a table in order (empty when the table does not exist).
    std::vector<std::string> TableColumns(std::string_view table);
    // Reads a one-value PRAGMA (e.g. "journal_mode=WAL") and returns its text.
    std::optional<std::string> PragmaText(std::string_view pragma);

    // The SQLite result code of the last failed call (SQLITE_OK after success).
    int LastCode() const { return lastCode_; }
    // The text of the last failure, for log lines.
    const std::string& LastError() const { return lastError_; }
    // The raw handle, for the few calls not wrapped here.
    sqlite3* Handle() const { return db_; }
    // Records the result of a statement step (or raw call): false, with LastError set, on failure.
    bool Check(int code, std::string_view what);

private:
    sqlite3* db_ = nullptr;
    int lastCode_ = 0;
    std::string lastError_;
};

}  // namespace engine
