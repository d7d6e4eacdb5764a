#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

// The ad kinds as the diagnostics group them.
enum class AdKind { Interstitial, Rewarded, Banner, Native, Icon };

// What the mediation did, per ad scene id and ad kind: which networks were asked, which
// served, and every error. The report runner prints it and F3 shows it live.
class AdDiagnostics {
public:
    // One screen's record for one ad kind; each list holds its newest 32 entries.
    struct Record {
        std::vector<std::string> asked;
        std::vector<std::string> served;
        std::vector<std::string> errors;
        int paced = 0;  // requests answered "paced": too soon after the last ad of the kind
    };
    using Key = std::pair<int, AdKind>;

    // A network was asked (for readiness, or to load a banner or native ad).
    static void Asked(int adSceneId, AdKind kind, int networkKey);
    // A network served: its ad was shown, or its banner or native ad arrived.
    static void Served(int adSceneId, AdKind kind, int networkKey);
    // A request was paced and showed nothing.
    static void Paced(int adSceneId, AdKind kind);
    // Something went wrong for this screen and kind.
    static void Error(int adSceneId, AdKind kind, std::string text);
    // The same, for the screen of the facade's last accepted request.
    static void ServedNow(AdKind kind, int networkKey);
    static void ErrorNow(AdKind kind, std::string text);

    static const std::map<Key, Record>& Records();
    static void Clear();

    // "AdMob", "Zorvik Ads", "Audience Network" or "house ad" for a network key.
    static std::string NetworkName(int networkKey);
    static const char* KindName(AdKind kind);
    // One line per screen and kind: "screen 0 MainMenu  banner  asked: ...  served: ...  errors: ...",
    // with "paced: N" before the errors when requests were paced.
    static std::vector<std::string> Describe();
};
