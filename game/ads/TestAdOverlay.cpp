/*
 * Mirrors the simulated ad screen into UI objects. Awake builds the fixed objects once, and every
 * LateUpdate then copies the runtime's current full-screen ad and banner list into them, so the
 * overlay holds no ad state of its own beyond the banner ids. Presses travel the other way: the
 * buttons call the runtime's screen, and a later sync draws the outcome. Banner objects are reused
 * between banners, which is why banners_ and bannerIds_ must keep the same length and order.
 */
#include "game/ads/TestAdOverlay.h"

#include <SDL2/SDL_keycode.h>

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdDiagnostics.h"
#include "sdk/common/Runtime.h"

namespace {

// Adds a RectTransform only when the object has none, so it can be called again on the same
// object, as SyncBanners does every frame.
engine::RectTransform* Rect(engine::GameObject* o) {
    auto* r = o->GetComponent<engine::RectTransform>();
    return r ? r : o->AddComponent<engine::RectTransform>();
}

engine::Text* AddText(engine::GameObject* parent, const char* name, int size, engine::TextAnchor align) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    Rect(o)->Stretch();
    auto* t = o->AddComponent<engine::Text>();
    t->fontSize = size;
    t->alignment = align;
    t->colour = {1, 1, 1, 1};
    return t;
}

}  // namespace

TestAdOverlay* TestAdOverlay::CreateUnder(engine::GameObject& parent) {
    engine::GameObject* o = engine::GameObject::Create("TestAds", &parent);
    return o->AddComponent<TestAdOverlay>();
}

void TestAdOverlay::Awake() {
    engine::GameObject* root = &gameObject();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortOrder = kSortOrder;
    canvas->scaleWithScreenSize = false;  // networks place their ads in pixels

    // Banners first, so that a full-screen ad covers them.
    engine::GameObject* banners = engine::GameObject::Create("TestBanners", root);
    Rect(banners)->Stretch();
    bannerLayer_ = banners;

    // The full-screen ad: a backdrop that takes every press (a click on it is a click on the ad).
    engine::GameObject* cover = engine::GameObject::Create("TestAdCover", root);
    Rect(cover)->Stretch();
    auto* backdrop = cover->AddComponent<engine::Image>();
    backdrop->colour = {0.08f, 0.09f, 0.12f, 1.0f};
    backdrop->raycastTarget = true;
    cover->AddComponent<engine::Button>()->onClick.Add([] { sdk::Runtime::Get().screen().Click(); });
    label_ = AddText(cover, "TestAdLabel", 40, engine::TextAnchor::MiddleCenter);
    engine::Text* countdown = AddText(cover, "TestAdCountdown", 24, engine::TextAnchor::LowerCenter);
    Rect(&countdown->gameObject())->Stretch({0, 0}, {0, 60});
    countdown_ = countdown;

    // A child of the cover, so it vanishes with the full-screen ad and SyncFullScreen only has to
    // decide about it while an ad is up.
    engine::GameObject* close = engine::GameObject::Create("TestAdClose", cover);
    auto* closeRect = Rect(close);
    // Anchor and pivot are the same corner, so the offset below is the gap of 16 between the
    // button's corner and the screen's.
    closeRect->anchorMin = closeRect->anchorMax = {1, 0};
    closeRect->pivot = {1, 0};
    closeRect->anchoredPosition = {-16, 16};
    closeRect->sizeDelta = {140, 56};
    close->AddComponent<engine::Image>()->colour = {0.85f, 0.2f, 0.2f, 1};
    close->AddComponent<engine::Button>()->onClick.Add([] { sdk::Runtime::Get().screen().Close(); });
    closeLabel_ = AddText(close, "TestAdCloseLabel", 22, engine::TextAnchor::MiddleCenter);
    closeLabel_->text = "Close X";
    close_ = close;
    cover->SetActive(false);
    cover_ = cover;

    engine::GameObject* diag = engine::GameObject::Create("AdsDiagnostics", root);
    auto* diagRect = Rect(diag);
    diagRect->anchorMin = {0, 0};
    diagRect->anchorMax = {1, 0};
    diagRect->pivot = {0.5f, 0};
    // The anchors span the full width, so the width here is relative: -40 leaves 20 free on each
    // side, for example 1240 on a screen 1280 wide. The height of 320 is absolute because both
    // anchors share one y.
    diagRect->sizeDelta = {-40, 320};
    diagRect->anchoredPosition = {0, 20};
    diag->AddComponent<engine::Image>()->colour = {0, 0, 0, 0.75f};
    diagnosticsText_ = AddText(diag, "AdsDiagnosticsText", 16, engine::TextAnchor::UpperLeft);
    diag->SetActive(false);
    diagnostics_ = diag;
}

// A panel that does not exist counts as hidden, so Update touches the text only when there is a
// panel to show it.
bool TestAdOverlay::DiagnosticsShown() const {
    const engine::GameObject* d = diagnostics_.Get();
    return d && d->activeSelf();
}

