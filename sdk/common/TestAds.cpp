/*
 * Turns a JSON text into per-network settings for simulated ads and answers look-ups of them. Load
 * fetches the file and passes its text to Parse, which walks network, then ad kind or "init", then
 * field, handing each settings object to a reader in the unnamed namespace. A reader that meets a
 * wrong value throws Bad with the field's dotted path, and Parse turns that into its error text.
 * Get and Init fall back to defaults where nothing was configured.
 */
#include "sdk/common/TestAds.h"

#include <nlohmann/json.hpp>
#include "engine/core/ResourceLoader.h"

#include <fstream>
#include <iterator>

namespace sdk {
namespace {

using nlohmann::json;

constexpr const char* kNetworks[] = {"admob", "zorvik", "audience"};
constexpr Kind kKinds[] = {Kind::Interstitial, Kind::Rewarded, Kind::Banner, Kind::Native};
constexpr Fault kFaults[] = {Fault::None,      Fault::NoFill,       Fault::LoadError,   Fault::NeverAnswers,
                             Fault::ShowFails, Fault::VideoSkipped, Fault::DeliverTwice};
constexpr Order kOrders[] = {Order::RewardFirst, Order::CloseFirst, Order::Varies};
// A network that paces its requests by default allows this many loads a minute.
constexpr int kDefaultPaceRequests = 5;

// Thrown by the readers and caught in Parse, so it never leaves this file; what starts with the
// path of the offending field.
struct Bad {
    std::string what;
};

int Frames(const json& x, const std::string& at, int low) {
    // The range is checked as long long before the value is narrowed to int. A number written as
    // 5.0 is refused too, since JSON parsing stores it as floating point.
    if (!x.is_number_integer() || x.get<long long>() < low || x.get<long long>() > 1000000)
        throw Bad{at + ": expected a whole number of frames from " + std::to_string(low) + " to 1000000"};
    return x.get<int>();
}

double Rate(const json& x, const std::string& at) {
    if (!x.is_number() || x.get<double>() < 0 || x.get<double>() > 1) throw Bad{at + ": expected a number from 0 to 1"};
    return x.get<double>();
}

// "pacing": true (the default limit), false (none) or {"requests", "windowFrames", "blockFrames"}.
void ReadPacing(const json& v, const std::string& at, KindBehaviour& b) {
    if (v.is_boolean()) {
        // Only the request count changes here; the window and block lengths keep their defaults,
        // and a count of 0 means no limit.
        b.paceRequests = v.get<bool>() ? kDefaultPaceRequests : 0;
        return;
    }
    if (!v.is_object()) throw Bad{at + ": expected true, false or an object"};
    // An object switches pacing on even when it does not name "requests": {"windowFrames": 600}
    // gives 5 loads in 600 frames, while {"requests": 0} switches it off.
    b.paceRequests = kDefaultPaceRequests;
    for (const auto& item : v.items()) {
        const std::string sub = at + "." + item.key();
        if (item.key() == "requests")
            b.paceRequests = Frames(item.value(), sub, 0);
        else if (item.key() == "windowFrames")
            b.paceWindowFrames = Frames(item.value(), sub, 1);
        else if (item.key() == "blockFrames")
            b.paceBlockFrames = Frames(item.value(), sub, 0);
        else
            throw Bad{sub + ": unknown key"};
    }
}

InitBehaviour ReadInit(const json& v, const std::string& at) {
    if (!v.is_object()) throw Bad{at + ": expected an object"};
    // Starts from the struct's defaults, so a key left out of the JSON keeps its default value.
    InitBehaviour b;
    for (const auto& item : v.items()) {
        const std::string sub = at + "." + item.key();
        if (item.key() == "frames")
            b.frames = Frames(item.value(), sub, 0);
        else if (item.key() == "failRate")
            b.failRate = Rate(item.value(), sub);
        else if (item.key() == "errorMessage") {
            if (!item.value().is_string()) throw Bad{sub + ": expected a text"};
            b.errorMessage = item.value().get<std::string>();
        } else
            throw Bad{sub + ": unknown key"};
    }
    return b;
}

KindBehaviour ReadKind(const json& v, const std::string& path) {
    if (!v.is_object()) throw Bad{path + ": expected an object"};
    KindBehaviour b;
    for (const auto& item : v.items()) {
        const std::string& k = item.key();
        const json& x = item.value();
        const std::string at = path + "." + k;
        if (k == "fillRate") {
            b.fillRate = Rate(x, at);
        } else if (k == "latencyFrames") {
            // Latency has its own, lower ceiling of 100000 frames, so it does not go through
            // Frames.
            if (!x.is_number_integer() || x.get<long long>() < 0 || x.get<long long>() > 100000)
                throw Bad{at + ": expected a whole number of frames from 0 to 100000"};
            b.latencyFrames = x.get<int>();
        } else if (k == "seconds" || k == "closeAfter") {
            // Both fields share one range check, made on the double before the value is stored as
            // float. Nothing compares the two, so closeAfter may exceed seconds.
            if (!x.is_number() || x.get<double>() < 0 || x.get<double>() > 600)
                throw Bad{at + ": expected seconds from 0 to 600"};
            (k == "seconds" ? b.seconds : b.closeAfter) = x.get<float>();
        } else if (k == "expireFrames") {
            b.expireFrames = Frames(x, at, 0);
        } else if (k == "pacing") {
            ReadPacing(x, at, b);
        } else if (k == "order") {
            // Stays false both for an unknown name and for a value that is not a string, so one
            // message covers both cases; dump() shows the value as it stood in the JSON.
            bool found = false;
            for (const Order o : kOrders)
                if (x.is_string() && x.get<std::string>() == TestAds::OrderName(o)) b.order = o, found = true;
            if (!found) throw Bad{at + ": unknown order " + x.dump() + " (expected rewardFirst, closeFirst or varies)"};
        } else if (k == "errorMessage") {
            if (!x.is_string()) throw Bad{at + ": expected a text"};
            b.errorMessage = x.get<std::string>();
        } else if (k == "fault") {
            bool found = false;
            for (const Fault f : kFaults)
                if (x.is_string() && x.get<std::string>() == TestAds::FaultName(f)) b.fault = f, found = true;
            if (!found) throw Bad{at + ": unknown fault " + x.dump()};
        } else {
            throw Bad{at + ": unknown key"};
        }
    }
    return b;
}

}  // namespace

// These names are also the JSON keys that Parse compares against, so changing one changes the file
// format. The same holds for the values from FaultName and OrderName.
const char* TestAds::KindName(Kind kind) {
    switch (kind) {
        case Kind::Interstitial: return "interstitial";
        case Kind::Rewarded: return "rewarded";
        case Kind::Banner: return "banner";
        case Kind::Native: return "native";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

const char* TestAds::FaultName(Fault fault) {
    switch (fault) {
        case Fault::None: return "none";
        case Fault::NoFill: return "noFill";
        case Fault::LoadError: return "loadError";
        case Fault::NeverAnswers: return "neverAnswers";
        case Fault::ShowFails: return "showFails";
        case Fault::VideoSkipped: return "videoSkipped";
        case Fault::DeliverTwice: return "deliverTwice";
    }
    return "?";
}

const char* TestAds::OrderName(Order order) {
    switch (order) {
        case Order::RewardFirst: return "rewardFirst";
        case Order::CloseFirst: return "closeFirst";
        case Order::Varies: return "varies";
    }
    return "?";
}

const InitBehaviour& TestAds::Init(std::string_view network) const {
    // The map's transparent comparator lets find take the string_view without building a
    // std::string.
    const auto n = inits_.find(network);
    return n == inits_.end() ? initDefaults_ : n->second;
}

InitBehaviour& TestAds::SetInit(std::string_view network) {
    auto n = inits_.find(network);
    // A new entry starts from built-in defaults, and from then on Init returns it instead of
    // initDefaults_, even if the caller changes nothing.
    if (n == inits_.end()) n = inits_.emplace(std::string(network), InitBehaviour{}).first;
    return n->second;
}

const KindBehaviour& TestAds::Get(std::string_view network, Kind kind) const {
    const auto n = networks_.find(network);
    if (n == networks_.end()) return defaults_;
    const auto k = n->second.find(kind);
    // The fallback works at either level: a network configured only for banners still gets
    // defaults_ for rewarded ads.
    return k == n->second.end() ? defaults_ : k->second;
}

KindBehaviour& TestAds::Set(std::string_view network, Kind kind) {
    auto n = networks_.find(network);
    if (n == networks_.end()) n = networks_.emplace(std::string(network), std::map<Kind, KindBehaviour>{}).first;
    // Creates the kind's entry with default values when it is absent. The reference is into the
    // map, so a later successful Parse, which replaces the maps, makes it unusable.
    return n->second[kind];
}

bool TestAds::Parse(std::string_view text, std::string& error) {
    // The last argument turns parse exceptions off; bad syntax yields a discarded value, tested
    // next.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    // Everything is read into a fresh object that replaces this one only at the end. A failure
    // halfway therefore leaves the old settings whole, and a success drops earlier settings that
    // the new text does not mention.
    TestAds parsed;
    try {
        if (!doc.is_object()) throw Bad{"(top level): expected an object"};
        for (const auto& item : doc.items()) {
            bool known = false;
            for (const char* n : kNetworks) known = known || item.key() == n;
            if (!known) throw Bad{item.key() + ": unknown network (expected admob, zorvik or audience)"};
            if (!item.value().is_object()) throw Bad{item.key() + ": expected an object"};
            for (const auto& kind : item.value().items()) {
                // "init" sits beside the ad kinds but has its own reader, so it must be taken out
                // before the kind search, which would reject it.
                if (kind.key() == "init") {
                    parsed.SetInit(item.key()) = ReadInit(kind.value(), item.key() + ".init");
                    continue;
                }
                bool found = false;
                for (const Kind k : kKinds)
                    if (kind.key() == KindName(k)) {
                        parsed.Set(item.key(), k) = ReadKind(kind.value(), item.key() + "." + kind.key());
                        found = true;
                    }
                if (!found) throw Bad{item.key() + "." + kind.key() + ": unknown ad kind"};
            }
        }
    } catch (const Bad& b) {
        error = b.what;
        return false;
    }
    *this = std::move(parsed);
    return true;
}

bool TestAds::Load(const std::string& path, std::string& error) {
    // Read through the one loader, with its size limit: a path such as /dev/zero is refused.
    const engine::LoadResult file = engine::ResourceLoader::ReadNamed(path, engine::FileKind::TestAds);
    if (!file) {
        error = file.error;
        return false;
    }
    const std::string& text = *file.bytes;
    std::string why;
    if (!Parse(text, why)) {
        // Parse knows only the field, so the file is put in front, giving for example "ads.json:
        // admob.rewarded.fillRate: expected a number from 0 to 1".
        error = path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace sdk
