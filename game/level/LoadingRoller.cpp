/*
 * Plays a timed loading animation. Update advances the bar and the slider while the Blink
 * coroutine swaps the two pictures; they meet in spriteNum, which Update sets to 3 when the bar is
 * full. OnEnable starts the blinking again, but with spriteNum at 3 the new routine ends at once.
 */
#include "game/level/LoadingRoller.h"

#include "engine/core/FieldCheck.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

const engine::MethodTable LoadingRoller::methods{
    TW_METHOD(LoadingRoller, StartBlinking),
    TW_METHOD(LoadingRoller, StopBlinking),
};

namespace {
constexpr float kBlinkSeconds = 0.2f;
}

std::vector<engine::FieldProblem> LoadingRoller::Missing() const {
    return engine::FieldCheck()
        .Set(pBar, "pBar")
        .Set(sliderBar, "sliderBar")
        .Set(bull, "bull")
        .Set(farmer, "farmer")
        .Problems();
}

void LoadingRoller::OnEnable() { StartBlinking(); }

void LoadingRoller::Start() {
    flag = false;
    pBar->SetFillAmount(0);
    bull->sprite = bull1;
    farmer->sprite = f1;
}

void LoadingRoller::Update() {
    if (!flag && pBar->fillAmount() <= 1) {
        // A loading time of 0 fills the bar in the first frame.
        const float step = loadingTime > 0 ? engine::Time::DeltaTime() / loadingTime : 1.0f;
        // With the default 3 s and a frame of 0.03 s, the frame adds 0.01.
        pBar->SetFillAmount(pBar->fillAmount() + step);
        sliderBar->SetValue(sliderBar->value() + step);
        // Overshoot is cut to exactly 1, since the check below compares for equality.
        if (pBar->fillAmount() >= 1) pBar->SetFillAmount(1);
    }
    if (pBar->fillAmount() == 1) {
        flag = true;
        spriteNum = 3;
        StopAllCoroutines();
    }
}

void LoadingRoller::StartBlinking() {
    // Two Blink routines at once would share spriteNum and swap the pictures twice per interval,
    // so the earlier one is stopped first.
    StopAllCoroutines();
    StartCoroutine(Blink());
}

void LoadingRoller::StopBlinking() { StopAllCoroutines(); }

engine::Routine LoadingRoller::Blink() {
    for (;;) {
        if (spriteNum == 1) {
            bull->sprite = bull2;
            farmer->sprite = f2;
            spriteNum = 2;
        } else if (spriteNum == 2) {
            bull->sprite = bull1;
            farmer->sprite = f1;
            spriteNum = 1;
        } else {
            co_return;
        }
        co_await engine::WaitForSeconds{kBlinkSeconds};
    }
}
