#pragma once

namespace engine {
class GameObject;
}

// The player's choice between personalised and non-personalised ads, kept in the stored
// settings under a key of its own. Networks take consent only when they are initialised,
// so a changed choice takes effect at the next start.
class AdConsentChoice {
public:
    // The stored key: 0 not chosen yet, 1 personalised ads, 2 non-personalised ads.
    static constexpr const char* kKey = "AdsConsentChoice";
    static constexpr int kNotChosen = 0;
    static constexpr int kPersonalised = 1;
    static constexpr int kNonPersonalised = 2;
    // What a settings screen tells the player after a change.
    static constexpr const char* kTakesEffectNote = "Your choice takes effect the next time you start Tillwick.";

    // Whether the player has chosen (the splash's privacy prompt is then skipped).
    static bool HasChoice();
    // Whether the stored choice is personalised ads.
    static bool Personalised();
    // Stores the choice.
    static void Choose(bool personalised);
    // Hands the stored choice to the facade (GrantConsent or RevokeConsent) and then activates
    // the starter object, which initialises the mediation. False, with nothing done, when no
    // choice is stored yet. Without a facade the starter is activated all the same and finds none.
    static bool ApplyAndStart(engine::GameObject* starter);
};
