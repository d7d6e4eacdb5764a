#include <gtest/gtest.h>

#include "engine/store/StorageSync.h"

using engine::StorageSync;
using namespace std::chrono_literals;

namespace {
const StorageSync::Clock::time_point t0{};
}

// A copy starts for the first folder seen and for every change, never while one runs, and a
// change made while a copy runs is picked up by the next one.
TEST(StorageSync, CopiesEachChangeOnceAndNeverTwoAtATime) {
    StorageSync sync;
    EXPECT_TRUE(sync.ShouldStart(1, t0));
    sync.Started(1);
    EXPECT_FALSE(sync.ShouldStart(2, t0));  // running
    sync.Finished("", t0);
    EXPECT_FALSE(sync.ShouldStart(1, t0));  // nothing new since the copy
    EXPECT_TRUE(sync.ShouldStart(2, t0));   // written while it ran
    sync.Started(2);
    sync.Finished("", t0);
    EXPECT_FALSE(sync.ShouldStart(2, t0));
    EXPECT_EQ(sync.Succeeded(), 2);
    EXPECT_TRUE(sync.Notice().empty());
}

// Hiding the page asks for a copy even with nothing new; one asked for during a copy follows it.
TEST(StorageSync, UrgedCopyRunsAfterTheRunningOne) {
    StorageSync sync;
    sync.Started(5);
    sync.Urge();
    EXPECT_FALSE(sync.ShouldStart(5, t0));
    sync.Finished("", t0);
    EXPECT_TRUE(sync.ShouldStart(5, t0));
    sync.Started(5);
    EXPECT_FALSE(sync.Running() && sync.ShouldStart(5, t0));
    sync.Finished("", t0);
    EXPECT_FALSE(sync.ShouldStart(5, t0));
}

// A failed copy tells the player, waits before trying again, keeps the change unsaved until a
// copy succeeds, and the notice goes once one does.
TEST(StorageSync, FailureNoticesRetriesLaterAndClearsOnSuccess) {
    StorageSync sync;
    sync.Started(1);
    sync.Finished("QuotaExceededError", t0);
    EXPECT_NE(sync.Notice().find("QuotaExceededError"), std::string::npos);
    EXPECT_NE(sync.Notice().find("plays on"), std::string::npos);
    EXPECT_FALSE(sync.ShouldStart(1, t0 + 1s));
    EXPECT_TRUE(sync.ShouldStart(1, t0 + StorageSync::kRetryDelay));
    sync.Urge();
    EXPECT_TRUE(sync.ShouldStart(1, t0 + 1s));  // leaving the page does not wait for the pause
    sync.Started(1);
    sync.Finished("", t0 + 1s);
    EXPECT_TRUE(sync.Notice().empty());
    EXPECT_EQ(sync.Failed(), 1);
    EXPECT_FALSE(sync.ShouldStart(1, t0 + 1s));
}
