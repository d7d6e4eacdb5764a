#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One prepared SQLite statement, finalized when it goes; bind, step and read columns.
class SqliteStatement {
public:
    SqliteStatement() = default;
    // Prepares the text on the connection; Ok() tells whether it compiled.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Whether the statement compiled.
    bool Ok() const { return stmt_ != nullptr; }
    // The SQLite result code of preparing it.
    int PrepareCode() const { return prepareCode_; }

    // Parameter binding; indexes start at 1.
    void Bind(int index, std::int64_t value);
    void Bind(int index, double value);
    void Bind(int index, std::string_view text);
    void BindNull(int index);

    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Makes the statement ready to run again and clears its bindings.
    void Reset();

    // Column reads for the current row; indexes start at 0.
    int ColumnType(int index) const;
    std::int64_t ColumnInt64(int index) const;
    double ColumnDouble(int index) const;
    std::string ColumnText(int index) const;

private:
    void Finalize();

    sqlite3_stmt* stmt_ = nullptr;
    int prepareCode_ = 0;
};

}  // namespace engine
