/*
 * Collects what the ad mediation did in one table, keyed by screen and ad kind, and turns it into
 * text lines. Callers that know their screen pass its id; the Now variants take it from the facade
 * and then go the same way. Nothing here takes a lock, so all calls belong on one thread.
 */
#include "game/ads/AdDiagnostics.h"

#include "game/ads/NetworkType.h"
#include "game/ads/OrvaneAdsMediation.h"

namespace {
std::map<AdDiagnostics::Key, AdDiagnostics::Record>& Table() {
    static std::map<AdDiagnostics::Key, AdDiagnostics::Record> table;
    return table;
}
// Without a facade the entry goes to screen 0, so it shares a record with the real screen of that
// id.
int CurrentScene() { return OrvaneAdsMediation::Instance ? OrvaneAdsMediation::Instance.Get()->SceneId() : 0; }

// Each list keeps its newest entries only: a long session asks and errs without end, and the
// report and the F3 panel only ever show the recent ones.
constexpr size_t kKeptPerList = 32;

void Keep(std::vector<std::string>& list, std::string item) {
    // Makes room before adding: at 32 entries, 32 - 32 + 1 = 1 goes from the front, and the push
    // brings the list back to 32.
    if (list.size() >= kKeptPerList)
        list.erase(list.begin(), list.begin() + static_cast<long>(list.size() - kKeptPerList + 1));
    list.push_back(std::move(item));
}

std::string Join(const std::vector<std::string>& items) {
    if (items.empty()) return "-";
    std::string out;
    for (const auto& i : items) out += (out.empty() ? "" : ", ") + i;
    return out;
}
}  // namespace

void AdDiagnostics::Asked(int adSceneId, AdKind kind, int networkKey) {
    // Indexing the map creates the record on first use, so a screen gets a line in Describe as
    // soon as anything is noted for it.
    Keep(Table()[{adSceneId, kind}].asked, NetworkName(networkKey));
}
void AdDiagnostics::Served(int adSceneId, AdKind kind, int networkKey) {
    Keep(Table()[{adSceneId, kind}].served, NetworkName(networkKey));
}
void AdDiagnostics::Paced(int adSceneId, AdKind kind) { ++Table()[{adSceneId, kind}].paced; }
void AdDiagnostics::Error(int adSceneId, AdKind kind, std::string text) {
    Keep(Table()[{adSceneId, kind}].errors, std::move(text));
}
void AdDiagnostics::ServedNow(AdKind kind, int networkKey) { Served(CurrentScene(), kind, networkKey); }
void AdDiagnostics::ErrorNow(AdKind kind, std::string text) { Error(CurrentScene(), kind, std::move(text)); }

// The live table, not a copy: later notes show up in it and Clear empties it.
const std::map<AdDiagnostics::Key, AdDiagnostics::Record>& AdDiagnostics::Records() { return Table(); }
void AdDiagnostics::Clear() { Table().clear(); }

std::string AdDiagnostics::NetworkName(int networkKey) {
    // The last digit picks the network, so 21 gives "Zorvik Ads"; 14 matches no case and gives
    // "network 14", with the whole key.
    switch (networkKey % 10) {
        case 0: return "AdMob";
        case 1: return "Zorvik Ads";
        case 2: return "Audience Network";
        case 3: return "house ad";
        default: return "network " + std::to_string(networkKey);
    }
}

const char* AdDiagnostics::KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Rewarded: return "rewarded";
        case AdKind::Banner: return "banner";
        case AdKind::Native: return "native";
        case AdKind::Icon: return "icon";
    }
    return "?";
}

std::vector<std::string> AdDiagnostics::Describe() {
    std::vector<std::string> lines;
    // The map's order sorts the lines by screen id, then by the order of the kinds in AdKind.
    for (const auto& [key, r] : Table()) {
        const auto scene = static_cast<NetworkType::SceneName>(key.first);
        lines.push_back("screen " + std::to_string(key.first) + " " + SceneNameText(scene) + "  " +
                        KindName(key.second) + "  asked: " + Join(r.asked) + "  served: " + Join(r.served) +
                        (r.paced > 0 ? "  paced: " + std::to_string(r.paced) : std::string()) +
                        "  errors: " + Join(r.errors));
    }
    return lines;
}
