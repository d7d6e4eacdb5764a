/*
 * Loads the ad settings from a JSON resource and keeps them as one shared object. Instance reads
 * the file on first use and hands its text to Parse, which checks each level of the document
 * through a Fields object and fills an AdSequence. Any malformed field throws a FieldError that
 * ends the whole parse, so settings are accepted complete or not at all. The outcome, good or bad,
 * stays in State until Set or Reset replaces it.
 */
#include "game/ads/AdSequence.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/Resources.h"
#include "game/ads/Validator.h"

using nlohmann::json;

namespace {

// Three states: nothing tried yet (null, false), loaded (set, false) and given up (null, true).
// Instance relies on failed to tell the first from the last.
struct Loaded {
    std::unique_ptr<AdSequence> settings;
    bool failed = false;  // the resource was tried and is at fault: report once, run without ads
};
Loaded& State() {
    // Built on first call, so it is ready even when code running during static initialisation asks
    // for it.
    static Loaded state;
    return state;
}

// A malformed field: the message names the field's path.
struct FieldError {
    // Thrown by Fail and caught in Parse, which copies the message to its error text; it must not
    // escape from there.
    std::string message;
};

// Being noreturn, it lets functions such as ReadEnum and Required end in a call to it without
// returning a value.
[[noreturn]] void Fail(const std::string& path, const std::string& what) { throw FieldError{path + ": " + what}; }

// An initializer_list does not own its elements. The tables below are named constants, whose
// arrays live as long as they do, so passing them by value copies no entries and stays valid.
template <class E>
using Names = std::initializer_list<std::pair<const char*, E>>;

// An enumeration value given by name or by number.
template <class E>
E ReadEnum(const json& v, const std::string& path, const char* type, Names<E> names) {
    // Names are compared exactly, so "gameplay" does not match "Gameplay".
    if (v.is_string()) {
        for (const auto& [n, e] : names)
            if (v.get<std::string>() == n) return e;
        Fail(path, "unknown " + std::string(type) + " \"" + v.get<std::string>() + "\"");
    }
    // Only whole numbers count: 1.0 is a floating-point value in JSON and falls through to the
    // last message. A number must also belong to an entry of the table, so no value outside the
    // listed ones is ever cast into the enumeration.
    if (v.is_number_integer()) {
        for (const auto& [n, e] : names)
            if (v.get<long long>() == static_cast<long long>(e)) return e;
        Fail(path, "no " + std::string(type) + " has the number " + std::to_string(v.get<long long>()));
    }
    Fail(path, std::string("expected a ") + type + " name or number");
}

// The texts in these tables are the settings file's vocabulary: changing one makes files that use
// it fail to parse. The enumeration's numbers matter as well, since a file may give those instead.
const Names<OrvaneAdsData::InterstitialAdType> kInterstitial{
    {"Admob", OrvaneAdsData::InterstitialAdType::Admob},
    {"Zorvik", OrvaneAdsData::InterstitialAdType::Zorvik},
    {"AudienceNetwork", OrvaneAdsData::InterstitialAdType::AudienceNetwork},
    {"OrvaneAds", OrvaneAdsData::InterstitialAdType::OrvaneAds}};
// Has no "OrvaneAds" entry, so that name is valid in an interstitial list but is refused in a
// rewarded or banner one.
const Names<OrvaneAdsData::RewardedAdType> kRewarded{
    {"Admob", OrvaneAdsData::RewardedAdType::Admob},
    {"Zorvik", OrvaneAdsData::RewardedAdType::Zorvik},
    {"AudienceNetwork", OrvaneAdsData::RewardedAdType::AudienceNetwork}};
const Names<OrvaneAdsData::BannerAdType> kBanner{{"Admob", OrvaneAdsData::BannerAdType::Admob},
                                                 {"Zorvik", OrvaneAdsData::BannerAdType::Zorvik},
                                                 {"AudienceNetwork", OrvaneAdsData::BannerAdType::AudienceNetwork}};
const Names<OrvaneAdsData::NativeAdType> kNative{{"Admob", OrvaneAdsData::NativeAdType::Admob}};
const Names<NetworkType::SceneName> kSceneNames{{"MainMenu", NetworkType::SceneName::MainMenu},
                                                {"LevelSelection", NetworkType::SceneName::LevelSelection},
                                                {"PlayerSelection", NetworkType::SceneName::PlayerSelection},
                                                {"Gameplay", NetworkType::SceneName::Gameplay},
                                                {"Store", NetworkType::SceneName::Store},
                                                {"Paused", NetworkType::SceneName::Paused},
                                                {"LevelComplete", NetworkType::SceneName::LevelComplete},
                                                {"LevelFail", NetworkType::SceneName::LevelFail},
                                                {"MidScene1", NetworkType::SceneName::MidScene1},
                                                {"MidScene2", NetworkType::SceneName::MidScene2},
                                                {"MidScene3", NetworkType::SceneName::MidScene3}};
const Names<NetworkType::Consent> kConsent{{"Granted", NetworkType::Consent::Granted},
                                           {"Revoked", NetworkType::Consent::Revoked},
                                           {"Default", NetworkType::Consent::Default}};
const Names<NetworkType::BannerPosition> kPositions{{"Top_Center", NetworkType::BannerPosition::Top_Center},
                                                    {"Top_Right", NetworkType::BannerPosition::Top_Right},
                                                    {"Top_Left", NetworkType::BannerPosition::Top_Left},
                                                    {"Bottom_Center", NetworkType::BannerPosition::Bottom_Center},
                                                    {"Bottom_Right", NetworkType::BannerPosition::Bottom_Right},
                                                    {"Bottom_Left", NetworkType::BannerPosition::Bottom_Left}};
const Names<NetworkType::BannerSize> kSizes{{"Banner", NetworkType::BannerSize::Banner},
                                            {"SmartBanner", NetworkType::BannerSize::SmartBanner}};
const Names<NetworkType::Platforms> kPlatforms{{"Google", NetworkType::Platforms::Google},
                                               {"Apple", NetworkType::Platforms::Apple}};
const Names<NetworkType::LogLevel> kLogLevels{{"None", NetworkType::LogLevel::None},
                                              {"Full", NetworkType::LogLevel::Full}};
// "OnDemad" is the spelling a settings file must use; "OnDemand" is reported as unknown.
const Names<NetworkType::InitializiationType> kInitTypes{{"Auto", NetworkType::InitializiationType::Auto},
                                                         {"OnDemad", NetworkType::InitializiationType::OnDemad}};

// An object's members, each checked against the known keys so a misspelt one is reported.
class Fields {
public:
    // Checks every key before any value is read, so an unknown key is reported ahead of a wrong
    // value in the same object. A key newly read through this object must be added to the known
    // list too, or files that contain it are refused.
    Fields(const json& object, std::string path, std::initializer_list<const char*> known)
        : o_(object), path_(std::move(path)) {
        // The document itself has an empty path, so a file holding just [] reports "(top level):
        // expected an object".
        if (!o_.is_object()) Fail(path_.empty() ? "(top level)" : path_, "expected an object");
        for (const auto& item : o_.items()) {
            bool ok = false;
            for (const char* k : known) ok = ok || item.key() == k;
            if (!ok) Fail(Path(item.key()), "unknown key");
        }
    }
    // Builds the path shown in messages: "sequence[0].banner" and "Enable" give
    // "sequence[0].banner.Enable", while a top-level key stands alone without a leading dot.
    std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    // Null means the key is absent. A key present with the JSON value null still gives a pointer,
    // so the readers below refuse it as the wrong type instead of taking it as left out.
    const json* Find(const char* key) const {
        const auto it = o_.find(key);
        return it == o_.end() ? nullptr : &*it;
    }
    // The returned reference points into the parsed document and is valid only as long as that is.
    const json& Required(const char* key) const {
        if (const json* v = Find(key)) return *v;
        Fail(Path(key), "is missing");
    }
    template <class E>
    void Enum(const char* key, E& out, const char* type, Names<E> names) const {
        // An absent key leaves out untouched, so the default set in the target structure stands.
        // Bool and Text work the same way.
        if (const json* v = Find(key)) out = ReadEnum(*v, Path(key), type, names);
    }
    void Bool(const char* key, bool& out) const {
        if (const json* v = Find(key)) {
            if (!v->is_boolean()) Fail(Path(key), "expected true or false");
            out = v->get<bool>();
        }
    }
    void Text(const char* key, std::string& out) const {
        if (const json* v = Find(key)) {
            if (!v->is_string()) Fail(Path(key), "expected a text");
            out = v->get<std::string>();
        }
    }
    // A required list of enumeration values (an empty list is valid, an absent one is not).
    template <class E>
    void EnumList(const char* key, std::vector<E>& out, const char* type, Names<E> names) const {
        const json& v = Required(key);
        if (!v.is_array()) Fail(Path(key), "expected a list");
        out.clear();
        // The index goes into the path: a bad second entry in the first screen's rewarded list is
        // reported as "sequence[0].rewarded.sequence[1]: unknown RewardedAdType ...".
        for (size_t i = 0; i < v.size(); ++i)
            out.push_back(ReadEnum(v[i], Path(key) + "[" + std::to_string(i) + "]", type, names));
    }

private:
    // A reference, not a copy: the JSON value must outlive this object. Parse keeps the document
    // alive until all reading is done.
    const json& o_;
    std::string path_;
};

// Reads one screen's entry. The interstitial, rewarded and banner blocks must be there, each with
// its sequence list; the scene name, the failOver values and the native and icon blocks may be
// left out and then keep their defaults.
NetworkType::SceneSequence ReadEntry(const json& v, const std::string& path) {
    NetworkType::SceneSequence e;
    const Fields f(v, path, {"sceneName", "interstitial", "rewarded", "banner", "nativeAd", "iconAd"});
    f.Enum("sceneName", e.sceneName, "SceneName", kSceneNames);
    {
        const Fields r(f.Required("interstitial"), f.Path("interstitial"), {"sequence", "failOver"});
        r.EnumList("sequence", e.interstitial.sequence, "InterstitialAdType", kInterstitial);
        r.Enum("failOver", e.interstitial.failOver, "InterstitialAdType", kInterstitial);
    }
    {
        const Fields r(f.Required("rewarded"), f.Path("rewarded"), {"sequence", "failOver"});
        r.EnumList("sequence", e.rewarded.sequence, "RewardedAdType", kRewarded);
        r.Enum("failOver", e.rewarded.failOver, "RewardedAdType", kRewarded);
    }
    {
        const Fields r(f.Required("banner"), f.Path("banner"),
                       {"Enable", "BannerSize", "bannerPosition", "sequence", "failOver"});
        r.Bool("Enable", e.banner.Enable);
        r.Enum("BannerSize", e.banner.BannerSize, "BannerSize", kSizes);
        r.Enum("bannerPosition", e.banner.bannerPosition, "BannerPosition", kPositions);
        r.EnumList("sequence", e.banner.sequence, "BannerAdType", kBanner);
        r.Enum("failOver", e.banner.failOver, "BannerAdType", kBanner);
    }
    if (const json* n = f.Find("nativeAd")) {
        const Fields r(*n, f.Path("nativeAd"), {"_enable", "sequence"});
        r.Bool("_enable", e.nativeAd._enable);
        // Unlike the other blocks, sequence is a single value here, not a list.
        r.Enum("sequence", e.nativeAd.sequence, "NativeAdType", kNative);
    }
    if (const json* n = f.Find("iconAd")) {
        const Fields r(*n, f.Path("iconAd"), {"_enable", "_size"});
        r.Bool("_enable", e.iconAd._enable);
        if (const json* s = r.Find("_size")) {
            // The order of the tests matters: the elements are looked at only once the value is
            // known to be a list of exactly two. [120, 60] passes; [120] and ["120", 60] are
            // refused.
            if (!s->is_array() || s->size() != 2 || !(*s)[0].is_number() || !(*s)[1].is_number())
                Fail(r.Path("_size"), "expected [width, height]");
            e.iconAd._size = {(*s)[0].get<float>(), (*s)[1].get<float>()};
        }
    }
    return e;
}

// Each network's block, and each id within one, is optional. Ids are checked only for being text,
// so an empty one is accepted.
void ReadIds(const json& v, OrvaneAdsData::AdIds& ids) {
    const Fields f(v, "adIds", {"admobIds", "audienceNetworkIds", "zorvikAdsIds"});
    if (const json* a = f.Find("admobIds")) {
        const Fields r(*a, f.Path("admobIds"), {"Interstitial", "Banner", "RewardedVideo", "Native"});
        r.Text("Interstitial", ids.admobIds.Interstitial);
        r.Text("Banner", ids.admobIds.Banner);
        r.Text("RewardedVideo", ids.admobIds.RewardedVideo);
        r.Text("Native", ids.admobIds.Native);
    }
    if (const json* a = f.Find("audienceNetworkIds")) {
        const Fields r(*a, f.Path("audienceNetworkIds"), {"Interstitial", "Banner", "RewardedVideo"});
        r.Text("Interstitial", ids.audienceNetworkIds.Interstitial);
        r.Text("Banner", ids.audienceNetworkIds.Banner);
        r.Text("RewardedVideo", ids.audienceNetworkIds.RewardedVideo);
    }
    if (const json* a = f.Find("zorvikAdsIds")) {
        const Fields r(*a, f.Path("zorvikAdsIds"),
                       {"AppId", "InterstitialPlacementID", "BannerPlacementID", "RewardedPlacementID"});
        r.Text("AppId", ids.zorvikAdsIds.AppId);
        r.Text("InterstitialPlacementID", ids.zorvikAdsIds.InterstitialPlacementID);
        r.Text("BannerPlacementID", ids.zorvikAdsIds.BannerPlacementID);
        r.Text("RewardedPlacementID", ids.zorvikAdsIds.RewardedPlacementID);
    }
}

}  // namespace

