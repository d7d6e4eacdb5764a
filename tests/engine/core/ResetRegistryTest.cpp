/*
 * Checks a process-wide registry of named reset functions. Two resets are registered while the
 * globals are initialised, and each appends its name to a shared list. The tests clear that list,
 * run the registry and read back what ran and in what order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/ResetRegistry.h"

using namespace engine;

namespace {
std::vector<std::string> resets;
// Globals in one source file are initialised from top to bottom, which is what puts first ahead of
// second.
[[maybe_unused]] const bool kFirst = ResetRegistry::Register("test.first", [] { resets.push_back("first"); });
[[maybe_unused]] const bool kSecond = ResetRegistry::Register("test.second", [] { resets.push_back("second"); });
}  // namespace

// Each piece registers once, by a name of its own, and every reset runs, in registration order.
TEST(ResetRegistryTest, EveryPieceRegistersOnceAndIsPutBackInOrder) {
    ASSERT_TRUE(kFirst);
    ASSERT_TRUE(kSecond);
    // A refused duplicate leaves the earlier function in place: the run below adds first, not
    // impostor.
    EXPECT_FALSE(ResetRegistry::Register("test.first", [] { resets.push_back("impostor"); }));
    EXPECT_FALSE(ResetRegistry::Register("test.empty", nullptr));
    const std::vector<std::string> names = ResetRegistry::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "test.first"), 1);
    EXPECT_EQ(std::find(names.begin(), names.end(), "test.empty"), names.end());

    resets.clear();
    ResetRegistry::ResetAll();
    EXPECT_EQ(resets, (std::vector<std::string>{"first", "second"}));
}

TEST(ResetRegistryTest, RefusesWhileAnEngineRuns) {
    resets.clear();
    {
        // The inner scope destroys the engine before the second ResetAll, which would throw
        // otherwise.
        Engine running;
        EXPECT_THROW(ResetRegistry::ResetAll(), EngineError);
        EXPECT_TRUE(resets.empty());
    }
    ResetRegistry::ResetAll();
    EXPECT_EQ(resets.size(), 2u);
}
