#pragma once
#include "game/ads/NetworkType.h"
#include "sdk/admob/MobileAds.h"

namespace Orvane::Adpater::Admob {

// The request every AdMob adapter sends: non-personalised ("npa" = "1") when consent is revoked.
// A library whose start failed is started again first, so one bad start costs no more than
// the loads made until the next.
inline sdk::admob::AdRequest ConsentRequest(NetworkType::Consent consent) {
    if (sdk::admob::MobileAds::StartFailed()) sdk::admob::MobileAds::Initialize([] {});
    sdk::admob::AdRequestBuilder builder;
    if (consent == NetworkType::Consent::Revoked) builder.AddExtra("npa", "1");
    return builder.Build();
}

}  // namespace Orvane::Adpater::Admob
