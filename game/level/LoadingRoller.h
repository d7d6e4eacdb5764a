#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

// A loading screen's own little show: fills its bar over a fixed time and makes a bull and a
// farmer picture blink, whatever the real load is doing.
class LoadingRoller : public engine::Behaviour {
    TW_COMPONENT(LoadingRoller)
    TW_METHODS

public:
    float loadingTime = 3;                  // seconds of game time for the bar to fill
    engine::Ref<engine::Image> pBar;        // the roller's bar, fill amount 0..1
    engine::Ref<engine::Slider> sliderBar;  // advanced together with pBar
    bool flag = false;                      // set once the bar is full
    engine::Ref<engine::Image> bull;        // the blinking bull picture
    engine::Ref<engine::Image> farmer;      // the blinking farmer picture
    engine::Sprite bull1;                   // the bull's two looks
    engine::Sprite bull2;
    engine::Sprite f1;  // the farmer's two looks
    engine::Sprite f2;
    int spriteNum = 1;  // the look shown (1 or 2); 3 once the bar is full

    std::vector<engine::FieldProblem> Missing() const override;  // the bar, the slider and both pictures
    void OnEnable() override;                                    // starts blinking, every time
    void Start() override;                                       // empties the bar, first looks
    void Update() override;                                      // fills the bar; stands still once it is full

    void StartBlinking();     // stops this object's routines, then starts Blink
    void StopBlinking();      // stops this object's routines
    engine::Routine Blink();  // swaps the looks every 0.2 s until the bar is full
};
