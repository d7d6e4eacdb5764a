#include "engine/render/FrameGate.h"

namespace engine {

FrameGate::~FrameGate() {
    if (pending_) fences_.Delete(pending_);
}

void FrameGate::BeforeFrame() {
    if (!pending_) return;
    fences_.Wait(pending_);
    fences_.Delete(pending_);
    pending_ = 0;
    ++waits_;
}

void FrameGate::AfterFrame() {
    if (pending_) BeforeFrame();  // a frame submitted without BeforeFrame still waits once
    pending_ = fences_.Insert();
}

}  // namespace engine
