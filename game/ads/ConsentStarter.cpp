#include "game/ads/ConsentStarter.h"

#include "engine/store/Prefs.h"
#include "game/ads/AdConsentChoice.h"

const engine::MethodTable ConsentStarter::methods{TW_METHOD(ConsentStarter, AcceptPersonalised),
                                                  TW_METHOD(ConsentStarter, AcceptNonPersonalised)};

void ConsentStarter::Start() {
    // The prompt is skipped once it was answered; a store from before the choice existed
    // gets the cautious answer.
    if (engine::Prefs::GetInt("PrivacyPolicy") == 0) return;
    if (!AdConsentChoice::HasChoice()) AdConsentChoice::Choose(false);
    Apply();
}

void ConsentStarter::AcceptPersonalised() {
    AdConsentChoice::Choose(true);
    Apply();
}

void ConsentStarter::AcceptNonPersonalised() {
    AdConsentChoice::Choose(false);
    Apply();
}

void ConsentStarter::Apply() {
    if (applied_) return;  // networks take consent once, when they are initialised
    applied_ = true;
    AdConsentChoice::ApplyAndStart(starter.Get());
}
