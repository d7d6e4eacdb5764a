#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

// A cross-promotion icon that changes to a random one of its set every few seconds of real
// time and opens the address of the icon on display when tapped.
class IconPromotions : public engine::Behaviour {
    TW_COMPONENT(IconPromotions)
    TW_METHODS

public:
    float time_to_change = 5.0f;             // real seconds between two changes
    engine::Ref<engine::Image> icon_sprite;  // where the icon shows; its button calls urls_btn_clicked
    std::vector<engine::Sprite> icons;       // the promoted icons
    std::vector<std::string> urls;           // the address of each icon, same index
    std::string current_url;                 // the address of the icon on display

    // Starts over at the first icon and starts the rotation.
    std::vector<engine::FieldProblem> Missing() const override;  // the icon image and an address per icon
    void OnEnable() override;

    // Opens the address of the icon on display.
    void urls_btn_clicked();
    // Waits, shows a random icon, and starts itself again.
    engine::Routine change_urls();

private:
    void Show(int index);
};