// Returns null and fills error when the text is refused; on success error is left as it was. It
// touches neither the file system nor the shared settings, so it can be called on any text.
std::unique_ptr<AdSequence> AdSequence::Parse(std::string_view text, std::string& error) {
    // The false turns off exceptions for syntax errors, which come back as a discarded value
    // instead; this call stands outside the try block.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    auto s = std::make_unique<AdSequence>();
    try {
        // The top level has no required keys, so {} is valid and gives the defaults with an empty
        // sequence.
        const Fields f(doc, "",
                       {"consent", "hideAds", "Init", "logType", "interstitialInterval", "GameName", "PackageName",
                        "platform", "sequence", "adIds", "_icon", "_interstitial", "_url"});
        f.Enum("consent", s->consent, "Consent", kConsent);
        f.Bool("hideAds", s->hideAds);
        f.Enum("Init", s->Init, "InitializiationType", kInitTypes);
        f.Enum("logType", s->logType, "LogLevel", kLogLevels);
        if (const json* v = f.Find("interstitialInterval")) {
            // Both ends are allowed: 0 and 3600 pass, -1 and 3601 are refused. The type is tested
            // first, because get<double> would throw on a text.
            if (!v->is_number() || v->get<double>() < 0 || v->get<double>() > 3600)
                Fail("interstitialInterval", "expected seconds from 0 to 3600");
            s->interstitialInterval = v->get<float>();
        }
        f.Text("GameName", s->GameName);
        f.Text("PackageName", s->PackageName);
        f.Enum("platform", s->platform, "Platforms", kPlatforms);
        if (const json* seq = f.Find("sequence")) {
            if (!seq->is_array()) Fail("sequence", "expected a list");
            // Entries keep the file's order, and validateIconAd depends on which one is first.
            // Several entries may carry the same scene name; nothing here refuses that.
            for (size_t i = 0; i < seq->size(); ++i)
                s->sequence.push_back(ReadEntry((*seq)[i], "sequence[" + std::to_string(i) + "]"));
        }
        if (const json* ids = f.Find("adIds")) ReadIds(*ids, s->adIds);
        f.Text("_icon", s->_icon);
        f.Text("_interstitial", s->_interstitial);
        f.Text("_url", s->_url);
    } catch (const FieldError& e) {
        error = e.message;
        return nullptr;
    } catch (const json::exception& e) {
        // Turns an error raised by the JSON library itself into the same kind of failure, with the
        // library's message and no field path.
        error = e.what();
        return nullptr;
    }
    return s;
}

