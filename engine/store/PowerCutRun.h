#pragma once
#include <cstdint>
#include <string>

#include "engine/store/DatabaseFile.h"

namespace engine {

// Plays a game-like stream of store writes (a volume every few frames, coins and unlocks now
// and then, 60 frames a second) on the power-cut file layer, cuts the power at a random write
// or sync, brings it back, reopens the store and checks it. Each round is one cut.
struct PowerCutRun {
    struct Options {
        int rounds = 1000;
        std::uint64_t seed = 1;
        DatabaseFile::Sync sync = DatabaseFile::Sync::Full;
        bool keepSomeUnsynced = true;  // the disk wrote back part of its cache before the cut
    };
    struct Report {
        int cuts = 0;
        int corrupt = 0;           // the reopened store was damaged or could not be opened
        int lostAcknowledged = 0;  // values of a commit that had returned before the cut were gone
        int inconsistent = 0;      // the values read back match no commit the store made
        double worstLossMs = 0;    // age at the cut of the oldest change that did not survive
        std::string firstProblem;
    };
    static Report Run(const Options& options);
};

}  // namespace engine
