#include "game/ads/IconAdView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void IconAdView::Show(engine::GameObject& icon, const std::string& picture, std::array<float, 2> size,
                      const std::string& url) {
    (void)picture;
    (void)url;
    if (auto* rect = icon.GetComponent<engine::RectTransform>()) rect->SetSize({size[0], size[1]});
}
