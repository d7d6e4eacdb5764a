#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FrameGate.h"

using engine::FrameGate;

namespace {

// Fences as a device would hand them out, with a log of what the gate did and a count of the
// fences not yet waited for.
class FakeFences : public FrameGate::Fences {
public:
    std::vector<std::string> log;
    int unfinished = 0;
    int live = 0;
    uintptr_t Insert() override {
        ++unfinished;
        ++live;
        log.push_back("insert " + std::to_string(next_));
        return next_++;
    }
    void Wait(uintptr_t f) override {
        --unfinished;
        log.push_back("wait " + std::to_string(f));
    }
    void Delete(uintptr_t f) override {
        --live;
        log.push_back("delete " + std::to_string(f));
    }

private:
    uintptr_t next_ = 1;
};

}  // namespace

// Each frame waits for the one before it before anything is submitted, so at most one frame
// is ever in flight; a frame submitted without asking first still waits; the last fence goes
// with the gate.
TEST(FrameGate, AtMostOneFrameIsInFlight) {
    FakeFences fences;
    {
        FrameGate gate(fences);
        for (int frame = 0; frame < 3; ++frame) {
            gate.BeforeFrame();
            EXPECT_EQ(fences.unfinished, 0) << "frame " << frame << " submits while another is in flight";
            gate.AfterFrame();
            EXPECT_EQ(fences.unfinished, 1);
        }
        gate.AfterFrame();  // no BeforeFrame
        EXPECT_EQ(fences.unfinished, 1);
        EXPECT_EQ(gate.Waits(), 3u);
        EXPECT_EQ(fences.log, (std::vector<std::string>{"insert 1", "wait 1", "delete 1", "insert 2", "wait 2",
                                                        "delete 2", "insert 3", "wait 3", "delete 3", "insert 4"}));
    }
    EXPECT_EQ(fences.live, 0);
}
