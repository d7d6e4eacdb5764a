#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// A full-screen test ad while it covers the game.
struct FullScreenAd {
    std::string network;       // label shown on the ad ("AdMob")
    bool rewarded = false;     // a rewarded video counts as watched only after its countdown
    float seconds = 5.0f;      // countdown
    float closeAfter = 0.0f;   // real seconds before the close button shows
    float elapsed = 0.0f;      // real seconds shown so far
    bool skipHalfway = false;  // the simulated viewer closes it halfway through
    // Called once when it closes, with whether the countdown had run out.
    std::function<void(bool watched)> onClosed;
    // Called when the viewer clicks the ad itself (not its close button).
    std::function<void()> onClicked;

    float Remaining() const { return seconds > elapsed ? seconds - elapsed : 0.0f; }
    bool CloseButtonShown() const { return elapsed + 1e-4f >= closeAfter; }
};

// Where a banner sits: its edge, and across it either an alignment or an x offset in pixels.
struct BannerPlacement {
    enum class Edge { Top, Bottom };
    enum class Align { Left, Center, Right, Offset };
    Edge edge = Edge::Bottom;
    Align align = Align::Center;
    double x = 0;  // for Align::Offset
};

// A banner on the simulated screen.
struct BannerSurface {
    int id = 0;
    std::string network;
    double width = 320;
    double height = 50;
    BannerPlacement placement;
    // Called when the viewer clicks the banner.
    std::function<void()> onClicked;
};

// What the simulated libraries show over the game. The game draws it and forwards the
// close button; the libraries learn of a close through the ad's callback.
class Screen {
public:
    // Puts a full-screen ad up; false when one already covers the screen.
    bool Present(FullScreenAd ad);
    // The ad covering the screen, or null.
    const FullScreenAd* Showing() const { return showing_ ? &*showing_ : nullptr; }
    // The close button: closes the full-screen ad, if any.
    void Close();
    // The device's back key while a full-screen ad covers the screen: it belongs to the ad and
    // closes it once its close button shows (a skip, for a rewarded video not yet watched).
    // True when an ad took the key.
    bool Back();
    // A click on the ad's body.
    void Click();
    // Closes full-screen ads on their own once their countdown has run out (headless runs,
    // where nobody presses the close button).
    void SetAutoClose(bool autoClose) { autoClose_ = autoClose; }
    bool AutoClose() const { return autoClose_; }
    // Counts the full-screen ad down by real time.
    void Tick(double realSeconds);

    // Adds a banner; returns its id.
    int AddBanner(BannerSurface banner);
    // Removes a banner; false when it was not up.
    bool RemoveBanner(int id);
    const std::vector<BannerSurface>& Banners() const { return banners_; }
    // A click on a banner.
    void ClickBanner(int id);
    // Screen width in pixels as the libraries measure it (set by the game from its window).
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    std::optional<FullScreenAd> showing_;
    bool autoClose_ = false;
    std::vector<BannerSurface> banners_;
    int nextBanner_ = 1;
    int width_ = 1280;
    int height_ = 720;
};

}  // namespace sdk
