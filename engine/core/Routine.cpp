#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    frame = Time::FrameCount();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::GameSeconds;
    until = Time::GameTime() + static_cast<double>(w.seconds);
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
