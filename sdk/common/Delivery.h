#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sdk/common/TestAds.h"

namespace sdk {

// Hands a notification of a network's ad kind to the delivery thread, twice when that kind
// is configured to deliver everything twice.
void Notify(const char* network, Kind kind, std::function<void()> notification);

// Schedules the answer to a load request after the configured latency: filled, or failed with
// "No fill" or the configured error message, or never when the kind never answers. The two
// outcomes run on the caller's thread inside the runtime's tick.
void AnswerLoad(const char* network, Kind kind, std::function<void()> filled, std::function<void(std::string)> failed);

// Whether a show of this network's kind is refused by the configuration.
bool ShowRefused(const char* network, Kind kind);

// A small generated picture (RGBA8) for test ads.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};
// A recognisable test picture: a checker of the colour and white.
Picture TestPicture(int size, unsigned char r, unsigned char g, unsigned char b);

}  // namespace sdk
