#pragma once
#include <cstdint>

namespace engine {

// When the shader compiler's idle code and the allocator's free pages go back to the kernel.
// The compiler runs while a scene's first frames build their shader variants; its code stays
// resident after that until handed back. So: both at once when a scene goes live (the old
// scene's memory is free, and the new scene's variants are then all that brings the code
// back); the code again as soon as the scene has drawn a run of frames in which no code came
// back; both when the resident set has grown by some megabytes since the last release (a heap
// that grew in a busy stretch holds freed pages on top); and both every few seconds. All but the
// first wait for a frame that leaves time before the next one is due, so a slow frame is not
// made slower, up to a short deadline.
//
// The code coming back is seen as file-backed resident memory growing: a variant build maps
// megabytes of the compiler again, while the heap growing back after a trim is anonymous. (A
// settled scene's code release leaves the heap alone: a frame that allocates and frees a large
// block would otherwise fault it in again after every trim.)
class IdleMemoryPlan {
public:
    // Frames in a row without code coming back before a scene counts as settled.
    static constexpr int kSettledFrames = 30;
    // File-backed growth in one frame below which no code came back, and from which the
    // compiler did (a variant built later in a scene): the scene settles again.
    static constexpr int64_t kQuietGrowthBytes = 1 << 20;
    static constexpr int64_t kBuildGrowthBytes = 4 << 20;
    static constexpr double kPeriodSeconds = 5;
    // Growth of the whole resident set since the last release that hands the heap back early.
    static constexpr int64_t kResidentGrowthBytes = 8 << 20;
    // How long a release may wait for spare time after it falls due (busy views leave none).
    static constexpr double kSettledWaitSeconds = 0.5;
    static constexpr double kPeriodicWaitSeconds = 1;
    // Spare time before the next frame that a release fits into (it takes 0.3-1.5 ms).
    static constexpr double kSpareSeconds = 0.002;

    enum class Action { None, ReleaseNow, ReleaseInSpareTime };

    // After each frame: the time now, whether a scene went live in it, how much file-backed
    // resident memory grew in it, the whole resident set and whether the renderer compiled a
    // program. ReleaseNow must be done before the next frame; ReleaseInSpareTime when the wait
    // before the next frame has kSpareSeconds to spare (see Spare), else it becomes ReleaseNow
    // at its deadline.
    Action AfterFrame(double now, bool sceneSwitched, int64_t codeGrowthBytes, int64_t residentBytes, bool compiled);
    // Whether a release is waiting for spare time, given the wait before the next frame.
    bool Spare(double wait) const { return due_ && wait >= kSpareSeconds; }
    // Whether the release asked for takes the allocator's free pages too, or the code alone.
    bool HeapToo() const { return heapToo_; }
    // The release was done, leaving that resident set.
    void Released(double now, int64_t residentBytes);
    bool Settling() const { return quietFrames_ >= 0; }

private:
    bool started_ = false;
    double releasedAt_ = 0;
    int quietFrames_ = -1;  // frames without code coming back since the scene switched; -1 when settled
    bool due_ = false;
    bool heapToo_ = false;
    double deadline_ = 0;
    int64_t residentAtRelease_ = -1;  // -1 until the first release
};

}  // namespace engine
