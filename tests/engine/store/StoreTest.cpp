/*
 * Exercises the settings store and the static preferences layer over it, in memory and against a
 * real SQLite file. The file tests build stores on a temporary directory and a clock that moves
 * only when the test adds to it, so write delays are checked without sleeping. What reached the
 * disk is checked through a second connection or by opening another store on the same directory,
 * which makes scopes matter: a block's closing brace destroys its store and so writes what is
 * pending. The later tests prepare damaged, locked or unreadable files first, then check what the
 * store reports, what it keeps and what it leaves alone.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqliteDatabase.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

// A file-backed store on a clock the test moves by hand.
class StoreFileTest : public ::testing::Test {
protected:
    // Starts at the clock's epoch and advances only by explicit additions, so a step of 1 ms is
    // exact however slowly the test runs.
    std::chrono::steady_clock::time_point now{};
    TempDir dir;

    // Captures the fixture, not the time: a store already built sees each later change to `now`.
    // Several stores in one test share the same time.
    Store::Clock Clock() {
        return [this] { return now; };
    }
    std::filesystem::path File() const { return dir.Path() / Store::kFileName; }

    // The row for a key as a second connection sees it on disk: "type:value".
    std::optional<std::string> OnDisk(const std::string& key) {
        // Opens read-only so that looking cannot create the file. A file that won't open and a key
        // with no row both give nullopt.
        SqliteDatabase db;
        if (!db.Open(File(), SqliteDatabase::Mode::ReadOnly)) return std::nullopt;
        auto stmt = db.Prepare("SELECT type, value FROM settings WHERE key = ?1");
        stmt.Bind(1, std::string_view(key));
        if (stmt.Step() != SQLITE_ROW) return std::nullopt;
        // The type comes first as its stored number: the int 3 reads "0:3", the float 0.5 reads
        // "1:0.5".
        return stmt.ColumnText(0) + ":" + stmt.ColumnText(1);
    }
};

TEST(StoreMemoryTest, ReadsFollowWritesWithOneTypePerKey) {
    Store store;
    EXPECT_EQ(store.GetInt("never"), 0);
    EXPECT_EQ(store.GetFloat("never"), 0.0f);
    EXPECT_EQ(store.GetInt("never", 7), 7);
    EXPECT_FALSE(store.HasKey("never"));

    store.SetInt("coins", 12);
    store.SetFloat("volume", 0.25f);
    EXPECT_EQ(store.GetInt("coins"), 12);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    // The other type reads as a missing key would.
    EXPECT_EQ(store.GetFloat("coins"), 0.0f);
    EXPECT_EQ(store.GetInt("volume"), 0);
    // The caller's default also answers for a key of the other type, not just for a missing one.
    EXPECT_EQ(store.GetInt("volume", -1), -1);

    // Writing the other type replaces the key's type.
    store.SetFloat("coins", 1.5f);
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetFloat("coins"), 1.5f);

    store.DeleteKey("coins");
    EXPECT_FALSE(store.HasKey("coins"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.TransactionsCommitted(), 0u);
}

TEST_F(StoreFileTest, WritesBehindOncePerDelayAndNeverForUnchangedValues) {
    Store store(dir.Path(), Clock());
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("level", 3);
    store.SetFloat("volume", 0.5f);
    EXPECT_EQ(store.GetInt("level"), 3);  // readable at once
    // One millisecond short of the delay, a tick must write nothing; the next millisecond lands
    // exactly on it and must write, so the limit itself counts as due.
    now += Store::kFlushAfter - 1ms;
    store.Tick();
    EXPECT_EQ(OnDisk("level"), std::nullopt);
    EXPECT_EQ(store.TransactionsCommitted(), 0u);

    now += 1ms;
    store.Tick();
    EXPECT_EQ(OnDisk("level"), "0:3");
    EXPECT_EQ(OnDisk("volume"), "1:0.5");
    // Both keys went out in a single transaction: changes are batched, not written one by one.
    EXPECT_EQ(store.TransactionsCommitted(), 1u);

    // The same values again mark nothing, so no frame ever starts a transaction.
    for (int frame = 0; frame < 120; ++frame) {
        now += 16ms;
        store.SetInt("level", 3);
        store.SetFloat("volume", 0.5f);
        store.Tick();
    }
    EXPECT_EQ(store.UnsavedCount(), 0u);
    EXPECT_EQ(store.TransactionsCommitted(), 1u);

    // A value changing every frame for 2 s is written about five times a second, no more.
    for (int frame = 0; frame < 125; ++frame) {
        now += 16ms;
        store.SetFloat("volume", static_cast<float>(frame));
        store.Tick();
    }
    // 125 frames of 16 ms make 2 s, so five writes a second give about 10; the leading 1 is the
    // transaction from before. The lower bound leaves room because a write can only happen on a
    // tick, which stretches the delay to whole frames.
    EXPECT_GE(store.TransactionsCommitted(), 1u + 8u);
    EXPECT_LE(store.TransactionsCommitted(), 1u + 10u);
}

TEST_F(StoreFileTest, ReopenReadsBackWhatFlushCloseAndDestructorWrote) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    {
        Store store(dir.Path(), Clock());
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("huge", std::numeric_limits<float>::max());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        store.SetFloat("nan", nan);
        store.SetInt("key with spaces, ünïcode", 5);
        store.SetInt("", 6);
        store.SetInt("gone", 1);
        store.SetFloat("retyped", 2.0f);
        // Puts "gone" and the float "retyped" on disk first. The delete and the retype below then
        // have to change existing rows, instead of merely cancelling changes still in memory.
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("gone");
        store.SetInt("retyped", 2);
        store.Close();  // writes the last two changes; values stay readable
        EXPECT_EQ(store.GetInt("retyped"), 2);
        EXPECT_FALSE(store.IsPersistent());
    }
    {
        Store store(dir.Path(), Clock());
        EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
        EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
        EXPECT_EQ(store.GetFloat("huge"), std::numeric_limits<float>::max());
        EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
        // NaN is unequal even to itself, so EXPECT_EQ could not pass here.
        EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
        EXPECT_EQ(store.GetInt("key with spaces, ünïcode"), 5);
        EXPECT_EQ(store.GetInt(""), 6);
        EXPECT_FALSE(store.HasKey("gone"));
        EXPECT_EQ(store.GetInt("retyped"), 2);
        EXPECT_EQ(store.GetFloat("retyped"), 0.0f);
        store.SetInt("late", 9);  // written by the destructor
    }
    {
        Store store(dir.Path(), Clock());
        EXPECT_EQ(store.GetInt("late"), 9);
        // The wipe and the write after it are both left to the destructor. Their order has to
        // survive: if the wipe were applied last, "after" would be lost too.
        store.DeleteAll();
        store.SetInt("after", 1);
    }
    Store store(dir.Path(), Clock());
    EXPECT_FALSE(store.HasKey("late"));
    EXPECT_FALSE(store.HasKey("min"));
    EXPECT_EQ(store.GetInt("after"), 1);
}

// Each case leaves a damaged settings.db behind; the store must move it aside untouched, say
// which file and why, keep every value it can still read in a fresh file, and say so.
TEST_F(StoreFileTest, DamagedFileIsMovedAsideAndItsReadableValuesKept) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
        int keptAtLeast;  // of the 2,000 keys written (or the one of the schema cases)
        int keptAtMost;
    };
    // Returns a maker that runs the SQL on a file. It keeps only the pointer, which works because
    // the statements are string literals. A failed ASSERT inside leaves the lambda, not the test.
    const auto withSql = [](const char* sql) {
        return [sql](const std::filesystem::path& file) {
            SqliteDatabase db;
            ASSERT_TRUE(db.Open(file, SqliteDatabase::Mode::ReadWriteCreate));
            ASSERT_TRUE(db.Exec(sql)) << db.LastError();
        };
    };
    // Small pages spread the 2,000 rows over many of them, so overwriting a few loses some rows
    // and not the rest. Key number i holds the value i, which lets the count below spot a wrong
    // value as well as a missing one.
    const char* kThousands =
        "PRAGMA page_size=1024; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
        " WITHOUT ROWID; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
        " INSERT INTO settings SELECT 'key number ' || i, 0, i FROM n;";
    // Builds a sound database, then overwrites bytes from `from` up to but not including `to`. The
    // inner lambda copies what it uses because it runs after this call has returned.
    const auto spoilt = [&](size_t from, size_t to, const char* sql) {
        return [=](const std::filesystem::path& f) {
            withSql(sql)(f);
            std::string bytes = test::ReadFile(f);
            ASSERT_GT(bytes.size(), to);
            for (size_t i = from; i < to; ++i) bytes[i] = static_cast<char>(i * 37);
            test::WriteFile(f, bytes);
        };
    };
    // Pages count from 1, so bytes 3 * 1024 to 6 * 1024 are pages 4 to 6. The upper limit of 1999
    // there demands that the damage really cost something, while a garbled header touches no rows
    // and must lose none.
    const std::vector<Case> cases = {
        {"garbage bytes", [](const auto& f) { test::WriteFile(f, std::string(5000, '\x7f') + "not sqlite"); },
         "is not a database", 0, 0},
        {"foreign tables",
         withSql("CREATE TABLE scores (who TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);"), "wrong schema",
         0, 0},
        {"an extra column",
         withSql("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, note TEXT);"
                 " INSERT INTO settings VALUES ('key number 1', 0, 1, 'x');"),
         "wrong schema", 1, 1},
        {"damaged pages", spoilt(3 * 1024, 6 * 1024, kThousands), "corrupt", 500, 1999},
        {"a garbled header", spoilt(0, 20, kThousands), "is not a database", 2000, 2000},
        {"damaged free pages",
         [&](const auto& f) {
             withSql(kThousands)(f);
             // "key number " is 11 characters, so the number starts at character 12. Removing 200
             // to 1800 takes 1,601 rows, leaves 399, and frees the pages that the next step
             // damages.
             withSql("DELETE FROM settings WHERE CAST(substr(key, 12) AS INTEGER) BETWEEN 200 AND 1800;")(f);
             std::string bytes = test::ReadFile(f);
             // The first trunk page of the free list (header offset 32) gets garbage.
             size_t trunk = 0;
             // The header stores the page number as four bytes, highest first: 0, 0, 1, 2 gives
             // 258. The unsigned cast keeps a byte of 0x80 or more from being sign-extended over
             // the others.
             for (int k = 32; k < 36; ++k)
                 trunk = trunk << 8 | static_cast<unsigned char>(bytes[static_cast<size_t>(k)]);
             // Zero would mean there is no free list, and the subtraction below would wrap; page 1
             // holds the header itself.
             ASSERT_GT(trunk, 1u);
             for (size_t i = (trunk - 1) * 1024; i < trunk * 1024; ++i) bytes[i] = static_cast<char>(0xee);
             test::WriteFile(f, bytes);
         },
         "integrity check", 399, 399},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const auto file = caseDir / Store::kFileName;
        c.make(file);
        const std::string before = test::ReadFile(file);

        // Must be in place before the store is built, since the constructor does the moving and
        // its report is expected as the first line.
        LogCapture log;
        Store store(caseDir.Path(), Clock());
        ASSERT_TRUE(store.IsPersistent());
        const std::string line = log.Lines().at(0).text;
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;

        // Names containing "-wal" are skipped so that only the moved database itself is counted.
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(caseDir.Path()))
            if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0 &&
                entry.path().string().find("-wal") == std::string::npos)
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
        EXPECT_EQ(test::ReadFile(aside[0]), before);  // moved, not rewritten

        int kept = 0;
        // Counting starts at 1, so the 0 that a missing key returns can never pass for a kept
        // value.
        for (int i = 1; i <= 2000; ++i) kept += store.GetInt("key number " + std::to_string(i)) == i;
        EXPECT_GE(kept, c.keptAtLeast);
        EXPECT_LE(kept, c.keptAtMost);
        ASSERT_TRUE(store.Notice().has_value());
        EXPECT_EQ(store.Notice()->kind, kept ? StoreNotice::Kind::Salvaged : StoreNotice::Kind::Replaced);
        EXPECT_EQ(store.Notice()->keptKeys, static_cast<size_t>(kept));
        EXPECT_EQ(store.Notice()->movedTo, aside[0]);
        EXPECT_NE(store.Notice()->Text().find(aside[0].string()), std::string::npos);

        // What was kept is on disk in the fresh file, before anything else happens.
        if (kept) {
            EXPECT_EQ(store.UnsavedCount(), 0u);
        }
        store.SetInt("fresh", 1);
        store.Close();
        Store reopened(caseDir.Path(), Clock());
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        int keptAgain = 0;
        for (int i = 1; i <= 2000; ++i) keptAgain += reopened.HasKey("key number " + std::to_string(i));
        EXPECT_EQ(keptAgain, kept);
        // The fresh file is sound, so the second run has nothing to report: the notice belongs to
        // the run that did the salvaging.
        EXPECT_FALSE(reopened.Notice().has_value());
    }
}

// A file that is no database file at all is not the store's to move.
TEST_F(StoreFileTest, FolderInItsPlaceIsLeftAndTheRunSaysItCannotSave) {
    std::filesystem::create_directory(File());
    LogCapture log;
    Store store(dir.Path(), Clock());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    // The folder is still the only entry, so nothing was moved aside and no substitute file was
    // made next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
    ASSERT_TRUE(store.Notice().has_value());
    EXPECT_EQ(store.Notice()->kind, StoreNotice::Kind::Unavailable);
    EXPECT_NE(store.Notice()->Text().find("will not be kept"), std::string::npos);
}

TEST_F(StoreFileTest, EmptyFileIsANewStoreNotACorruptOne) {
    // SQLite takes a zero-length file for an empty database, so there is nothing to salvage here.
    test::WriteFile(File(), "");
    LogCapture log;
    Store store(dir.Path(), Clock());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    store.SetInt("a", 1);
    store.Close();
    EXPECT_EQ(OnDisk("a"), "0:1");
}

TEST_F(StoreFileTest, UnreadableRowIsReportedAndKeptWhileOthersLoad) {
    {
        Store store(dir.Path(), Clock());
        store.SetInt("good", 4);
    }
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.Open(File(), SqliteDatabase::Mode::ReadWrite));
        // Type 7 is neither of the two the store writes, and 9999999999 is beyond the 32-bit
        // maximum of 2147483647, so each row is unusable for a different reason.
        ASSERT_TRUE(db.Exec("INSERT INTO settings VALUES ('odd', 7, 'x'), ('wide', 0, 9999999999)"));
    }
    LogCapture log;
    {
        Store store(dir.Path(), Clock());
        EXPECT_EQ(store.GetInt("good"), 4);
        EXPECT_FALSE(store.HasKey("odd"));
        EXPECT_FALSE(store.HasKey("wide"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "key 'odd'"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "key 'wide'"));
        // Forces a write on closing, to show that saving one key leaves the unreadable rows in the
        // file.
        store.SetInt("good", 5);
    }
    EXPECT_EQ(OnDisk("odd"), "7:x");
    EXPECT_EQ(OnDisk("good"), "0:5");
}

// A file another program holds locked is good data we cannot read yet: it must stay where it is.
TEST_F(StoreFileTest, LockedFileIsLeftInPlaceAndStoreRunsInMemory) {
    SqliteDatabase other;
    ASSERT_TRUE(other.Open(File(), SqliteDatabase::Mode::ReadWriteCreate));
    // The rollback journal matters: there an exclusive transaction shuts out readers as well,
    // whereas in WAL mode they could still read.
    ASSERT_TRUE(
        other.Exec("PRAGMA journal_mode=DELETE; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
                   " type INTEGER NOT NULL, value) WITHOUT ROWID; INSERT INTO settings VALUES ('kept', 0, 1);"
                   " BEGIN EXCLUSIVE; UPDATE settings SET value = 2;"));
    LogCapture log;
    Store store(dir.Path(), Clock());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "left as it is"));
    store.SetInt("x", 1);
    EXPECT_EQ(store.GetInt("x"), 1);
    ASSERT_TRUE(other.Exec("COMMIT"));
    other.Close();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
    // The other program's update came through, which a file moved or replaced meanwhile would not
    // show.
    EXPECT_EQ(OnDisk("kept"), "0:2");
}

// Runs `body` in a child process as the unprivileged user "nobody"; its exit code, or -1.
int AsNobody(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The group has to go first: once the user is no longer root, the process may not change
        // its group. 99 stays clear of the codes the body returns.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
        // `_exit` skips the exit handlers and static destructors inherited from the parent, which
        // would otherwise run in the child too.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A sound file this user may not write, or not even read (e.g. left by a run as root), is not
// damaged: it stays where it is, what can be read is used, and the run says it cannot save.
TEST_F(StoreFileTest, FileThatCannotBeWrittenOrReadIsLeftAndTheRunSaysSo) {
    // Root is needed to switch user, and the checks must run as someone else because root passes
    // over file permissions.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make files another user cannot write";
    {
        Store store(dir.Path(), Clock());
        store.SetInt("TotalScore", 12345);
    }
    // Others may enter and list the directory, so only the file's own mode decides each case. They
    // may not write to it, so nothing can be created or moved there.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                 std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
    const std::string before = test::ReadFile(File());
    struct Case {
        const char* name;
        std::filesystem::perms mode;
        StoreNotice::Kind kind;
        int coins;
    };
    const Case cases[] = {
        {"readable, not writable",
         std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read |
             std::filesystem::perms::others_read,
         StoreNotice::Kind::ReadOnly, 12345},
        {"not readable", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
         StoreNotice::Kind::Unavailable, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::permissions(File(), c.mode);
        // The child reports by exit code, one number per check, because a failed EXPECT there
        // would be recorded only in the child's copy of the test state.
        const int code = AsNobody([&] {
            LogCapture quiet;
            Store store(dir.Path(), Clock());
            if (store.IsPersistent()) return 1;
            if (store.GetInt("TotalScore") != c.coins) return 2;
            if (!store.Notice() || store.Notice()->kind != c.kind) return 3;
            if (store.Notice()->Text().find("will not be kept") == std::string::npos) return 4;
            store.SetInt("TotalScore", 1);  // kept in memory, never written
            store.Close();
            return 0;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(test::ReadFile(File()), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
                  1);
    }
}

// Prefs holds one current store for the whole process, so the test switches to a new memory store
// at both ends: first to drop what earlier tests left, last to let go of the file before its
// directory is removed.
TEST(PrefsTest, WorksInMemoryUntilOpenedThenPersists) {
    Prefs::UseMemory();
    Prefs::SetInt("score", 3);
    EXPECT_EQ(Prefs::GetInt("score"), 3);
    EXPECT_FALSE(Prefs::Current().IsPersistent());

    TempDir dir;
    ASSERT_TRUE(Prefs::Open(dir.Path()));
    EXPECT_FALSE(Prefs::HasKey("score"));  // the file's values, not the memory ones
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetInt("score", 10);
    Prefs::Close();
    // Closing ends the saving, not the reading: the values stay available from memory.
    EXPECT_EQ(Prefs::GetInt("score"), 10);

    // Empties the memory values, so what is read after the next Open can only have come from the
    // file.
    Prefs::UseMemory();
    EXPECT_FALSE(Prefs::HasKey("score"));
    ASSERT_TRUE(Prefs::Open(dir.Path()));
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::GetInt("score"), 10);
    Prefs::UseMemory();
}

}  // namespace
}  // namespace engine
