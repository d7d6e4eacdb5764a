#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sdk/common/Screen.h"
#include "sdk/common/TestAds.h"

namespace sdk {

// Hands a notification of a network's ad kind to the delivery thread, twice when that kind
// is configured to deliver everything twice.
void Notify(const char* network, Kind kind, std::function<void()> notification);

// Schedules the answer to a load request after the configured latency (counted from the end of
// the library's start-up when it is under way): filled, or failed with "No fill" (also when the
// network's rate limit is exceeded), the configured error message, or a start-up failure, or
// never when the kind never answers. The outcomes run on the caller's thread inside the tick.
void AnswerLoad(const char* network, Kind kind, std::function<void()> filled, std::function<void(std::string)> failed);

// Whether an ad of the network's kind loaded at that frame has expired by now.
bool Expired(const char* network, Kind kind, uint64_t loadedFrame);
// Whether a rewarded video's reward is notified before its close (drawn per show when it varies).
bool RewardBeforeClose(const char* network);
// Gives a full-screen ad the countdown, close button delay, kind and skip of the configuration.
void Dress(FullScreenAd& ad, const char* network, Kind kind);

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
