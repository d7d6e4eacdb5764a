#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/store/SqliteDatabase.h"
#include "tests/engine/store/TempDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

// A file-backed store on a clock the test moves by hand.
class StoreFileTest : public ::testing::Test {
protected:
    std::chrono::steady_clock::time_point now{};
    TempDir dir;

    Store::Clock Clock() {
        return [this] { return now; };
    }
    std::filesystem::path File() const { return dir.Path() / Store::kFileName; }

    // The row for a key as a second connection sees it on disk: "type:value".
    std::optional<std::string> OnDisk(const std::string& key) {
        SqliteDatabase db;
        if (!db.Open(File(), SqliteDatabase::Mode::ReadOnly)) return std::nullopt;
        auto stmt = db.Prepare("SELECT type, value FROM settings WHERE key = ?1");
        stmt.Bind(1, std::string_view(key));
        if (stmt.Step() != SQLITE_ROW) return std::nullopt;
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
    now += Store::kFlushDelay - 1ms;
    store.Tick();
    EXPECT_EQ(OnDisk("level"), std::nullopt);
    EXPECT_EQ(store.TransactionsCommitted(), 0u);

    now += 1ms;
    store.Tick();
    EXPECT_EQ(OnDisk("level"), "0:3");
    EXPECT_EQ(OnDisk("volume"), "1:0.5");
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

    // A value changing every frame for 2 s is written about four times a second, no more.
    for (int frame = 0; frame < 125; ++frame) {
        now += 16ms;
        store.SetFloat("volume", static_cast<float>(frame));
        store.Tick();
    }
    EXPECT_GE(store.TransactionsCommitted(), 1u + 7u);
    EXPECT_LE(store.TransactionsCommitted(), 1u + 8u);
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
        store.DeleteAll();
        store.SetInt("after", 1);
    }
    Store store(dir.Path(), Clock());
    EXPECT_FALSE(store.HasKey("late"));
    EXPECT_FALSE(store.HasKey("min"));
    EXPECT_EQ(store.GetInt("after"), 1);
}

// Each case leaves a broken settings.db behind; the store must move it aside untouched,
// say which file and why, and start empty on a fresh file.
TEST_F(StoreFileTest, BrokenFileIsMovedAsideAndStoreStartsFromDefaults) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const auto withSql = [](const char* sql) {
        return [sql](const std::filesystem::path& file) {
            SqliteDatabase db;
            ASSERT_TRUE(db.Open(file, SqliteDatabase::Mode::ReadWriteCreate));
            ASSERT_TRUE(db.Exec(sql)) << db.LastError();
        };
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const auto& f) { test::WriteFile(f, std::string(5000, '\x7f') + "not sqlite"); },
         "is not a database"},
        {"foreign tables", withSql("CREATE TABLE scores (who TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);"),
         "wrong schema"},
        {"settings with other columns", withSql("CREATE TABLE settings (name TEXT, number REAL);"), "wrong schema"},
        {"damaged pages",
         [&](const auto& f) {
             withSql("PRAGMA page_size=1024; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                     " WITHOUT ROWID; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                     " INSERT INTO settings SELECT 'key number ' || i, 0, i FROM n;")(f);
             std::string bytes = test::ReadFile(f);
             ASSERT_GT(bytes.size(), 8u * 1024u);
             for (size_t i = 3 * 1024; i < 6 * 1024; ++i) bytes[i] = static_cast<char>(i * 37);
             test::WriteFile(f, bytes);
         },
         "corrupt"},
        {"a folder in its place", [](const auto& f) { std::filesystem::create_directory(f); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const auto file = caseDir / Store::kFileName;
        c.make(file);
        const bool folder = std::filesystem::is_directory(file);
        const std::string before = folder ? "" : test::ReadFile(file);

        LogCapture log;
        Store store(caseDir.Path(), Clock());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("key number 5"));
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string line = log.Lines().back().text;
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;

        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(caseDir.Path()))
            if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
        if (!folder) {
            EXPECT_EQ(test::ReadFile(aside[0]), before);  // moved, not rewritten
        }

        store.SetInt("fresh", 1);
        store.Close();
        Store reopened(caseDir.Path(), Clock());
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST_F(StoreFileTest, EmptyFileIsANewStoreNotACorruptOne) {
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
        store.SetInt("good", 5);
    }
    EXPECT_EQ(OnDisk("odd"), "7:x");
    EXPECT_EQ(OnDisk("good"), "0:5");
}

// A file another program holds locked is good data we cannot read yet: it must stay where it is.
TEST_F(StoreFileTest, LockedFileIsLeftInPlaceAndStoreRunsInMemory) {
    SqliteDatabase other;
    ASSERT_TRUE(other.Open(File(), SqliteDatabase::Mode::ReadWriteCreate));
    ASSERT_TRUE(other.Exec("PRAGMA journal_mode=DELETE; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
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
    EXPECT_EQ(OnDisk("kept"), "0:2");
}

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
    EXPECT_EQ(Prefs::GetInt("score"), 10);

    Prefs::UseMemory();
    EXPECT_FALSE(Prefs::HasKey("score"));
    ASSERT_TRUE(Prefs::Open(dir.Path()));
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::GetInt("score"), 10);
    Prefs::UseMemory();
}

}  // namespace
}  // namespace engine
