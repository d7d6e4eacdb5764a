#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The fraction of the output's width and height that the 3D pass is drawn at (the UI is always
// drawn at full size). Fixed, or automatic: then it is lowered while frames run over their
// budget and raised again when there is room, between set bounds, as phone games do. A lower
// scale must earn its blur: drawing the smaller picture and stretching it to the output costs
// more than drawing it at full size where every pixel costs the same (a software rasteriser),
// so a step down that leaves frames no cheaper is taken back and tried again only after a
// while, longer each time it fails. The view changes while a step is judged (a field comes into
// sight), so a window that looks no cheaper is checked against one more window back at the old
// scale: the step is kept when it beat the mean of the windows either side of it, which cancels
// a steady change of the scene; and a lowered scale still over budget now and then tries
// the upper bound for a window, kept unless it makes frames dearer (what a smaller pass saves
// can change with the scene, so a lowering once earned is not trusted for good). A scene switch
// is no evidence either way: its frames (the build, the first uploads) are left out, and a new
// scene starts where it last settled in this run, or, never seen, no higher than the lowest
// scale that frames settled at under the budget's pressure, so that a cheap menu does not lift
// the scale just before a heavy level. Pure arithmetic on the frame times it is given, so it can
// be tested and reused anywhere.
class RenderScale {
public:
    static constexpr float kStep = 0.05f;  // scales move in steps, so targets are not remade every frame
    static constexpr size_t kWindow = 30;  // frames judged together
    // A try of the upper bound is judged on fewer frames: it is there to catch a lowering that no
    // longer pays at all, a large difference, and where lowering does pay each of its frames is
    // far over budget.
    static constexpr size_t kTryWindow = 10;
    static constexpr float kRaiseBelow = 0.65f;  // of the budget: room to raise the scale
    // A step down must make the median frame cheaper than this share of the one before. Any gain
    // counts: where the stretch to the output is cheap, a step near the lower bound saves only a
    // few percent, less than frames swing from one window to the next.
    static constexpr double kMustGain = 1.0;
    // Windows before a step that did not help is tried again (doubling with each failure in a
    // row): short, since a hold keeps frames over budget while it lasts, and where lowering never
    // pays the doubling soon makes the tries rare.
    static constexpr int kFirstHold = 4;
    static constexpr int kFirstTryUp = 20;    // windows over budget before the upper bound is first tried
    static constexpr int kLongestHold = 640;  // the hold doubles with each failed try, up to this
    // Windows judged in a row at one scale, none of them a try, before that scale counts as
    // settled: about 2 s at 60 frames a second, longer than a trial and its verdict.
    static constexpr int kSettleWindows = 4;
    // Frames left out after a scene switch: its first frames upload what the scene shows first.
    static constexpr int kQuietAfterSwitch = 10;

    // A fixed scale (clamped to 0.25..1).
    void SetFixed(float scale);
    // Automatic between the bounds (clamped to 0.25..1), starting at start (the upper bound when
    // not given): a scale remembered from an earlier run, still free to move either way.
    void SetAutomatic(float lowest, float highest, double budgetSeconds, std::optional<float> start = std::nullopt);
    bool Automatic() const { return automatic_; }
    float Value() const { return scale_; }
    double Budget() const { return budget_; }

    // One frame's work took this long (automatic mode adjusts after a full window of frames).
    void NoteFrame(double seconds);
    // The scene named went live: the window in progress and the next kQuietAfterSwitch frames are
    // left out, a change not yet judged is undone, and the scale moves to where that scene
    // settled before, or down to LowestSettled() (or the start scale) for a scene not seen yet.
    void SceneSwitched(std::string_view scene);
    // The lowest scale that frames settled at this run while the budget held them (below the
    // upper bound, or at it with no room to spare): what this device needs, worth remembering.
    // A scene that settles at the upper bound with room says nothing about heavier ones.
    std::optional<float> LowestSettled() const { return lowestSettled_; }
    // Drops what settled so far (the output changed size), keeping the current scale.
    void ForgetSettled();

private:
    // One full window's verdict, given its second-slowest and its median frame.
    void Judge(double slow, double median);
    void Settle(double slow);

    std::array<double, kWindow> times_{};
    size_t count_ = 0;
    int quiet_ = 0;                                        // frames still to leave out after a switch
    int steady_ = 0;                                       // windows judged in a row without a change of scale
    float startAt_ = 1;                                    // where automatic mode started
    std::string scene_;                                    // the scene being measured
    std::map<std::string, float, std::less<>> settledIn_;  // each scene's last settled scale
    std::optional<float> lowestSettled_;
    float scale_ = 1;
    float lowest_ = 1, highest_ = 1;
    double budget_ = 1.0 / 120;
    bool automatic_ = false;
    float triedFrom_ = 0;       // the scale left by the last change, until that change is judged
    bool triedUp_ = false;      // that change was a try of the upper bound
    double medianThere_ = 0;    // the median frame of its last window
    float checking_ = 0;        // a lowered scale that looked no cheaper, while one window checks it
    double medianLowered_ = 0;  // the median frame at that lowered scale
    int sinceTryUp_ = 0;        // windows over budget below the upper bound since it was last tried
    int tryUpEvery_ = kFirstTryUp;
    float heldAt_ = 1;  // no step below this while holdLeft_ windows remain
    int holdLeft_ = 0;
    int nextHold_ = kFirstHold;
};

}  // namespace engine
