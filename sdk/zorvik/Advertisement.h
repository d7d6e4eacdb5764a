#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sdk::zorvik {

inline constexpr const char* kNetwork = "zorvik";
inline constexpr const char* kLabel = "Zorvik Ads";

// How a shown placement ended.
enum class ShowResult { Failed, Skipped, Finished };

// Receives the library's notifications for every placement.
class Listener {
public:
    virtual ~Listener() = default;
    virtual void OnReady(const std::string& placementId) = 0;
    virtual void OnError(const std::string& message) = 0;
    virtual void OnStart(const std::string& placementId) = 0;
    virtual void OnFinish(const std::string& placementId, ShowResult result) = 0;
};

// Extra data handed to the library, by category ("gdpr": "consent" = "true").
class MetaData {
public:
    explicit MetaData(std::string category) : category_(std::move(category)) {}
    void Set(const std::string& key, const std::string& value) { values_[key] = value; }
    const std::string& Category() const { return category_; }
    const std::map<std::string, std::string>& Values() const { return values_; }

private:
    std::string category_;
    std::map<std::string, std::string> values_;
};

// The second simulated network's library. Its placements are configured on the network's
// side; this simulation knows "video" and "interstitial" (full-screen ads), "rewardedVideo"
// and "rewarded" (rewarded videos) and "banner" (banners), and can be told more.
class Advertisement {
public:
    static bool isInitialized();
    // Whether a start is under way (loads made now wait for it).
    static bool IsInitializing();
    // Initialises with the game id, which may take a while; an empty id, or a start that fails,
    // leaves the library uninitialised with an error to the listeners.
    static void Initialize(const std::string& gameId);
    static const std::string& GameId();
    static void SetMetaData(const MetaData& data);
    // The newest metadata objects handed over (kRememberedCalls at most), oldest first.
    static const std::vector<MetaData>& MetaDataSent();

    // Listeners are told about every placement. The listener must outlive the library's use.
    static void AddListener(Listener* listener);
    static void RemoveListener(Listener* listener);

    // Requests the placement; the answer is a ready or error notification.
    static void Load(const std::string& placementId);
    static bool IsReady(const std::string& placementId);
    // Shows a ready placement; start and finish notifications follow.
    static void Show(const std::string& placementId);

    // Declares a placement of the network's dashboard as rewarded (true) or full-screen.
    static void ConfigurePlacement(const std::string& placementId, bool rewarded);
    // How often the library was asked whether a placement is ready.
    static int ReadyQueries();
};

// Banner positions of the library.
enum class BannerPosition { TOP_CENTER, TOP_RIGHT, TOP_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT, BOTTOM_LEFT };

// The load callbacks of a banner.
struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(std::string)> errorCallback;  // message
};
// The show callbacks of a banner.
struct BannerOptions {
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
    std::function<void()> clickCallback;
};

// The library's single banner. Options are shared with the caller: a callback the caller
// removes later is no longer called.
class Banner {
public:
    static void SetPosition(BannerPosition position);
    static BannerPosition Position();
    // Loads the banner placement; one of the options' callbacks answers.
    static void Load(const std::string& placementId, std::shared_ptr<BannerLoadOptions> options);
    // Shows a loaded banner placement.
    static void Show(const std::string& placementId, std::shared_ptr<BannerOptions> options);
    // Hides the banner, and forgets it when told to destroy it.
    static void Hide(bool destroy);
    static bool IsLoaded();
    static bool IsShowing();
};

}  // namespace sdk::zorvik
