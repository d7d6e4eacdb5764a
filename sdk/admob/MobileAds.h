#pragma once
#include <functional>
#include <map>
#include <string>

namespace sdk::admob {

// The first simulated network's library as a whole.
class MobileAds {
public:
    // Initialises the library; the completion runs when its start has ended (it may take a while).
    static void Initialize(const std::function<void()>& onComplete);
    // How often Initialize was called.
    static int InitializeCount();
    // Whether the last start failed (then loads fail until Initialize is called again).
    static bool StartFailed();
};

// A request for an ad, with the extras that carry the user's consent ("npa" = "1").
struct AdRequest {
    std::map<std::string, std::string> extras;
    // Whether the request asks for non-personalised ads.
    bool NonPersonalised() const {
        const auto it = extras.find("npa");
        return it != extras.end() && it->second == "1";
    }
};

// Builds a request.
class AdRequestBuilder {
public:
    AdRequestBuilder& AddExtra(std::string key, std::string value) {
        request_.extras[std::move(key)] = std::move(value);
        return *this;
    }
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

// The network's name on test ads and in test-ads files.
inline constexpr const char* kNetwork = "admob";
inline constexpr const char* kLabel = "AdMob";

}  // namespace sdk::admob