// Null means the game runs without ads, so callers must test the result. The object belongs to
// State: a pointer kept across Set or Reset is left dangling.
AdSequence* AdSequence::Instance() {
    Loaded& st = State();
    // After a failure this returns null at once, so the file is not read again and the error is
    // logged a single time.
    if (st.settings || st.failed) return st.settings.get();
    const auto file = engine::Resources::PathFor(databaseName);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::Error("Ad Sequence: " + file.string() + " does not exist; the game runs without ads");
        st.failed = true;
        return nullptr;
    }
    const auto text = engine::Resources::LoadText(databaseName);
    if (!text) {  // the resource loader has logged why the file cannot be read
        st.failed = true;
        return nullptr;
    }
    std::string error;
    st.settings = Parse(*text, error);
    // Parse has left null in settings, so failed must be set here or the next call would load and
    // report the file again.
    if (!st.settings) {
        engine::Log::Error("Ad Sequence: " + engine::Resources::PathFor(databaseName).string() + ": " + error +
                           "; the game runs without ads");
        st.failed = true;
    }
    return st.settings.get();
}

// Destroys the previous settings and takes ownership of the new ones. Clearing failed as well
// means that a null argument returns to the untried state, and the next Instance call reads the
// file again.
void AdSequence::Set(std::unique_ptr<AdSequence> settings) {
    State().settings = std::move(settings);
    State().failed = false;
}

