#include "AdsTest.h"

#include <algorithm>

#include "engine/services/Application.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdGuard.h"
#include "game/ads/AdapterFactory.h"
#include "game/ads/AdsRuntime.h"
#include "game/ads/BannerBase.h"
#include "game/ads/InterstitialBase.h"
#include "game/ads/NativeBase.h"
#include "game/ads/OrvaneAdsData.h"
#include "game/ads/RewardedBase.h"
#include "game/ads/Validator.h"

namespace adstest {

void AdsTest::SetUp() {
    EngineTest::SetUp();
    Sdk().SetThreaded(false);
    AdsRuntime::KeepCurrentTestAds();
    AdGuard::SetReachabilityProbe([] { return true; });
    engine::Application::SetHeadless(true);
    Fakes::Trace().clear();
    Fakes::Ready().clear();
}

std::unique_ptr<AdSequence> AdsTest::Settings(int entries) {
    auto s = std::make_unique<AdSequence>();
    s->logType = NetworkType::LogLevel::Full;
    s->Init = NetworkType::InitializiationType::OnDemad;
    s->interstitialInterval = 0;
    // The count must not be negative: the cast would turn -1 into an enormous size and the resize
    // would throw.
    s->sequence.resize(static_cast<size_t>(entries));
    return s;
}

AdSequence& AdsTest::Use(std::unique_ptr<AdSequence> settings) {
    // The reference is taken before the move, because the pointer is empty afterwards. Tests keep
    // it to edit the loaded settings, even after the facade exists.
    AdSequence& s = *settings;
    AdSequence::Set(std::move(settings));
    return s;
}

// With Init set to Auto the facade initialises while the component is being added, so the settings
// must be installed before this call.
OrvaneAdsMediation* AdsTest::MakeFacade(const std::string& name) {
    return Make(name)->AddComponent<OrvaneAdsMediation>();
}

OrvaneAdsMediation* AdsTest::Initialized() {
    OrvaneAdsMediation* f = MakeFacade();
    f->Initialize();
    // LoadAds has to follow Initialize; before it, the call just logs the not-initialised error.
    f->LoadAds();
    return f;
}

std::vector<std::string> AdsTest::Lines(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : log_->Lines())
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool AdsTest::Logged(const std::string& text) const { return CountLogged(text) > 0; }

int AdsTest::CountLogged(const std::string& text) const {
    int n = 0;
    // The comparison yields 0 or 1, which is added to the count. It matches the whole text at any
    // level, so a line that merely contains the text is not counted.
    for (const auto& l : log_->Lines()) n += l.text == text;
    return n;
}

// ---- stand-in adapters ----

std::vector<std::string>& Fakes::Trace() {
    static std::vector<std::string> trace;
    return trace;
}
std::vector<int>& Fakes::Ready() {
    static std::vector<int> ready;
    return ready;
}

namespace {
void Note(const std::string& s) { Fakes::Trace().push_back(s); }
// Reads the list at the moment of the question, so a test can change which ads are ready between
// two shows.
bool IsReady(int key) { return std::find(Fakes::Ready().begin(), Fakes::Ready().end(), key) != Fakes::Ready().end(); }

template <int Key>
class FakeInterstitial : public InterstitialBase {
public:
    void Initialize(const std::string& id, const std::string&, NetworkType::Consent c) override {
        // Consent is written last, so tests can read it as the final character: '0' for Granted,
        // '1' for Revoked.
        Note("init " + std::to_string(Key) + " " + id + " " + std::to_string(static_cast<int>(c)));
    }
    void LoadAd() override { Note("load " + std::to_string(Key)); }
    void ShowAd() override { Note("show " + std::to_string(Key)); }
    bool isAdLoaded() override {
        // Noted before answering, so a network that was asked and had nothing ready still appears
        // in the trace.
        Note("ready " + std::to_string(Key));
        return IsReady(Key);
    }
};
template <int Key>
class FakeRewarded : public RewardedBase {
public:
    void Initialize(const std::string& id, const std::string&, NetworkType::Consent c) override {
        Note("init " + std::to_string(Key) + " " + id + " " + std::to_string(static_cast<int>(c)));
    }
    void LoadAd() override { Note("load " + std::to_string(Key)); }
    void ShowAd() override { Note("show " + std::to_string(Key)); }
    bool isAdLoaded() override {
        Note("ready " + std::to_string(Key));
        return IsReady(Key);
    }
};
template <int Key>
class FakeBanner : public BannerBase {
public:
    void Initialize(const std::string& id, const std::string&, NetworkType::Consent c) override {
        Note("init " + std::to_string(Key) + " " + id + " " + std::to_string(static_cast<int>(c)));
    }
    void LoadAd(NetworkType::BannerSize s, NetworkType::BannerPosition p) override {
        // Key, then size, then position: a SmartBanner at Bottom_Left on key 21 gives "load 21 1
        // 5".
        Note("load " + std::to_string(Key) + " " + std::to_string(static_cast<int>(s)) + " " +
             std::to_string(static_cast<int>(p)));
    }
    void HideAd() override { Note("hide " + std::to_string(Key)); }
};
template <int Key>
class FakeNative : public NativeBase {
public:
    void Initialize(const std::string& id, const std::string&, NetworkType::Consent c) override {
        Note("init " + std::to_string(Key) + " " + id + " " + std::to_string(static_cast<int>(c)));
    }
    void LoadAd(engine::GameObject*, engine::RawImage*, engine::RawImage*, engine::Text*, engine::Text*) override {
        Note("load " + std::to_string(Key));
    }
    void HideAd() override { Note("hide " + std::to_string(Key)); }
};

template <class T>
void Put(const char* network, const char* cls) {
    // The name must be composed exactly as the mediation looks it up, hence the shared Validator
    // and OrvaneAdsData helpers.
    AdapterFactory::Register(Validator::FullName(OrvaneAdsData::AdapterNamespace(network), cls),
                             [] { return std::unique_ptr<AdNetworkAdapter>(new T()); });
}
}  // namespace

void Fakes::Install() {
    using D = OrvaneAdsData;
    Put<FakeInterstitial<0>>(D::_namespaceAdaptersAdmob, D::_admobInterstitialClassName);
    Put<FakeInterstitial<1>>(D::_namespaceAdaptersZorvikAds, D::_zorvikInterstitialClassName);
    Put<FakeInterstitial<2>>(D::_namespaceAdaptersAudienceNetwork, D::_audienceNetworkInterstitialClassName);
    Put<FakeRewarded<10>>(D::_namespaceAdaptersAdmob, D::_admobRewardedClassName);
    Put<FakeRewarded<11>>(D::_namespaceAdaptersZorvikAds, D::_zorvikAdsRewardedClassName);
    Put<FakeRewarded<12>>(D::_namespaceAdaptersAudienceNetwork, D::_audienceNetworkRewardedClassName);
    Put<FakeBanner<20>>(D::_namespaceAdaptersAdmob, D::_admobBannerClassName);
    Put<FakeBanner<21>>(D::_namespaceAdaptersZorvikAds, D::_zorvikBannerClassName);
    Put<FakeBanner<22>>(D::_namespaceAdaptersAudienceNetwork, D::_audienceNetworkBannerClassName);
    Put<FakeNative<30>>(D::_namespaceAdaptersAdmob, D::_admobNativeAdClassName);
}

}  // namespace adstest
