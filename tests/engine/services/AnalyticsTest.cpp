/*
 * Exercises the analytics log from the call that records an event to the funnel report read back
 * from its SQLite file. Events are first held in memory and, once Open has succeeded, are written
 * out in batches by Flush or Close, so the tests count rows through separate read-only connections
 * to see what has truly reached the disk. Other tests block the file with a lock, damage it or
 * replace it, then check what is kept. Analytics is static state shared by all these tests, which
 * is why the fixture resets it around each one.
 */
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/SqliteDatabase.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Going back to memory mode before and after each test keeps events and an open file from
    // leaking into the next one.
    void SetUp() override { Analytics::UseMemory(); }
    void TearDown() override { Analytics::UseMemory(); }

    // Returns -1 when the file cannot be opened or the query gives no row, so a failure is not
    // mistaken for an empty table, which gives 0.
    long long RowsOnDisk(const char* table) {
        SqliteDatabase db;
        if (!db.Open(dir / Analytics::kFileName, SqliteDatabase::Mode::ReadOnly)) return -1;
        auto stmt = db.Prepare(std::string("SELECT COUNT(*) FROM ") + table);
        return stmt.Step() == SQLITE_ROW ? stmt.ColumnInt64(0) : -1;
    }
    // Runs the report on the test's folder and returns its text; the exit code is handed back only
    // if the caller asks for it.
    std::string Funnel(int* code = nullptr) {
        std::ostringstream out;
        const int result = PrintAnalyticsFunnel(dir.Path(), out);
        if (code) *code = result;
        return out.str();
    }
};

TEST_F(AnalyticsTest, EventsAreKeptInMemoryAndMatchedForScripts) {
    Analytics::CustomEvent("LevelStart", {{"level", 3}, {"speed", 1.5f}, {"mode", std::string("easy")}});
    Analytics::CustomEvent("AdShown");
    ASSERT_EQ(Analytics::Events().size(), 2u);
    // The parameters come out sorted by key, not in the order they were given: mode moves ahead of
    // speed.
    EXPECT_EQ(Analytics::Events()[0].Describe(), "LevelStart level=3 mode=easy speed=1.5");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> params;
        bool found;
    };
    // Scripts pass values as text. Numbers are matched by value, so 1.50 equals 1.5, but the whole
    // text must be a number, so 3x fails. Strings must match exactly, including case. An empty
    // list asks only for the name, and a key the event lacks is a mismatch.
    const std::vector<Case> cases = {
        {"LevelStart", {}, true},
        {"LevelStart", {{"level", "3"}}, true},
        {"LevelStart", {{"level", "3"}, {"speed", "1.5"}, {"mode", "easy"}}, true},
        {"LevelStart", {{"level", "4"}}, false},
        {"LevelStart", {{"level", "3x"}}, false},
        {"LevelStart", {{"speed", "1.50"}}, true},
        {"LevelStart", {{"mode", "Easy"}}, false},
        {"LevelStart", {{"missing", "1"}}, false},
        {"AdShown", {}, true},
        {"LevelComplete", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Analytics::HasEvent(c.name, c.params), c.found) << c.name << " #" << c.params.size();
}

