#pragma once
#include <cstdint>

namespace engine {

// Keeps at most one frame in flight: before a frame is submitted, the previous frame's fence
// is waited on. Nothing else throttles an offscreen (EGL) context, and a software rasteriser
// then queues frames without bound, growing the process by gigabytes.
class FrameGate {
public:
    // The device's fences (GL sync objects in the renderer; a fake in tests).
    class Fences {
    public:
        virtual ~Fences() = default;
        // A fence after everything submitted so far; 0 when the device has none.
        virtual uintptr_t Insert() = 0;
        // Blocks until the fence has passed (or the device gives up on it).
        virtual void Wait(uintptr_t fence) = 0;
        virtual void Delete(uintptr_t fence) = 0;
    };

    explicit FrameGate(Fences& fences) : fences_(fences) {}
    ~FrameGate();
    FrameGate(const FrameGate&) = delete;
    FrameGate& operator=(const FrameGate&) = delete;

    // Before submitting a frame: waits for the one before it.
    void BeforeFrame();
    // After submitting a frame: fences it.
    void AfterFrame();
    // Frames waited for so far (a figure for benchmarks and tests).
    uint64_t Waits() const { return waits_; }

private:
    Fences& fences_;
    uintptr_t pending_ = 0;
    uint64_t waits_ = 0;
};

}  // namespace engine
