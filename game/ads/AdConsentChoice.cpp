/*
 * Keeps the ad consent as one stored number and passes it to the mediation facade. ApplyAndStart
 * sets consent before it activates the starter, because that activation initialises the networks,
 * which read consent only then.
 */
#include "game/ads/AdConsentChoice.h"

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/ads/OrvaneAdsMediation.h"

bool AdConsentChoice::HasChoice() {
    // Any number other than 1 or 2 counts as not chosen.
    const int v = engine::Prefs::GetInt(kKey);
    return v == kPersonalised || v == kNonPersonalised;
}

bool AdConsentChoice::Personalised() { return engine::Prefs::GetInt(kKey) == kPersonalised; }

void AdConsentChoice::Choose(bool personalised) {
    engine::Prefs::SetInt(kKey, personalised ? kPersonalised : kNonPersonalised);
}

bool AdConsentChoice::ApplyAndStart(engine::GameObject* starter) {
    if (!HasChoice()) return false;
    if (OrvaneAdsMediation* facade = OrvaneAdsMediation::Instance.Get()) {
        if (Personalised())
            facade->GrantConsent();
        else
            facade->RevokeConsent();
    }
    if (starter) starter->SetActive(true);
    return true;
}
