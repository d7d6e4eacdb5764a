#pragma once
#include <iosfwd>

namespace tillwick {

// `tillwick --ads-report`: plays the game's own ad requests (the main menu's, the mission
// selection's with its rewarded unlock, the level's) in a short scripted session on a headless
// engine of its own, with the shipped settings and the test ads in force (the --test-ads file,
// or the shipped ones), and prints per screen and ad kind which networks were asked, which
// served, which requests were paced, what the unlock got, and every error. Nothing is stored.
// Returns 0 when the report was printed, 1 when it could not run (another engine is running,
// no settings, a missing or broken test-ads file), saying why.
int RunAdsReport(std::ostream& out);

}  // namespace tillwick
