#pragma once
#include <iosfwd>

// `tillwick --ads-report`: runs a short scripted session of the shipped ad settings on a
// headless engine of its own (settings in memory, nothing stored) and prints, per screen and
// ad kind, which networks were asked, which served, and every error. Returns 0 when the
// report was printed, 1 when it could not run (another engine is running, no settings).
int RunAdsReport(std::ostream& out);
