#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SqliteDatabase.h"

namespace engine {

// Opens an SQLite file of a known shape in WAL mode, moving a broken one aside so that no
// data is lost and the caller starts over with a fresh file.
class DatabaseFile {
public:
    // One table the file must hold, with its column names in order.
    struct Table {
        std::string name;
        std::vector<std::string> columns;
    };
    // What Open did.
    enum class Result {
        Opened,       // the existing file passed every check
        Created,      // there was no file; a fresh one was made
        Replaced,     // the file was broken, moved aside, and a fresh one was made
        Unavailable,  // no file could be used; the caller keeps its data in memory
    };

    // Opens `file` (label names it in log lines, e.g. "settings"). A file that cannot be opened,
    // is not a database, fails PRAGMA integrity_check or holds other tables is moved aside to
    // `<file>.corrupt-<unix time>` with a logged error. createSql makes the tables in a new file.
    static Result Open(SqliteDatabase& db, const std::filesystem::path& file, std::string_view label,
                       const std::vector<Table>& tables, std::string_view createSql);

    // Renames a broken file (with its -wal and -journal companions) aside, logging why; returns
    // the new name, or nothing (logged) when the rename failed and the file stays where it is.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view label,
                                                          std::string_view reason);
};

}  // namespace engine