TEST_F(AnalyticsTest, NamelessEventsAreRefused) {
    LogCapture log;
    Analytics::CustomEvent("");
    // An empty parameter key refuses the whole event, not just that parameter.
    Analytics::CustomEvent("LevelStart", {{"", 1}});
    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(AnalyticsTest, EventsReachTheFileInBatchesAndAcrossRuns) {
    ASSERT_TRUE(Analytics::Open(dir.Path()));
    for (int level : {1, 1, 2, 10}) Analytics::CustomEvent("LevelStart", {{"level", level}});
    Analytics::CustomEvent("LevelComplete", {{"level", 1}, {"time", 42.5f}});
    Analytics::CustomEvent("LevelComplete", {{"level", std::string("bonus")}});
    Analytics::CustomEvent("LevelStart");
    Analytics::CustomEvent("AdShown", {{"network", std::string("a")}});
    // The answer is 0 and not -1, so Open has already created the table.
    EXPECT_EQ(RowsOnDisk("events"), 0);  // written behind, not per event
    Analytics::Close();
    EXPECT_EQ(RowsOnDisk("events"), 8);
    // Four level starts with one parameter each, then 2 + 1 for the completions, none for the bare
    // start and 1 for the ad: 8 in all.
    EXPECT_EQ(RowsOnDisk("event_params"), 8);

    // A second run appends to the same table.
    ASSERT_TRUE(Analytics::Open(dir.Path()));
    Analytics::CustomEvent("LevelComplete", {{"level", 2}});
    // Flush writes the waiting events while the file stays open, so the new row is visible before
    // Close.
    ASSERT_TRUE(Analytics::Flush());
    EXPECT_EQ(RowsOnDisk("events"), 9);
    Analytics::Close();

    int code = -1;
    const std::string funnel = Funnel(&code);
    EXPECT_EQ(code, 0);
    std::istringstream lines(funnel);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // Two heading lines and five level rows. The ad counts towards the 9 events but gets no row.
    ASSERT_EQ(rows.size(), 7u) << funnel;
    EXPECT_NE(rows[0].find("9 events"), std::string::npos) << funnel;
    const auto row = [](const std::string& level, int started, int completed, const std::string& share) {
        // The text must be no longer than its column, because n - s.size() is unsigned and would
        // wrap round.
        auto pad = [](std::string s, size_t n) { return s.append(n - s.size(), ' '); };
        return pad(level, 12) + pad(std::to_string(started), 10) + pad(std::to_string(completed), 11) + share;
    };
    EXPECT_EQ(rows[2], row("1", 2, 1, "50.0%"));
    // The start came from the first run and the completion from the second, so the funnel spans
    // runs.
    EXPECT_EQ(rows[3], row("2", 1, 1, "100.0%"));
    // Levels are ordered as numbers: 10 follows 2, where a text sort would put it first. Names
    // that are not numbers come after.
    EXPECT_EQ(rows[4], row("10", 1, 0, "0.0%"));
    // A level completed but never started has nothing to divide by, so it shows a dash.
    EXPECT_EQ(rows[5], row("bonus", 0, 1, "-"));
    EXPECT_EQ(rows[6], row("(none)", 1, 0, "0.0%"));
}

// A file that cannot be written for long (a full disk, another writer) keeps a bounded number of
// unwritten events in memory; the newest reach it once it can be written again.
TEST_F(AnalyticsTest, UnwrittenEventsStayBoundedWhileTheFileCannotBeWritten) {
    ASSERT_TRUE(Analytics::Open(dir.Path()));
    SqliteDatabase writer;
    ASSERT_TRUE(writer.Open(dir / Analytics::kFileName, SqliteDatabase::Mode::ReadWrite));
    ASSERT_TRUE(writer.Begin());  // holds the write lock
    LogCapture log;
    // Ten more than the limit, so some events have to be dropped.
    const int events = static_cast<int>(Analytics::kUnwrittenLimit) + 10;
    Analytics::CustomEvent("Tap", {{"n", 0}});
    // A failed flush at the start proves that the lock really blocks writing before the queue is
    // filled.
    EXPECT_FALSE(Analytics::Flush());
    for (int n = 1; n < events; ++n) Analytics::CustomEvent("Tap", {{"n", n}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unwritten analytics events were dropped"));
    // The lock must be released before the next Flush, or that would fail as well.
    writer.Rollback();
    writer.Close();

    ASSERT_TRUE(Analytics::Flush());
    Analytics::Close();
    const long long rows = RowsOnDisk("events");
    // Dropping may cut the queue below its limit, but more than half of the limit must survive.
    EXPECT_GT(rows, static_cast<long long>(Analytics::kUnwrittenLimit / 2));
    EXPECT_LE(rows, static_cast<long long>(Analytics::kUnwrittenLimit));
    SqliteDatabase db;
    ASSERT_TRUE(db.Open(dir / Analytics::kFileName, SqliteDatabase::Mode::ReadOnly));
    auto newest = db.Prepare("SELECT MAX(value) FROM event_params WHERE key = 'n'");
    ASSERT_EQ(newest.Step(), SQLITE_ROW);
    // Taps are numbered from 0, so the last one recorded is events - 1.
    EXPECT_EQ(newest.ColumnInt64(0), events - 1) << "the newest are kept";
}

TEST_F(AnalyticsTest, FunnelExplainsAMissingOrForeignFile) {
    // Starting at 0 makes sure that the 1 checked below was set by the call.
    int code = 0;
    EXPECT_NE(Funnel(&code).find("does not exist"), std::string::npos);
    EXPECT_EQ(code, 1);

    test::WriteFile(dir / Analytics::kFileName, std::string(4096, 'x'));
    const std::string garbage = Funnel(&code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(garbage.find("not a database"), std::string::npos) << garbage;

    std::filesystem::remove(dir / Analytics::kFileName);
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.Open(dir / Analytics::kFileName, SqliteDatabase::Mode::ReadWriteCreate));
        // This is a valid database with a table of the right name but the wrong columns, so the
        // schema has to be checked and not just the file format.
        ASSERT_TRUE(db.Exec("CREATE TABLE events (x)"));
    }
    const std::string foreign = Funnel(&code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(foreign.find("is not an analytics file"), std::string::npos) << foreign;

    // Opening it for writing moves it aside rather than mixing our events into it.
    LogCapture log;
    ASSERT_TRUE(Analytics::Open(dir.Path()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wrong schema"));
    Analytics::CustomEvent("LevelStart", {{"level", 1}});
    Analytics::Close();
    // Level 1 with one start and no completion, padded to the report's columns; it can only come
    // from the fresh file.
    EXPECT_NE(Funnel(&code).find("1           1         0"), std::string::npos);
    EXPECT_EQ(code, 0);
}

// A damaged file is moved aside as it is and every event still readable in it, parameters
// and all, goes on in the fresh file; a file not shown to be damaged stays where it is.
TEST_F(AnalyticsTest, DamagedFileIsMovedAsideAndItsReadableEventsKept) {
    // Builds 2000 events in which the level equals the id and the time is 1000 + id, so a rescued
    // event can be matched to its own parameters even after its id has changed. Only even ids have
    // a mode. The page size is set before any table exists, as SQLite fixes it when the database
    // is created.
    const char* kThousands =
        "PRAGMA page_size=1024;"
        "CREATE TABLE events (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, name TEXT NOT NULL);"
        "CREATE INDEX events_by_name ON events (name);"
        "CREATE TABLE event_params (event_id INTEGER NOT NULL, key TEXT NOT NULL, type INTEGER NOT NULL, value,"
        " PRIMARY KEY (event_id, key)) WITHOUT ROWID;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
        " INSERT INTO events SELECT i, 1000 + i, 'LevelStart' FROM n;"
        "INSERT INTO event_params SELECT id, 'level', 0, id FROM events;"
        "INSERT INTO event_params SELECT id, 'mode', 2, 'easy' FROM events WHERE id % 2 = 0;";
    // Returns a maker that runs the SQL on a given file. It keeps only the pointer, so the text
    // must outlive it, as string literals do.
    const auto withSql = [](const char* sql) {
        return [sql](const std::filesystem::path& file) {
            SqliteDatabase db;
            ASSERT_TRUE(db.Open(file, SqliteDatabase::Mode::ReadWriteCreate));
            ASSERT_TRUE(db.Exec(sql)) << db.LastError();
        };
    };
    // Writes a good file, then overwrites the bytes from the first offset up to but not including
    // the second. The inner lambda copies its captures because the offsets are gone once the outer
    // one returns.
    const auto spoilt = [&](size_t from, size_t to) {
        return [=](const std::filesystem::path& f) {
            withSql(kThousands)(f);
            std::string bytes = test::ReadFile(f);
            ASSERT_GT(bytes.size(), to);
            // The filler depends only on the position, so each run does the same damage; the cast
            // keeps the low eight bits, so i = 7 gives 259 and is stored as 3.
            for (size_t i = from; i < to; ++i) bytes[i] = static_cast<char>(i * 37);
            test::WriteFile(f, bytes);
        };
    };
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
        int keptAtLeast, keptAtMost;
    };
    // With 1024-byte pages, 20 * 1024 to 24 * 1024 ruins four whole pages: some events are lost,
    // but at least 500 must come back. Spoiling the first 20 bytes hits only the file header, so
    // all 2000 must be recovered. The first two cases hold no events to rescue.
    const std::vector<Case> cases = {
        {"garbage bytes", [](const auto& f) { test::WriteFile(f, std::string(5000, '\x7f')); }, "not a database", 0, 0},
        {"foreign tables", withSql("CREATE TABLE scores (who TEXT);"), "wrong schema", 0, 0},
        {"damaged pages", spoilt(20 * 1024, 24 * 1024), "corrupt", 500, 1999},
        {"a garbled header", spoilt(0, 20), "not a database", 2000, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps files moved aside by an earlier case out of the count
        // below.
        test::TempDir caseDir;
        const auto file = caseDir / Analytics::kFileName;
        c.make(file);
        // Taken before Open, so that the moved file can be compared byte for byte.
        const std::string before = test::ReadFile(file);
        LogCapture log;
        ASSERT_TRUE(Analytics::Open(caseDir.Path()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
        // Shows that the fresh file takes new events alongside the rescued ones.
        Analytics::CustomEvent("LevelComplete", {{"level", 7}});
        Analytics::Close();

        std::vector<std::filesystem::path> aside;
        // SQLite may leave a write-ahead log beside a database, so names containing -wal are
        // skipped and only the moved database itself is counted.
        for (const auto& entry : std::filesystem::directory_iterator(caseDir.Path()))
            if (entry.path().filename().string().rfind("analytics.db.corrupt-", 0) == 0 &&
                entry.path().string().find("-wal") == std::string::npos)
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(test::ReadFile(aside[0]), before);  // moved, not rewritten

        SqliteDatabase db;
        ASSERT_TRUE(db.Open(file, SqliteDatabase::Mode::ReadOnly));
        auto count = [&db](const char* sql) {
            auto stmt = db.Prepare(sql);
            return stmt.Step() == SQLITE_ROW ? stmt.ColumnInt64(0) : -1;
        };
        const long long kept = count("SELECT COUNT(*) FROM events WHERE name = 'LevelStart'");
        EXPECT_GE(kept, c.keptAtLeast);
        EXPECT_LE(kept, c.keptAtMost);
        // Each kept event keeps its own time and parameters, whatever id it has now.
        EXPECT_EQ(count("SELECT COUNT(*) FROM events e JOIN event_params p ON p.event_id = e.id AND p.key = 'level'"
                        " WHERE e.name = 'LevelStart' AND p.value = e.time_ms - 1000"),
                  kept);
        // Even times belong to even original ids, the ones given a mode, so the two counts agree
        // only if no kept event lost its second parameter.
        EXPECT_EQ(count("SELECT COUNT(*) FROM events e JOIN event_params p ON p.event_id = e.id AND p.key = 'mode'"
                        " WHERE p.value = 'easy' AND (e.time_ms - 1000) % 2 = 0"),
                  count("SELECT COUNT(*) FROM events WHERE name = 'LevelStart' AND (time_ms - 1000) % 2 = 0"));
        EXPECT_EQ(count("SELECT COUNT(*) FROM events WHERE name = 'LevelComplete'"), 1);
    }

    // A folder in the file's place is not damage: it stays, and the events stay in memory.
    test::TempDir folderDir;
    std::filesystem::create_directory(folderDir / Analytics::kFileName);
    LogCapture log;
    EXPECT_FALSE(Analytics::Open(folderDir.Path()));
    EXPECT_TRUE(std::filesystem::is_directory(folderDir / Analytics::kFileName));
    // The folder is still the only entry, so nothing was moved aside or created next to it.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folderDir.Path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
}  // namespace engine
