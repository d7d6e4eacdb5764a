#pragma once

// The sound pause a full-screen ad holds while it covers the game.
class AudioHold {
public:
    static bool IsPaused();
    static void SetPaused(bool paused);
};
