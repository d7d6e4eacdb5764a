#pragma once

namespace engine {

// The one ear of the game: a master volume and pause over every sound.
class AudioListener {
public:
    // Scales every sound; clamped to 0..1.
    static void SetVolume(float volume);
    static float Volume();
    // Holds every sound (the game's own pause, e.g. a pause menu).
    static void SetPause(bool paused);
    static bool IsPaused();
    // The window's focus hook: the platform holds the mix while the window is in the background,
    // without touching the game's own pause.
    static void SetFocusPause(bool held);
    static bool IsFocusPaused();
    // Whether the mix is held for either reason.
    static bool IsHeld() { return IsPaused() || IsFocusPaused(); }
    // Back to full volume, not paused (new engines and tests).
    static void Reset();
};

}  // namespace engine
