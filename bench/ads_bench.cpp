// What the ad mediation costs the frame: the per-frame step with nothing to do, handing
// notifications to the main thread (inline and through the delivery thread), and a walk
// over three networks of which none is ready.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdCallbackQueue.h"
#include "game/ads/AdGuard.h"
#include "game/ads/AdSequence.h"
#include "game/ads/AdsRuntime.h"
#include "game/ads/OrvaneAdsMediation.h"
#include "sdk/common/Runtime.h"

namespace {

// Times the ad code in four benchmarks. Two build a Session, which prepares an engine, a one-entry
// sequence and a mediation component with its loads already requested, then repeat one call on it.
// The other two push closures through AdCallbackQueue with no Session. The ad state and the SDK
// runtime outlive a single benchmark, so the cases that change them reset them before and after.
struct Session {
    engine::Engine engine;
    OrvaneAdsMediation* facade = nullptr;
    Session() {
        engine::Log::SetEcho(false);
        OrvaneAdsMediation::ResetProcessState();
        auto s = std::make_unique<AdSequence>();
        s->Init = NetworkType::InitializiationType::OnDemad;
        s->sequence.resize(1);
        using IT = OrvaneAdsData::InterstitialAdType;
        s->sequence[0].interstitial = {{IT::Admob, IT::Zorvik}, IT::AudienceNetwork};
        AdSequence::Set(std::move(s));
        // The fault has to be in place before LoadAds below, so that the requests made there stay
        // unanswered and the walk finds no network ready.
        for (const char* n : {"admob", "zorvik", "audience"})
            sdk::Runtime::Get().Config().Set(n, sdk::Kind::Interstitial).fault = sdk::Fault::NeverAnswers;
        AdsRuntime::KeepCurrentTestAds();
        facade = engine::GameObject::Create("OrvaneAdsMediation")->AddComponent<OrvaneAdsMediation>();
        facade->Initialize();
        facade->LoadAds();
    }
    ~Session() { facade = nullptr; }
};

void BM_IdleFrameStep(benchmark::State& state) {
    Session s;
    for (auto _ : state) AdsRuntime::Get().Step(1.0 / 60.0);
    OrvaneAdsMediation::ResetProcessState();
}
BENCHMARK(BM_IdleFrameStep);

void BM_WalkNoneReady(benchmark::State& state) {
    Session s;
    for (auto _ : state) s.facade->ShowInterstitialAd(0);
    OrvaneAdsMediation::ResetProcessState();
}
BENCHMARK(BM_WalkNoneReady);

void BM_DrainNotifications(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    int sink = 0;
    for (auto _ : state) {
        // The closures hold a reference to the local sink, so each round must drain what it posted
        // before the function returns.
        for (int i = 0; i < n; ++i) AdCallbackQueue::Post([&sink] { ++sink; });
        AdCallbackQueue::Drain();
    }
    benchmark::DoNotOptimize(sink);
    // Counts closures, not rounds, so the rates for 1 and 100 can be compared: 50 rounds of 100
    // give 5000 items.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DrainNotifications)->Arg(1)->Arg(100);

void BM_ThreadedDeliveryToMainThread(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    sdk::Runtime& rt = sdk::Runtime::Get();
    rt.Reset();
    rt.SetThreaded(true);
    int sink = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) rt.Deliver([&sink] { AdCallbackQueue::Post([&sink] { ++sink; }); });
        // Sync stands between Deliver and Drain because the posts come from the deliveries;
        // draining earlier could miss some of them.
        rt.Sync();
        AdCallbackQueue::Drain();
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * n);
    rt.Reset();
}
BENCHMARK(BM_ThreadedDeliveryToMainThread)->Arg(1)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
