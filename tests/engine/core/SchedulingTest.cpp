/*
 * Checks delayed calls, coroutine waits, the clock and the random generator. Time moves only when
 * a test steps frames, by default 1/60 s each, so due times can be given as exact frame numbers.
 * Waiter logs the frame at which its routines run, and Probe writes its named operations into the
 * fixture's trace. Changing the time scale between steps separates what follows game time from
 * what follows real time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

using namespace engine;
using twtest::Probe;

namespace {

// Logs each resume of its routines with the frame number.
class Waiter : public Behaviour {
public:
    TW_COMPONENT(Waiter)
    std::vector<std::string> log;
    // The entry is written after the wait, so it carries the frame of the resume, not the frame in
    // which the wait began.
    Routine Wait(float seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitForSeconds{seconds};
            log.push_back("game@" + std::to_string(Time::FrameCount()));
        }
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        log.push_back("real@" + std::to_string(Time::FrameCount()));
    }
    // The entry comes before the wait, so n entries are followed by one last wait: started at
    // frame 0 with n = 3, it logs 0, 1 and 2 and finishes at frame 3.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("frame@" + std::to_string(Time::FrameCount()));
            co_await NextFrame{};
        }
    }
    Routine Throws() {
        // Waiting first makes the exception surface when the frame loop resumes the routine, not
        // inside StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class SchedulingTest : public twtest::EngineTest {
protected:
    Probe* NewProbe() {
        auto* p = Make("P")->AddComponent<Probe>();
        p->label = "P";
        p->trace = &trace;
        return p;
    }
    // Clears the trace first, so the result covers only these frames. Afterwards the trace still
    // holds their other calls, which a test may go on to read.
    int PingsIn(int frames) {
        trace.clear();
        Frames(frames);
        return static_cast<int>(std::count(trace.begin(), trace.end(), "P:Ping"));
    }
    std::vector<std::string> trace;
};

}  // namespace

TEST_F(SchedulingTest, DelayedCallIsDueOnTheExactFrameAndFrozenAtTimeScaleZero) {
    Probe* p = NewProbe();
    p->Invoke("Ping", 2.0f);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    EXPECT_EQ(PingsIn(119), 0);
    EXPECT_EQ(PingsIn(1), 1);  // frame 120 of 1/60 s
    EXPECT_FALSE(p->IsInvoking("Ping"));

    p->Invoke("Ping", 0.5f);
    Time::SetTimeScale(0);
    // The remaining delay is kept while time is frozen: after 600 still frames the call needs its
    // full 30 frames, 0.5 s, once time runs again.
    EXPECT_EQ(PingsIn(600), 0);
    Time::SetTimeScale(1);
    EXPECT_EQ(PingsIn(30), 1);
}

TEST_F(SchedulingTest, DelayedCallsCancelAndRejectUnknownNames) {
    Probe* p = NewProbe();
    p->Invoke("Ping", 0.1f);
    p->Invoke("Add", 0.1f);
    p->CancelInvoke("Ping");
    EXPECT_FALSE(p->IsInvoking("Ping"));
    EXPECT_TRUE(p->IsInvoking("Add"));
    p->Invoke("Nope", 0.1f);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "Probe has no operation 'Nope'"));
    EXPECT_EQ(PingsIn(30), 0);
    // Add takes an int, and a delayed call passes none, so it arrives as 0.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "P:Add0"), trace.end());
    // A destroyed target's calls never run.
    p->Invoke("Ping", 0.1f);
    GameObject::Destroy(&p->gameObject());
    EXPECT_EQ(PingsIn(30), 0);
}

TEST_F(SchedulingTest, CallMethodByNameReachesIntOperations) {
    Probe* p = NewProbe();
    EXPECT_TRUE(p->CallMethod("Add", 7));
    EXPECT_FALSE(p->CallMethod("Missing"));
    EXPECT_EQ(trace.back(), "P:Add7");
}

TEST_F(SchedulingTest, RoutineWaitsInGameTimeRealTimeAndFrames) {
    auto* w = Make("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Wait(0.5f, 2));
    w->StartCoroutine(w->WaitReal(0.5f));
    w->StartCoroutine(w->Frames(3));
    EXPECT_EQ(w->log, (std::vector<std::string>{"frame@0"}));  // the first part runs at once
    Time::SetTimeScale(0.5f);
    Frames(60);
    // Real time reaches 0.5 s at frame 30; game time at half speed reaches 0.5 s at frame 60.
    EXPECT_EQ(w->log, (std::vector<std::string>{"frame@0", "frame@1", "frame@2", "real@30", "game@60"}));
    Time::SetTimeScale(1);
    Frames(30);
    // The second wait began at frame 60 with half speed just ended, so 0.5 s now takes 30 frames.
    EXPECT_EQ(w->log.back(), "game@90");
    EXPECT_EQ(engine_->RoutineCount(), 0u);
}

TEST_F(SchedulingTest, ZeroWaitSpreadsOverFrames) {
    auto* w = Make("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Wait(0.0f, 3));
    Frames(3);
    // A wait of zero still gives up the frame; otherwise all three entries would carry frame 0.
    EXPECT_EQ(w->log, (std::vector<std::string>{"game@1", "game@2", "game@3"}));
}

TEST_F(SchedulingTest, RoutineNeverResumesAfterOwnerIsDeactivatedOrDestroyed) {
    auto* a = Make("A")->AddComponent<Waiter>();
    auto* b = Make("B")->AddComponent<Waiter>();
    a->StartCoroutine(a->Frames(100));
    b->StartCoroutine(b->Frames(100));
    Frames(2);
    a->gameObject().SetActive(false);
    GameObject::Destroy(&b->gameObject());
    const auto before = a->log.size();
    Frames(5);
    EXPECT_EQ(a->log.size(), before);
    a->gameObject().SetActive(true);
    Frames(5);
    EXPECT_EQ(a->log.size(), before);  // reactivation does not revive a stopped routine
    EXPECT_EQ(engine_->RoutineCount(), 0u);
    // Disabling the behaviour alone does not stop its routines.
    a->StartCoroutine(a->Frames(3));
    a->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(a->log.back(), "frame@" + std::to_string(Time::FrameCount() - 1));
}

TEST_F(SchedulingTest, RoutineErrorIsReportedNotSwallowed) {
    auto* w = Make("Thrower")->AddComponent<Waiter>();
    w->StartCoroutine(w->Throws());
    Frames(2);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, "Waiter.routine on 'Thrower': boom"));
    // A routine that threw is removed and not resumed again.
    EXPECT_EQ(engine_->RoutineCount(), 0u);
}

TEST_F(SchedulingTest, RoutineOnInactiveObjectDoesNotStart) {
    GameObject* o = Make("Off");
    auto* w = o->AddComponent<Waiter>();
    o->SetActive(false);
    w->StartCoroutine(w->Frames(2));
    EXPECT_TRUE(w->log.empty());
    EXPECT_TRUE(log_->Contains(LogLevel::Warning, "'Off' is inactive"));
}

TEST_F(SchedulingTest, TimeScaleStopsFixedStepsAndGameTime) {
    Frames(60);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-6);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-6);
    EXPECT_NEAR(Time::RealTime(), 2.0, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 120u);
    // A negative scale is clamped to zero, so time cannot run backwards.
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(3, 9);
        // Both generators must be drawn in step, one call each per round, or their sequences would
        // drift apart. The upper bound of the int range is exclusive, giving 3 to 8.
        EXPECT_EQ(x, b.Range(3, 9));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 9);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    const float f = a.Range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
}

// What an idle frame loop may sleep: until the earliest delayed call or timed wait, in real
// seconds at the time scale; a wait for frames, a frozen clock or nothing pending sets no bound.
TEST_F(SchedulingTest, SecondsToNextTimerIsTheEarliestWaitInRealSeconds) {
    const double none = std::numeric_limits<double>::infinity();
    EXPECT_EQ(engine_->SecondsToNextTimer(), none);
    auto* w = Make("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Frames(1000));
    EXPECT_EQ(engine_->SecondsToNextTimer(), none);

    Probe* p = NewProbe();
    p->Invoke("Ping", 2.0f);
    EXPECT_NEAR(engine_->SecondsToNextTimer(), 2.0, 1e-6);
    Frames(30);
    EXPECT_NEAR(engine_->SecondsToNextTimer(), 1.5, 1e-6);
    Time::SetTimeScale(0.5f);
    // The call has 1.5 s of game time left, which at half speed takes 3 s of real time.
    EXPECT_NEAR(engine_->SecondsToNextTimer(), 3.0, 1e-6);
    Time::SetTimeScale(0);
    EXPECT_EQ(engine_->SecondsToNextTimer(), none);
    w->StartCoroutine(w->WaitReal(0.25f));
    EXPECT_NEAR(engine_->SecondsToNextTimer(), 0.25, 1e-6);  // real time runs on
    Time::SetTimeScale(1);
    // Three timers are now pending, with 1.5 s, 0.25 s and 0.1 s to go, and the shortest one
    // decides.
    w->StartCoroutine(w->Wait(0.1f, 1));
    EXPECT_NEAR(engine_->SecondsToNextTimer(), 0.1, 1e-6);
    Frames(60);
    // One second has passed, so both waits are over and the call has 1.5 - 1 = 0.5 s left.
    EXPECT_NEAR(engine_->SecondsToNextTimer(), 0.5, 1e-6);  // the call, 0.5 s on
    // The call needs 30 more frames, so after 31 it has gone. The frame-counting routine is still
    // running but sets no bound.
    Frames(31);
    EXPECT_EQ(engine_->SecondsToNextTimer(), none);
}
