#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/SqliteDatabase.h"

namespace engine {

// Opens an SQLite file of a known shape in WAL mode. Only a file shown to be damaged (not a
// database, corrupt, failing its integrity check, of another shape) is moved aside; one that
// merely cannot be opened or written now stays where it is.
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
        Replaced,     // the file was damaged, moved aside (movedTo), and a fresh one was made
        ReadOnly,     // the file is sound but cannot be written: it is open for reading only
        Unavailable,  // no file could be used; the caller keeps its data in memory
    };
    // The outcome, with what the caller needs to tell the player.
    struct Outcome {
        Result result = Result::Unavailable;
        std::filesystem::path movedTo;  // Replaced: where the damaged file went
        std::string reason;             // Replaced, ReadOnly, Unavailable: why, in plain words
    };
    // How hard a commit holds on to disk (PRAGMA synchronous): Full syncs the log on every
    // commit, so a power cut loses nothing committed; Normal syncs at checkpoints only.
    enum class Sync { Normal, Full };

    // Opens `file` (label names it in log lines, e.g. "settings"); createSql makes the tables
    // of a new file, all in one transaction. vfs names the SQLite file layer (empty: the default).
    static Outcome Open(SqliteDatabase& db, const std::filesystem::path& file, std::string_view label,
                        const std::vector<Table>& tables, std::string_view createSql, Sync sync = Sync::Full,
                        const std::string& vfs = {});

    // Renames a damaged file (with its -wal and -journal companions) aside, logging why; returns
    // the new name, or nothing (logged) when the rename failed and the file stays where it is.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view label,
                                                          std::string_view reason);

    // Hands what can still be read of a damaged file to `read`, one connection after another,
    // until it returns true: the file as it is (read-only, then as immutable), then, when its
    // header is garbled, a copy in memory with the header put right for each page size in use.
    // That copy is read through the resource loader, so a file over its limit for a store being
    // read back is not copied (logged). The file itself is never written.
    static void ReadDamaged(const std::filesystem::path& file, const std::string& vfs,
                            const std::function<bool(SqliteDatabase&)>& read);
};

}  // namespace engine
