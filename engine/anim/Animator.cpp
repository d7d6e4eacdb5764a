/*
 * Carries an object through the states of a shared controller. A tick takes at most one
 * transition, advances the state's time, calls the events passed on the way and last poses the
 * parts. Transitions, Play and SetController restart a state through Enter, whose serial number
 * lets a tick notice that an event call moved the animator on. Unknown parameters and untaken
 * events are remembered, so each is logged once per controller.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMaxEventCallsPerTick = 256;  // a tiny looping clip and a huge frame must not stall the frame

// Holds plain pointers that own nothing, so an animator must be off the list before it is gone;
// unlisting one that isn't there does nothing.
std::vector<Animator*>& Registry() {
    static std::vector<Animator*> playing;
    return playing;
}
void Unlist(Animator* a) {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), a), all.end());
}

}  // namespace

const std::vector<Animator*>& Animator::Playing() { return Registry(); }

// A copy starts its controller afresh; its parts are found again under the copy.
Animator::Animator(const Animator& other)
    : Component(other), speed(other.speed), controller_(other.controller_), params_(other.params_) {
    // The event check waits for Awake, where the copy's own object is examined.
    if (controller_) {
        state_ = controller_->DefaultStateIndex();
        entered_ = true;
        checkPending_ = true;
    }
}

Animator::~Animator() { Unlist(this); }

// SetController can log before the animator has an object, so the error is turned into wording
// here.
std::string Animator::Where() const {
    try {
        std::string quoted(1, '\'');
        quoted += gameObject().Path();
        quoted += '\'';
        return quoted;
    } catch (const EngineError&) {
        return "an unattached object";
    }
}

void Animator::Awake() {
    awake_ = true;
    if (checkPending_) CheckEvents();
}

void Animator::OnEnable() { Registry().push_back(this); }
void Animator::OnDisable() { Unlist(this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    std::vector<Param> params;
    if (controller_)
        for (const auto& p : controller_->Parameters()) {
            bool value = p.defaultValue;
            // A value already set wins over the new default: true stays true where the default is
            // false. Names the new controller lacks are dropped.
            for (const auto& old : params_)
                if (old.name == p.name) value = old.value;
            params.push_back({p.name, value});
        }
    params_ = std::move(params);
    reported_.clear();
    state_ = -1;
    if (!controller_) return;
    for (const auto& problem : controller_->Problems())
        Log::Error("animator controller '" + controller_->name() + "' (on " + Where() + "): " + problem);
    Enter(controller_->DefaultStateIndex());
    if (awake_)
        CheckEvents();
    else
        checkPending_ = true;
}

// Every event operation must be taken by some behaviour of the object.
void Animator::CheckEvents() {
    checkPending_ = false;
    if (!controller_) return;
    for (const auto& state : controller_->States()) {
        if (!state.clip) continue;
        for (const auto& e : state.clip->events) {
            bool taken = false;
            for (const auto& c : gameObject().Components())
                if (!c->IsDestroyed() && c->Methods()->Find(e.function)) taken = true;
            // CallEvent uses the same key, so an event reported here isn't logged again when the
            // clip reaches it.
            const std::string key = "event:" + e.function;
            if (taken || std::find(reported_.begin(), reported_.end(), key) != reported_.end()) continue;
            reported_.push_back(key);
            Log::Error("animator controller '" + controller_->name() + "' (on " + Where() + "): event '" + e.function +
                       "' of clip '" + state.clip->name + "' names an operation that no behaviour of " + Where() +
                       " has");
        }
    }
}

bool Animator::Known(std::string_view parameter) const { return controller_ && controller_->HasParameter(parameter); }

void Animator::WarnUnknown(std::string_view parameter) const {
    const std::string key = "param:" + std::string(parameter);
    if (std::find(reported_.begin(), reported_.end(), key) != reported_.end()) return;
    reported_.push_back(key);
    if (controller_)
        Log::Warning("Animator on " + Where() + ": controller '" + controller_->name() + "' has no parameter '" +
                     std::string(parameter) + "'");
    else
        Log::Warning("Animator on " + Where() + " has no controller: parameter '" + std::string(parameter) +
                     "' is unknown");
}

void Animator::SetBool(std::string_view parameter, bool value) {
    if (!Known(parameter)) WarnUnknown(parameter);
    for (auto& p : params_)
        if (p.name == parameter) {
            p.value = value;
            return;
        }
    params_.push_back({std::string(parameter), value});  // kept for a later controller that has it
}

bool Animator::GetBool(std::string_view parameter) const {
    // The warning doesn't end the lookup: a value stored by SetBool is still returned.
    if (!Known(parameter)) WarnUnknown(parameter);
    for (const auto& p : params_)
        if (p.name == parameter) return p.value;
    return false;
}

const AnimatorState* Animator::State() const {
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->States().size())) return nullptr;
    return &controller_->States()[state_];
}

std::string Animator::CurrentStateName() const {
    const AnimatorState* s = State();
    return s ? s->name : std::string();
}

double Animator::NormalizedTime() const {
    const AnimatorState* s = State();
    if (!s || !s->clip || s->clip->length <= 0) return 0;
    return time_ / s->clip->length;
}

// Entering the current state again counts as a change too: its events at 0 fire again.
void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    entered_ = true;
    ++stateSerial_;
}

bool Animator::Play(std::string_view state) {
    const int index = controller_ ? controller_->StateIndex(state) : -1;
    if (index < 0) {
        Log::Warning("Animator on " + Where() + ": no state '" + std::string(state) + "' to play");
        return false;
    }
    Enter(index);
    return true;
}

// Needs a current state, which Tick has checked. The first listed transition that fits wins; one
// without conditions needs only its exit time, if it has one.
void Animator::TakeTransition() {
    const AnimatorState* s = State();
    for (const auto& t : s->transitions) {
        // Time isn't wrapped on looping clips, so an exit time of 1.5 on a 2 second clip passes at
        // 3 seconds. The margin absorbs rounding.
        if (t.exitTime && NormalizedTime() + 1e-6 < *t.exitTime) continue;
        const bool holds = std::all_of(t.conditions.begin(), t.conditions.end(), [this](const AnimatorCondition& c) {
            for (const auto& p : params_)
                if (p.name == c.parameter) return p.value == c.value;
            return false;
        });
        const int to = controller_->StateIndex(t.to);
        if (holds && to >= 0) {
            Enter(to);
            return;
        }
    }
}

void Animator::Tick(float seconds) {
    if (!State()) return;
    if (!pose_) pose_ = std::make_unique<AnimatorPose>(gameObject());
    TakeTransition();
    const AnimatorState& s = *State();
    const AnimationClip* clip = s.clip.get();
    const double length = clip ? clip->length : 0;

    const bool first = entered_;
    entered_ = false;
    // Events must lie after this time, so minus infinity lets one at 0 fire on the first tick;
    // later the time already reached is excluded and doesn't fire twice.
    const double from = first ? -std::numeric_limits<double>::infinity() : time_;
    // A negative product holds time still instead of running it back.
    double to = time_ + std::max(0.0, static_cast<double>(seconds) * speed * s.speed);
    if (length <= 0)
        to = 0;
    else if (!clip->loop)
        to = std::min(to, length);
    time_ = to;

    if (clip && !clip->events.empty()) {
        const uint64_t serial = stateSerial_;
        FireEvents(from, to);
        // The next tick poses the new state; sampling now would pose the old clip at the new
        // state's time.
        if (serial != stateSerial_ || !isActiveAndEnabled()) return;  // an event moved it elsewhere
    }

    pose_->BeginSample();
    if (clip && clip->sample) {
        // Time 5 in a looping clip of 2 seconds gives 0.5. A clip without length is sampled at its
        // end, 1.
        const double t = length <= 0 ? 1.0 : clip->loop ? std::fmod(time_, length) / length : time_ / length;
        pose_->SetContext(clip->name);
        Engine::Guard(this, "animation", [&] { clip->sample(*pose_, static_cast<float>(t)); });
    }
    pose_->EndSample();
}

// Calls each event whose time lies in (from, to], once for every pass of a looping clip.
void Animator::FireEvents(double from, double to) {
    const AnimationClip& clip = *State()->clip;
    const double length = clip.length;
    struct Due {
        double at;
        size_t index;
    };
    std::vector<Due> due;
    bool capped = false;
    for (size_t i = 0; i < clip.events.size(); ++i) {
        // An event set at 1.2 in a 1 second clip fires at 1 instead of being missed.
        const double e = std::clamp(static_cast<double>(clip.events[i].time), 0.0, std::max(0.0, length));
        if (!clip.loop || length <= 0) {
            if (e > from && e <= to) due.push_back({e, i});
            continue;
        }
        // The first pass whose event lies after from. With length 2, an event at 0.5 and the range
        // 2.4 to 4.6, k starts at 1, giving calls at 2.5 and 4.5; 6.5 ends the loop.
        double k = std::isinf(from) ? 0.0 : std::max(0.0, std::floor((from - e) / length) + 1.0);
        for (; k * length + e <= to; k += 1.0) {
            // The limit counts the calls of all the clip's events together.
            if (due.size() >= kMaxEventCallsPerTick) {
                capped = true;
                break;
            }
            due.push_back({k * length + e, i});
        }
    }
    if (capped)
        Log::Warning("Animator on " + Where() + ": clip '" + clip.name + "' passed its events more than " +
                     std::to_string(kMaxEventCallsPerTick) + " times in one frame; the rest were dropped");
    // Calls were gathered event by event, so the passes must be merged by time; equal times keep
    // the clip's order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    const uint64_t serial = stateSerial_;
    for (const Due& d : due) {
        CallEvent(clip.events[d.index]);
        // The remaining calls belong to the state that was left, so they are dropped.
        if (serial != stateSerial_ || !isActiveAndEnabled() || gameObject().IsDestroyed()) return;
    }
}

void Animator::CallEvent(const AnimationEvent& event) {
    // Gathered before any call, because an operation may change the component list being walked.
    // Every behaviour that has the operation is called.
    std::vector<Component*> targets;
    for (const auto& c : gameObject().Components())
        if (!c->IsDestroyed() && c->Methods()->Find(event.function)) targets.push_back(c.get());
    for (Component* c : targets) {
        const MethodEntry* m = c->Methods()->Find(event.function);
        Engine::Guard(c, event.function.c_str(), [&] { m->call(*c, event.intParameter); });
    }
    const std::string key = "event:" + event.function;
    // Reached even after CheckEvents found a taker, if that component has since been destroyed.
    if (targets.empty() && std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
        reported_.push_back(key);
        Log::Error("Animator on " + Where() + ": no behaviour takes the event '" + event.function + "'");
    }
}

}  // namespace engine
