#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    frame = Time::FrameCount();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    // Straight after a game-time wait, the next one counts from when that one was due, not from
    // the frame that noticed it: a loop of waits keeps time at any frame rate instead of losing
    // up to a frame on each.
    const double now = Time::GameTime();
    const double from = wait == Wait::GameSeconds && until <= now ? until : now;
    wait = Wait::GameSeconds;
    until = from + static_cast<double>(w.seconds);
    frame = Time::FrameCount();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::RealSeconds;
    until = Time::RealTime() + static_cast<double>(w.seconds);
    frame = Time::FrameCount();
    return {};
}

}  // namespace engine
