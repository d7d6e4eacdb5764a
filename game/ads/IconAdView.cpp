#include "game/ads/IconAdView.h"

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Texture.h"
#include "engine/services/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdSequence.h"

std::shared_ptr<engine::Texture> IconAdView::Picture(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::Texture>> loaded;
    if (name.empty()) return nullptr;
    const auto it = loaded.find(name);
    if (it != loaded.end()) return it->second;
    std::shared_ptr<engine::Texture> texture;
    // The name comes from a data file: it may not leave the textures folder.
    if (const auto problem = engine::Resources::NameProblem(name))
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
    }
    if (auto* rect = icon.GetComponent<engine::RectTransform>()) rect->SetSize({size[0], size[1]});
    icon.AddComponent<engine::Button>();
    // The link is opened through the scheme-checked opener: only http, https and mailto.
    icon.GetComponent<engine::Button>()->onClick.Add([url] { AdSequence::OpenUrl(url); });
}
