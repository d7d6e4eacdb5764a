#include "game/ads/IconAdView.h"

#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Texture.h"
#include "engine/services/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdSequence.h"

std::shared_ptr<engine::Texture> IconAdView::BuiltInIcon() {
    // A sun over a field on a sky-blue tile.
    constexpr int kSize = 128;
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int dx = x - 64, dy = y - 58;
            uint8_t c[4] = {120, 190, 230, 255};
            if (dx * dx + dy * dy < 34 * 34) {
                c[0] = 250, c[1] = 200, c[2] = 60;
            } else if (y > 88) {
                c[0] = 90, c[1] = 150, c[2] = 60;
            }
            for (int i = 0; i < 4; ++i) rgba[(static_cast<size_t>(y) * kSize + x) * 4 + i] = c[i];
        }
    return std::make_shared<engine::Texture>(kSize, kSize, std::move(rgba), kBuiltInIcon);
}

std::shared_ptr<engine::Texture> IconAdView::Picture(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::Texture>> loaded;
    if (name.empty()) return nullptr;
    const auto it = loaded.find(name);
    if (it != loaded.end()) return it->second;
    std::shared_ptr<engine::Texture> texture;
    // The name comes from a data file: it may not leave the textures folder.
    if (name == kBuiltInIcon)
        texture = BuiltInIcon();
    else if (const auto problem = engine::Resources::NameProblem(name))
        engine::Log::Error("Ad Sequence: _icon \"" + name + "\": " + *problem);
    else
        texture = engine::Texture::LoadPng(engine::Paths::AssetRoot() / "textures" / name);
    loaded[name] = texture;
    return texture;
}

void IconAdView::Show(engine::GameObject& icon, const std::string& picture, std::array<float, 2> size,
                      const std::string& url) {
    if (auto* image = icon.GetComponent<engine::Image>()) {
        image->sprite.texture = Picture(picture);
        image->sprite.name = picture;
        // Scenes give the icon a clear colour so that nothing shows before an ad does.
        image->colour = {1, 1, 1, 1};
    }
    if (auto* rect = icon.GetComponent<engine::RectTransform>()) rect->SetSize({size[0], size[1]});
    // One button with one link, however often the icon is shown: a click opens the link once.
    auto* button = icon.GetComponent<engine::Button>();
    if (!button) button = icon.AddComponent<engine::Button>();
    button->onClick.Clear();
    // The link is opened through the scheme-checked opener: only http, https and mailto.
    button->onClick.Add([url] { AdSequence::OpenUrl(url); });
}