void AdSequence::Reset() { Set(nullptr); }

void AdSequence::OpenUrl(const std::string& url) { engine::Application::OpenURL(url); }

engine::GameObject* AdSequence::CreateInterstitial(engine::GameObject* parent) const {
    // This build ships no house-ad interstitial template: the copy is an empty, inactive panel.
    engine::GameObject* o = engine::GameObject::Create("OrvaneInterstitial", parent);
    o->SetActive(false);
    return o;
}

// Whether any screen can ask this interstitial network, in its sequence or as its failOver. The
// rewarded and banner lists are not looked at, and without entries the answer is false.
bool AdSequence::validateSequence(OrvaneAdsData::InterstitialAdType t) const {
    for (const auto& e : sequence) {
        for (const auto k : e.interstitial.sequence)
            if (k == t) return true;
        if (e.interstitial.failOver == t) return true;
    }
    return false;
}

// The first entry alone decides for the whole game; the emptiness test must come first to keep the
// index valid.
bool AdSequence::validateIconAd() const { return !sequence.empty() && sequence[0].iconAd._enable; }

void AdSequence::GoToDoc() { OpenUrl(docUrl); }

// Asks about the network's interstitial class only, so the answer says nothing of its banner or
// rewarded classes. The three checks below do the same for their networks.
bool AdSequence::ValidateAdmob() {
    return Validator::validateScript(OrvaneAdsData::AdapterNamespace(OrvaneAdsData::_namespaceAdaptersAdmob),
                                     OrvaneAdsData::_admobInterstitialClassName);
}
bool AdSequence::ValidateAudienceNetwork() {
    return Validator::validateScript(OrvaneAdsData::AdapterNamespace(OrvaneAdsData::_namespaceAdaptersAudienceNetwork),
                                     OrvaneAdsData::_audienceNetworkInterstitialClassName);
}
bool AdSequence::ValidateZorvikAds() {
    return Validator::validateScript(OrvaneAdsData::AdapterNamespace(OrvaneAdsData::_namespaceAdaptersZorvikAds),
                                     OrvaneAdsData::_zorvikInterstitialClassName);
}
bool AdSequence::ValidateOrvane() {
    return Validator::validateScript(OrvaneAdsData::AdapterNamespace(OrvaneAdsData::_namespaceAdaptersOrvaneAds),
                                     OrvaneAdsData::_orvaneAdsInterstitialClassName);
}
