// Kills a writing process at random moments and checks that what it had flushed survives
// intact, and that the file always holds one whole flushed state, never part of one.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SqliteDatabase.h"
#include "engine/store/Store.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

constexpr int kKeys = 32;

// Key k<n>. Built by appending: GCC 12 warns falsely (-Wrestrict) on "k" + a temporary string.
std::string Key(std::int32_t n) {
    std::string key = "k";
    key += std::to_string(n);
    return key;
}

// The child: write counter m to key k<m % kKeys>, "half" and "last" in a tight loop on a clock
// that moves 1 ms per write (so it flushes every 250 writes), reporting each flushed m.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& dir, int reportFd) {
    Log::SetEcho(false);
    std::chrono::steady_clock::time_point now{};
    Store store(dir, [&now] { return now; });
    std::int32_t m = store.GetInt("last");
    std::uint64_t flushes = store.TransactionsCommitted();
    for (;;) {
        ++m;
        store.SetInt(Key(m % kKeys), m);
        store.SetFloat("half", static_cast<float>(m) * 0.5f);
        store.SetInt("last", m);
        now += std::chrono::milliseconds(1);
        store.Tick();
        if (store.TransactionsCommitted() != flushes) {
            flushes = store.TransactionsCommitted();
            if (write(reportFd, &m, sizeof m) != sizeof m) _exit(2);
        }
    }
}

// Reads whole reports until the deadline (or end of pipe); returns the newest one.
std::int32_t ReadReports(int fd, std::int32_t newest, std::chrono::steady_clock::time_point deadline, bool untilEnd) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (!untilEnd && left.count() <= 0) return newest;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, untilEnd ? -1 : static_cast<int>(left.count())) <= 0) continue;
        std::int32_t m = 0;
        const ssize_t got = read(fd, &m, sizeof m);
        if (got == 0) return newest;
        if (got == sizeof m) newest = m;
    }
}

TEST(StoreCrashTest, KillAtRandomMomentKeepsEveryFlushedValue) {
    test::TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(30, 300);

    std::int32_t verified = 0;
    int roundsWithFlushes = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(dir.Path(), fds[1]);
        }
        close(fds[1]);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs(random));
        std::int32_t reported = ReadReports(fds[0], -1, deadline, false);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        reported = ReadReports(fds[0], reported, deadline, true);
        close(fds[0]);
        roundsWithFlushes += reported > verified;

        {
            SqliteDatabase raw;
            ASSERT_TRUE(raw.Open(dir / Store::kFileName, SqliteDatabase::Mode::ReadWrite));
            EXPECT_EQ(raw.IntegrityProblem(), std::nullopt);
        }
        LogCapture log;
        Store store(dir.Path());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        const std::int32_t last = store.GetInt("last");
        EXPECT_GE(last, reported);
        EXPECT_GE(last, verified);
        // Every key must match the one state the child had after writing `last`.
        EXPECT_EQ(store.GetFloat("half"), static_cast<float>(last) * 0.5f);
        for (std::int32_t k = 0; k < kKeys; ++k) {
            std::int32_t expected = last - ((last - k) % kKeys + kKeys) % kKeys;
            const std::string key = Key(k);
            if (expected <= 0)
                EXPECT_FALSE(store.HasKey(key)) << key;
            else
                EXPECT_EQ(store.GetInt(key), expected) << key;
        }
        verified = last;
    }
    EXPECT_GE(roundsWithFlushes, 3) << "too few rounds flushed anything to test";
}

}  // namespace
}  // namespace engine
