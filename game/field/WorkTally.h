#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// How much of the level's work is done, in figures on the HUD's progress panels: the share
// of the field ("47 %") on the field levels, and on a transport level the bundles loaded of
// the level's total ("3 / 6") on the progress panel, shown all level long with its bar.
class WorkTally : public engine::Behaviour {
    TW_COMPONENT(WorkTally)

public:
    engine::Ref<engine::Text> fieldCount;  // on the progress panel
    engine::Ref<engine::Text> seedCount;   // on the seeding panel
    engine::Ref<engine::Text> caption;     // the progress panel's caption, retitled for bundles
    engine::Ref<engine::Image> bar;        // the progress bar (its parent is the panel)

    static constexpr const char* kBundlesCaption = "Bundles loaded";
    static constexpr const char* kAllLoadedCaption = "All loaded: drive to the shed";

    void Update() override;

    // "47 %": whole percent, rounded down, so a field reads 100 % only once it counts as done.
    static std::string Percent(float share);
    // "3 / 6".
    static std::string OfTotal(int done, int total);

private:
    static void Put(engine::Text* text, const std::string& value);  // writes only a change
};
