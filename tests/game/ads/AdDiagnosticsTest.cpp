/*
 * Floods one ad record with a thousand requests and errors and checks that both lists are trimmed
 * to 32.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdDiagnostics.h"

namespace {

TEST(AdDiagnostics, EachListKeepsOnlyItsNewestEntries) {
    AdDiagnostics::Clear();
    for (int i = 0; i < 1000; ++i) {
        AdDiagnostics::Asked(0, AdKind::Banner, i % 3);
        AdDiagnostics::Error(0, AdKind::Banner, "error " + std::to_string(i));
    }
    const auto& record = AdDiagnostics::Records().at({0, AdKind::Banner});
    EXPECT_EQ(record.asked.size(), 32u);
    ASSERT_EQ(record.errors.size(), 32u);
    // The errors run from 0 to 999, so 1000 - 32 = 968 comes first.
    EXPECT_EQ(record.errors.front(), "error 968");
    EXPECT_EQ(record.errors.back(), "error 999");
    AdDiagnostics::Clear();
}

}  // namespace
