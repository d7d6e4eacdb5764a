/*
 * Builds the notice asking for the phone to be turned, on a separate canvas with its own sort
 * order, and leaves it hidden for TurnPhoneNotice to show.
 */
#include "game/scenes/TurnPhoneOverlay.h"

#include "engine/ui/Canvas.h"
#include "game/device/TurnPhoneNotice.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"

void BuildTurnPhoneNotice() {
    engine::Canvas* canvas = kit::MakeCanvas("TurnPhone", TurnPhoneNotice::kSortOrder);
    engine::GameObject* shade = kit::FullPanel("TurnPhoneNotice", &canvas->gameObject(), palette::kLoading);
    engine::GameObject* safe = kit::SafeRoot("Safe", shade);
    kit::Label("Picture", safe, "\xF0\x9F\x93\xB1\xE2\x86\xBB", 120, {0.5f, 0.5f}, {600, 160}, {0, -120});
    kit::Label("Message", safe, TurnPhoneNotice::kMessage, 64, {0.5f, 0.5f}, {1000, 100}, {0, 40},
               engine::TextAnchor::MiddleCenter, palette::kGold)
        ->bold = true;
    kit::Label("Why", safe, "Tillwick is played with the phone on its side.", 32, {0.5f, 0.5f}, {1000, 60}, {0, 130});
    shade->SetActive(false);
    // The component goes on the canvas object, not on the shade, so it stays active while the
    // shade it controls is switched off.
    canvas->gameObject().AddComponent<TurnPhoneNotice>()->notice = shade;
}
