#pragma once

namespace engine {

// When the next frame of a window may start. Frames are held to a rate (the display's, 60 when
// it is unknown, or what the command line asks for) so that a swap that does not wait for the
// display cannot spin the processor; a screen that has shown nothing new for a while drops to
// a low rate until it changes or an event arrives. Pure arithmetic on a clock the caller reads:
// a desktop loop waits as it says, a browser's loop (which cannot wait) skips frames by Due().
class FramePacer {
public:
    static constexpr double kDefaultRate = 60;
    static constexpr double kIdleRate = 10;    // frames a second of a screen that does not change
    static constexpr double kIdleAfter = 0.5;  // seconds without change before it drops to that

    // Frames a second at most; 0 or less leaves them unpaced (the idle rate still applies).
    void SetRate(double hz) { rate_ = hz; }
    double Rate() const { return rate_; }

    // A frame has ended at `now` (seconds on a steady clock); changed: it showed something new.
    // Returns how long to wait before starting the next one.
    double FrameEnded(double now, bool changed);
    // Input arrived: the screen is about to change, so the full rate comes back at once.
    void Wake(double now) { lastChange_ = now; }
    // Whether frames are at the idle rate now.
    bool Idle(double now) const { return started_ && now - lastChange_ >= kIdleAfter; }
    // For a loop that something else paces (a page's animation frames, which come at the
    // display's rate whatever the screen shows): whether the frame offered at `now` should run.
    // Every one does at the full rate; at the idle rate only the first one that comes within
    // half a display period of when the next frame is due, so the offers' beat does not stretch
    // the idle period by a whole period.
    bool Due(double now) const;

private:
    double rate_ = kDefaultRate;
    double lastChange_ = 0;
    double due_ = 0;  // when the frame just ended was due to start
    bool started_ = false;
};

}  // namespace engine
