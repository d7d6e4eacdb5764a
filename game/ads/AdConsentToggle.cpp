/*
 * Flips the stored consent from a button and redraws the caption from the stored value, so the
 * label cannot drift from it.
 */
#include "game/ads/AdConsentToggle.h"

#include "game/ads/AdConsentChoice.h"

const engine::MethodTable AdConsentToggle::methods{TW_METHOD(AdConsentToggle, Toggle)};

void AdConsentToggle::OnEnable() {
    if (note) note->text.clear();
    Show();
}

void AdConsentToggle::Toggle() {
    // No choice yet reads as not personalised, so a first press stores personalised.
    AdConsentChoice::Choose(!AdConsentChoice::Personalised());
    if (note) note->text = AdConsentChoice::kTakesEffectNote;
    Show();
}

void AdConsentToggle::Show() {
    if (label) label->text = AdConsentChoice::Personalised() ? "Personalised ads: on" : "Personalised ads: off";
}