// The key is handled first, so the press that opens the panel also fills it in the same frame. The
// text is rebuilt every frame while the panel is open and not at all while it is hidden.
void TestAdOverlay::Update() {
    if (engine::Input::GetKeyDown(SDLK_F3))
        if (engine::GameObject* d = diagnostics_.Get()) d->SetActive(!d->activeSelf());
    if (DiagnosticsShown()) {
        std::string text = "Ads (F3)\n";
        for (const auto& line : AdDiagnostics::Describe()) text += line + "\n";
        diagnosticsText_->text = text;
    }
}

// Syncing after the Update step lets ads shown or closed during this frame's updates appear
// without a frame of delay.
void TestAdOverlay::LateUpdate() {
    SyncFullScreen();
    SyncBanners();
}

void TestAdOverlay::SyncFullScreen() {
    // Null means that no full-screen ad is up; the cover is then hidden and the labels keep their
    // old text unseen.
    const sdk::FullScreenAd* ad = sdk::Runtime::Get().screen().Showing();
    engine::GameObject* cover = cover_.Get();
    if (!cover) return;
    if (cover->activeSelf() != (ad != nullptr)) cover->SetActive(ad != nullptr);
    if (!ad) return;
    label_->text = std::string("Test Ad - ") + ad->network + (ad->rewarded ? "\nrewarded video" : "\ninterstitial");
    // The close button shows when the network lets the viewer close; before a rewarded video
    // has run out, closing it is a skip.
    if (engine::GameObject* close = close_.Get())
        if (close->activeSelf() != ad->CloseButtonShown()) close->SetActive(ad->CloseButtonShown());
    closeLabel_->text = ad->rewarded && ad->Remaining() > 0 ? "Skip X" : "Close X";
    // Rounded up so that the count reaches 0 only when the time has run out: 4.2 seconds left
    // reads 5, and 0.3 still reads 1 rather than announcing the reward early.
    const int left = static_cast<int>(std::ceil(ad->Remaining()));
    if (ad->rewarded)
        countdown_->text = left > 0 ? "Reward in " + std::to_string(left) + " s"
                                    : "Reward earned - you may close the ad";
    else
        countdown_->text = left > 0 ? "Ad ends in " + std::to_string(left) + " s" : "You may close the ad";
}

// The button captures the object's index, not a banner id, because the object may show a different
// banner later. The id is looked up in bannerIds_ at the moment of the click.
engine::GameObject* TestAdOverlay::MakeBanner(size_t index) {
    engine::GameObject* b = engine::GameObject::Create("TestBanner", bannerLayer_.Get());
    Rect(b);
    auto* image = b->AddComponent<engine::Image>();
    image->colour = {0.95f, 0.85f, 0.3f, 1};
    image->raycastTarget = true;
    // The overlay outlives its banner objects (they are its children).
    b->AddComponent<engine::Button>()->onClick.Add([this, index] {
        if (index < bannerIds_.size()) sdk::Runtime::Get().screen().ClickBanner(bannerIds_[index]);
    });
    auto* t = AddText(b, "TestBannerLabel", 16, engine::TextAnchor::MiddleCenter);
    t->colour = {0.1f, 0.1f, 0.1f, 1};
    return b;
}

void TestAdOverlay::SyncBanners() {
    const auto& shown = sdk::Runtime::Get().screen().Banners();
    // The pool grows to the largest number of banners seen and never shrinks. After three banners
    // drop to one, objects 1 and 2 are merely deactivated and wait for reuse.
    while (banners_.size() < shown.size()) {
        // The size before the push is the index the new object will have, which its click handler
        // relies on.
        banners_.push_back(MakeBanner(banners_.size()));
        bannerIds_.push_back(0);
    }
    for (size_t i = 0; i < banners_.size(); ++i) {
        engine::GameObject* b = banners_[i].Get();
        if (!b) continue;
        const bool used = i < shown.size();
        if (b->activeSelf() != used) b->SetActive(used);
        if (!used) continue;
        const sdk::BannerSurface& s = shown[i];
        auto* r = Rect(b);
        const float y = s.placement.edge == sdk::BannerPlacement::Edge::Top ? 0.0f : 1.0f;
        float x = 0.5f;
        switch (s.placement.align) {
            case sdk::BannerPlacement::Align::Left:
            // An offset banner is measured from the left edge, so it shares the left anchor and
            // adds its own x below; the other alignments use no offset.
            case sdk::BannerPlacement::Align::Offset: x = 0; break;
            case sdk::BannerPlacement::Align::Center: x = 0.5f; break;
            case sdk::BannerPlacement::Align::Right: x = 1; break;
        }
        // With anchor and pivot at one point the banner sits flush with its edge whatever its
        // size: at x = 1 its right side meets the right side of the screen.
        r->anchorMin = r->anchorMax = r->pivot = {x, y};
        r->anchoredPosition = {
            s.placement.align == sdk::BannerPlacement::Align::Offset ? static_cast<float>(s.placement.x) : 0.0f, 0};
        r->sizeDelta = {static_cast<float>(s.width), static_cast<float>(s.height)};
        if (auto* t = b->GetComponentInChildren<engine::Text>())
            t->text = "Test Ad - " + s.network + " banner " + std::to_string(static_cast<int>(s.width)) + "x" +
                      std::to_string(static_cast<int>(s.height));
        // Refreshed on every sync, so a click reaches the banner the object shows now, even after
        // the list has shifted.
        bannerIds_[i] = s.id;
    }
}
