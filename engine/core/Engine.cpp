/*
 * Runs the frame and owns the scenes, pass lists, timers, routines and destroy queues it works on.
 * Step moves the clock and then goes through the phases in a set order: loads, input, starts,
 * fixed steps, updates, timers, animation, late updates, rendering and freeing. Changes that would
 * upset a list being walked are put off: components leave the pass lists as null slots, and queued
 * objects are freed at the end of the frame. Components reach the engine through Get, which throws
 * when there is none, or Instance, which gives null.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>

#include "engine/core/FrameEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {
constexpr double kTimeEpsilon = 1e-6;  // float frame times never sum to a wait exactly
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : options_(options) {
    if (current_) throw EngineError("an engine already exists");
    current_ = this;
    Time::Reset();
    Random::Global().Seed(options_.seed);
    active_ = std::make_unique<Scene>("Untitled", -1);
    // Both scenes are live from the start, because components in a scene that is not live get no
    // enable step and cannot start routines.
    active_->live_ = true;
    kept_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    kept_->live_ = true;
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Everything in both scenes is marked before the first object goes down, so steps run during
    // the teardown see the rest as going away too.
    for (Scene* s : {active_.get(), kept_.get()})
        for (const auto& o : s->Objects()) o->destroyed_ = true;
    for (Scene* s : {active_.get(), kept_.get()})
        for (GameObject* root : s->RootObjects()) DestroyNow(root);
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    active_.reset();
    kept_.reset();
    // Subsystems go in reverse of their phase order. Each is off the list and has its engine_
    // cleared before Detached runs, so its destructor will not touch the list again.
    while (!subsystems_.empty()) {
        Subsystem* last = subsystems_.back();
        subsystems_.pop_back();
        last->engine_ = nullptr;
        last->Detached(*this);
    }
    // Cleared last: component destructors find the engine through Instance and call Forget while
    // the scenes are being freed above.
    current_ = nullptr;
}

Engine& Engine::Get() {
    if (!current_) throw EngineError("no engine is running");
    return *current_;
}
Engine* Engine::Instance() { return current_; }

// Copes with a null or unattached component by writing "?" for what it cannot name.
void Engine::ReportFault(const Component* c, const char* step, const char* what) {
    std::string where = c && c->owner_ ? c->owner_->Path() : std::string("?");
    Log::Error(std::string(c ? c->ClassName() : "?") + "." + step + " on '" + where + "': " + what);
}

void Engine::AddSubsystem(Subsystem* s) {
    if (std::find(subsystems_.begin(), subsystems_.end(), s) != subsystems_.end()) return;
    const FramePhase phase = s->Phase();
    // upper_bound places the newcomer behind those of the same phase, so subsystems run by phase
    // and, within one, in the order they were added.
    auto at = std::upper_bound(subsystems_.begin(), subsystems_.end(), phase,
                               [](FramePhase p, const Subsystem* other) { return p < other->Phase(); });
    subsystems_.insert(at, s);
    s->engine_ = this;
    s->Attached(*this);
}
void Engine::RemoveSubsystem(Subsystem* s) {
    auto it = std::find(subsystems_.begin(), subsystems_.end(), s);
    if (it == subsystems_.end()) return;
    subsystems_.erase(it);
    s->engine_ = nullptr;
    s->Detached(*this);
}

// A subsystem destroyed while attached takes itself off the list, so the engine is not left with a
// dangling pointer. Detached is not called on this path.
Subsystem::~Subsystem() {
    if (!engine_) return;
    auto& list = engine_->subsystems_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
bool Engine::HasSubsystem(const Subsystem* s) const {
    return std::find(subsystems_.begin(), subsystems_.end(), s) != subsystems_.end();
}

size_t Engine::RoutineCount() const {
    size_t n = 0;
    // Stopped routines stay in the list until RunRoutines sweeps them, so they are left out of the
    // count.
    for (const auto& r : routines_) n += !r->stopped;
    return n;
}

// ---- lifecycle lists ----

void Engine::AddToUpdates(Component* c) {
    const unsigned passes = c->UpdatePasses();
    for (int p = 0; p < kUpdatePassCount; ++p) {
        // Bit p of the mask belongs to list p. A component already in a list is not added twice,
        // as could happen when Start turns its component off and on again: Enabled adds it, and
        // then RunStarts tries to.
        if (!(passes & (1u << p)) || c->updateSlots_[p] != static_cast<size_t>(-1)) continue;
        c->updateSlots_[p] = passes_[p].size();
        passes_[p].push_back(c);
    }
}

void Engine::RemoveFromUpdates(Component* c) {
    for (int p = 0; p < kUpdatePassCount; ++p) {
        if (c->updateSlots_[p] == static_cast<size_t>(-1)) continue;
        // The slot is emptied, not erased, because RunPass may be walking this list and the other
        // components' stored indices must stay right. Compact closes the gap later.
        passes_[p][c->updateSlots_[p]] = nullptr;
        c->updateSlots_[p] = static_cast<size_t>(-1);
        needsCompact_ = true;
    }
}

void Engine::Enabled(Component* c) {
    // Set before OnEnable so that a component turning itself off in that step gets through
    // Disabled, which ignores components without this flag.
    c->enabledCalled_ = true;
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
    if (!c->enabledCalled_) return;  // it disabled itself
    if (c->started_)
        AddToUpdates(c);
    else if (!c->startQueued_) {
        c->startQueued_ = true;
        starts_.push_back(c);
    }
}

void Engine::Disabled(Component* c) {
    // Pairs the steps: OnDisable runs only after an enable step that has not been answered yet, so
    // a second call does nothing.
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    RemoveFromUpdates(c);
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

// Called from the component's destructor to clear the raw pointers held in the pass and start
// lists. The start entry becomes null, which RunStarts skips.
void Engine::Forget(Component* c) {
    RemoveFromUpdates(c);
    if (c->startQueued_) std::replace(starts_.begin(), starts_.end(), c, static_cast<Component*>(nullptr));
    for (auto& r : routines_)
        if (r->owner.Get() == c) r->stopped = true;
}

void Engine::RunStarts() {
    std::vector<Component*> batch;
    batch.swap(starts_);  // components enabled during this phase start next frame
    for (Component* c : batch) {
        if (!c) continue;
        // Cleared even when the start is skipped below, so a component disabled before its turn is
        // queued again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled() || c->owner_->destroyed_) continue;
        // Set before the call, so Start is not run a second time if it turns its component off and
        // on.
        c->started_ = true;
        Guard(c, "Start", [c] { c->Start(); });
        // Start may have disabled or destroyed its own component, which then must not enter the
        // pass lists.
        if (c->enabledCalled_ && !c->destroyed_) AddToUpdates(c);
    }
}

void Engine::RunPass(const UpdatePass pass, void (Component::*step)(), const char* stepName) {
    std::vector<Component*>& list = passes_[PassIndex(pass)];
    const size_t n = list.size();  // snapshot: later additions join the next pass
    for (size_t i = 0; i < n; ++i) {
        // Read by index on each turn, since a step that enables a component can make the vector
        // grow and move its storage.
        Component* c = list[i];
        if (!c || c->destroyed_ || c->owner_->destroyed_) continue;
        Guard(c, stepName, [c, step] { (c->*step)(); });
    }
}

// Closes the gaps while keeping the order, and renumbers the stored slots: A, null, B becomes A at
// 0 and B at 1. It must not run during a pass, whose index would then point at the wrong
// component; Step calls it after the passes.
void Engine::Compact() {
    if (!needsCompact_) return;
    for (int p = 0; p < kUpdatePassCount; ++p) {
        std::vector<Component*>& list = passes_[p];
        size_t out = 0;
        for (Component* c : list)
            if (c) {
                c->updateSlots_[p] = out;
                list[out++] = c;
            }
        list.resize(out);
    }
    starts_.erase(std::remove(starts_.begin(), starts_.end(), nullptr), starts_.end());
    needsCompact_ = false;
}

// ---- delayed calls ----

void Engine::AddInvoke(Component* c, std::string_view method, double delay, float repeat) {
    // An unknown name is logged here, when the call is asked for. RunInvokes relies on this check
    // and uses the entry it finds without testing it.
    if (!c->Methods()->Find(method)) {
        Log::Error(std::string(c->ClassName()) + " has no operation '" + std::string(method) + "' to call later");
        return;
    }
    invokes_.insert(
        {Time::GameTime() + std::max(0.0, delay), invokeSeq_++, Ref<Component>(c), std::string(method), repeat});
}

void Engine::CancelInvokes(const Component* c, std::string_view method, bool all) {
    for (auto it = invokes_.begin(); it != invokes_.end();)
        if (it->target.Get() == c && (all || it->method == method))
            it = invokes_.erase(it);
        else
            ++it;
}

bool Engine::HasInvoke(const Component* c, std::string_view method, bool any) const {
    for (const auto& e : invokes_)
        if (e.target.Get() == c && (any || e.method == method)) return true;
    return false;
}

void Engine::RunInvokes() {
    const double now = Time::GameTime() + kTimeEpsilon;
    std::vector<InvokeEntry> due;
    // Due entries are taken out before any of them is called, so a method that schedules itself
    // again with no delay runs next frame instead of looping here.
    while (!invokes_.empty() && invokes_.begin()->due <= now) {
        due.push_back(*invokes_.begin());
        invokes_.erase(invokes_.begin());
    }
    for (auto& e : due) {
        Component* c = e.target.Get();
        if (!c || c->destroyed_) continue;
        const MethodEntry* m = c->Methods()->Find(e.method);
        Guard(c, e.method.c_str(), [c, m] { m->call(*c, 0); });
        // The next time counts from when the call was due, not from now, so lateness does not add
        // up: due at 2.0 with a repeat of 0.5 but run at 2.01, it comes next at 2.5. The target is
        // tested again because the call may have ended it.
        if (e.repeat > 0 && e.target) invokes_.insert({e.due + e.repeat, invokeSeq_++, e.target, e.method, e.repeat});
    }
}

// Real seconds until the earliest timer, infinity when none can come due, and 0 when one is
// overdue. Game timers are divided by the time scale: 3 game seconds ahead at scale 0.5 is 6 real
// seconds. While time is held or the scale is 0 they do not count. Routines waiting for a frame
// are not considered.
double Engine::SecondsToNextTimer() const {
    const double scale = Time::Held() ? 0.0 : Time::TimeScale();
    double next = std::numeric_limits<double>::infinity();
    auto inGameTime = [&](double due) {
        if (scale > 0) next = std::min(next, (due - Time::GameTime()) / scale);
    };
    if (!invokes_.empty()) inGameTime(invokes_.begin()->due);
    for (const DelayedDestroy& d : delayedDestroys_) inGameTime(d.due);
    for (const auto& r : routines_) {
        if (r->stopped) continue;
        const auto& p = r->handle.promise();
        if (p.wait == Routine::Wait::GameSeconds)
            inGameTime(p.until);
        else if (p.wait == Routine::Wait::RealSeconds)
            next = std::min(next, p.until - Time::RealTime());
    }
    return std::max(next, 0.0);
}

// ---- routines ----

void Engine::StartRoutine(Component* owner, Routine&& r) {
    if (!r.Valid()) return;
    // Refused for an owner that is not active in a live scene. The handle has not been released
    // from r yet at this point.
    if (!owner->owner_ || !owner->owner_->activeInHierarchy() || !owner->owner_->scene().IsLive()) {
        Log::Warning(std::string("routine of ") + owner->ClassName() + " not started: '" +
                     (owner->owner_ ? owner->owner_->Path() : std::string("?")) + "' is inactive");
        return;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->handle = r.Release();
    entry->owner = Ref<Component>(owner);
    // The entry has its own heap block, so this pointer stays good when the routine's first part
    // starts others and routines_ grows.
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    // The first part runs at once, up to its first wait.
    Resume(*e, owner);
}

// Runs the routine up to its next wait or its end. An exception kept in the promise is reported
// and stops this routine alone. The coroutine is not freed here but in the sweep at the end of
// RunRoutines.
void Engine::Resume(RoutineEntry& e, const Component* owner) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (auto error = e.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            ReportFault(owner, "routine", ex.what());
        } catch (...) {
            ReportFault(owner, "routine", "unknown error");
        }
        e.stopped = true;
    }
    if (e.handle.done()) e.stopped = true;
}

// Only marks them, because a routine may stop its own component's routines while it runs, and a
// coroutine may be destroyed only while suspended.
void Engine::StopRoutines(const Component* owner) {
    for (auto& r : routines_)
        if (!r->stopped && r->owner.Get() == owner) r->stopped = true;
}

void Engine::RunRoutines() {
    // Routines started during this loop have already run their first part in StartRoutine, so they
    // are left for a later frame.
    const size_t n = routines_.size();
    const uint64_t frame = Time::FrameCount();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped) continue;
        Component* owner = e->owner.Get();
        // An inactive owner ends its routine for good; it is not paused until the object is active
        // again.
        if (!owner || owner->destroyed_ || !owner->owner_->activeInHierarchy()) {
            e->stopped = true;
            continue;
        }
        auto& p = e->handle.promise();
        bool due = false;
        switch (p.wait) {
            case Routine::Wait::None:
            case Routine::Wait::Frame: due = frame > p.frame; break;
            // The frame count must also have passed the number in the promise, so a wait whose
            // time is already up does not end within that same frame.
            case Routine::Wait::GameSeconds: due = frame > p.frame && Time::GameTime() + kTimeEpsilon >= p.until; break;
            case Routine::Wait::RealSeconds: due = frame > p.frame && Time::RealTime() + kTimeEpsilon >= p.until; break;
        }
        if (due) Resume(*e, owner);
    }
    // Free finished and stopped routines; none of them is running now.
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](const std::unique_ptr<RoutineEntry>& r) {
        if (!r->stopped || r->running) return false;
        r->handle.destroy();
        return true;
    });
    routines_.erase(it, routines_.end());
}

// ---- destruction ----

void Engine::QueueDestroy(GameObject* o) {
    std::vector<GameObject*> stack{o};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        at->destroyed_ = true;
        for (auto* c : at->transform_.Children()) stack.push_back(c);
    }
    destroyQueue_.push_back(Ref<GameObject>(o));
}

void Engine::QueueDestroy(Component* c) {
    c->destroyed_ = true;
    componentDestroyQueue_.push_back(Ref<Component>(c));
}

void Engine::ScheduleDestroy(GameObject* o, double delay) {
    delayedDestroys_.push_back({Time::GameTime() + delay, Ref<GameObject>(o)});
}

void Engine::DestroyNow(GameObject* o) {
    Scene* scene = o->scene_;
    // Read before anything is marked or unlinked; only a subtree that was running is owed its
    // deactivation.
    const bool wasActive = scene->IsLive() && o->activeInHierarchy();
    // Mark first so the disable steps see the whole subtree as going away.
    std::vector<GameObject*> subtree{o};
    // Walks by index because the vector grows during the loop, which puts each parent ahead of its
    // children.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* c : subtree[i]->transform_.Children()) subtree.push_back(c);
    for (auto* at : subtree) at->destroyed_ = true;
    if (wasActive) o->RunDeactivation();
    for (auto* at : subtree)
        for (auto& c : at->components_) {
            // OnDestroy answers Awake, so a component that never awoke does not get it.
            if (c->awoken_) {
                Component* raw = c.get();
                Guard(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
            }
            CancelInvokes(c.get(), {}, true);
            StopRoutines(c.get());
        }
    if (GameObject* parent = o->transform_.parent_) {
        auto& siblings = parent->transform_.children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        o->transform_.parent_ = nullptr;
    } else {
        scene->RemoveRoot(o);
    }
    std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    // Objects are moved out of the scene's list before any is freed, so the list is already in
    // order when their destructors run.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    auto& objects = scene->objects_;
    for (auto& owned : objects)
        if (doomed.count(owned.get())) graveyard.push_back(std::move(owned));
    objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
    // Children are freed before their parents.
    while (!graveyard.empty()) graveyard.pop_back();
}

void Engine::FreeDestroyed() {
    // The steps run here may queue further destruction, which the next round takes up. The limit
    // of 16 keeps objects that go on queueing others from holding the frame forever; what is left
    // waits for the next call.
    for (int round = 0; round < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        // Taken over into a local, so that steps adding to the queue do not disturb the loop.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            GameObject* o = c->owner_;
            if (c->enabledCalled_) Disabled(c);
            if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
            CancelInvokes(c, {}, true);
            StopRoutines(c);
            auto& list = o->components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    // Keeps the component alive until it is out of the list; it is freed on
                    // leaving this block.
                    auto owned = std::move(*it);
                    list.erase(it);
                    break;
                }
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyNow(o);
    }
}

// ---- scenes ----

void Engine::KeepAcrossLoads(GameObject* root) {
    if (&root->scene() == kept_.get()) return;
    // A scene owns each object separately, so the children have to be handed over one by one along
    // with the root.
    std::vector<GameObject*> subtree{root};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* c : subtree[i]->transform_.Children()) subtree.push_back(c);
    Scene* from = root->scene_;
    for (auto* o : subtree) kept_->Adopt(from->Release(o));
}

bool Engine::RequestLoad(int buildIndex) {
    // Only noted here, because the caller may be in the middle of a pass; AdvanceLoads acts on it
    // at the start of a Step. A later request replaces an earlier one.
    pendingPlainLoad_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> Engine::RequestLoadAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    op->sceneName_ = SceneManager::NameOf(buildIndex);
    loads_.push_back(op);
    return op;
}

// Builds one slice, or with toEnd the whole scene. False means the build threw; true says only
// that this slice went well, and built_ tells whether the scene is complete. building_ is set just
// while the builder runs and is cleared on both ways out.
bool Engine::BuildSlice(AsyncOperation& op, bool toEnd) {
    if (!op.scene_) {
        const SceneBuilder* builder = BuilderOf(op.buildIndex_);
        op.scene_ = std::make_unique<Scene>(op.sceneName_, op.buildIndex_);
        op.build_ = (*builder)(*op.scene_);
    }
    building_ = op.scene_.get();
    FrameEvents::Note(FrameEvent::SceneBuildSlices);
    bool more = false;
    try {
        do more = op.build_.Resume();
        while (more && toEnd);
    } catch (const std::exception& e) {
        building_ = nullptr;
        sceneBuildError_ = "scene '" + op.sceneName_ + "' could not be built: " + e.what();
        Log::Error(sceneBuildError_);
        op.failed_ = true;
        op.error_ = e.what();
        op.done_ = true;
        op.scene_.reset();
        // Last: a listener may start another load.
        SceneManager::sceneLoadFailed().Invoke(op.sceneName_, op.error_);
        return false;
    }
    building_ = nullptr;
    if (!more) {
        op.scene_->CheckConfiguration();
        op.built_ = true;
        op.progress_ = 0.9f;  // a held-back load stops here until its switch is allowed
    } else {
        // Building fills the first 0.9 of the progress: half built reads 0.45. The cap at 0.89
        // keeps 0.9 for a scene that is complete.
        op.progress_ = std::min(0.9f * op.build_.Progress(), 0.89f);
    }
    return true;
}

void Engine::AdvanceLoads() {
    if (pendingPlainLoad_ >= 0) {
        AsyncOperation op;
        op.buildIndex_ = pendingPlainLoad_;
        op.sceneName_ = SceneManager::NameOf(pendingPlainLoad_);
        // Cleared before building, so a load requested by a listener during the build or the
        // switch is kept for the next frame.
        pendingPlainLoad_ = -1;
        if (BuildSlice(op, true)) SwitchTo(std::move(op.scene_));
        return;
    }
    for (auto& op : loads_)
        if (op->built_ && op->allow_) {
            // A copy of the pointer, since op refers into the list that the next line empties.
            auto ready = op;
            loads_.clear();  // the first load allowed to switch wins; the others are dropped
            ready->done_ = true;
            ready->progress_ = 1.0f;
            SwitchTo(std::move(ready->scene_));
            return;
        }
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [](const auto& op) { return op->failed_; }),
                 loads_.end());
    for (auto& op : loads_)
        if (!op->built_) {
            BuildSlice(*op, false);
            // One slice of one load per frame; later loads wait for the earlier to be built.
            // Leaving at once also matters because a failure listener may have added to loads_,
            // which would break this loop.
            break;
        }
}

void Engine::SwitchTo(std::unique_ptr<Scene> next) {
    // The old scene goes with every step it is owed; kept objects stay. Every object is marked
    // first, so that notifications sent while one part goes down (physics exits) never reach
    // another part that is going too and may already be freed.
    FrameEvents::Note(FrameEvent::SceneSwitches);
    for (const auto& o : active_->Objects()) o->destroyed_ = true;
    for (GameObject* root : active_->RootObjects()) DestroyNow(root);
    destroyQueue_.clear();
    active_ = std::move(next);
    // Set before activation, because enabling components and starting routines require a live
    // scene.
    active_->live_ = true;
    for (GameObject* root : active_->RootObjects())
        if (root->activeSelf_ && !root->destroyed_) root->RunActivation();
    // Subsystems learn of the new scene before the sceneLoaded listeners, and both after its
    // objects have been activated.
    for (Subsystem* s : subsystems_) s->SceneSwitched(*active_);
    SceneManager::sceneLoaded().Invoke(*active_);
}

// ---- the frame ----

void Engine::Step(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    auto& t = Time::Mutable();
    t.frameCount++;
    t.unscaledDeltaTime = static_cast<float>(realSeconds);
    t.realTime += realSeconds;
    // Game time takes at most kMaxDeltaTime from one frame, while real time takes it in full.
    // Below that cap, 0.02 s at a scale of 0.5 adds 0.01; held time adds nothing.
    const double scaled = std::min(realSeconds, static_cast<double>(Time::kMaxDeltaTime)) *
                          (t.held ? 0.0f : t.timeScale);
    t.deltaTime = static_cast<float>(scaled);
    t.gameTime += scaled;

    {
        PhaseTimer timer(FrameSpan::Loads);
        AdvanceLoads();  // 1
    }
    for (Subsystem* s : subsystems_) s->PollInput();  // 2
    // Starts come before the update passes, so a component has had Start before its first update
    // of any kind.
    RunStarts();                                      // 4

    fixedAccumulator_ += scaled;  // 5
    int steps = 0;
    std::optional<PhaseTimer> fixedTimer(std::in_place, FrameSpan::FixedSteps);
    // Runs as many whole steps as the time saved up allows and carries the rest over: with a step
    // of 0.02, 0.05 gives two steps and leaves 0.01. The epsilon may leave the remainder slightly
    // below zero.
    while (fixedAccumulator_ + kTimeEpsilon >= Time::kFixedDeltaTime) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        // Eight steps may run; a ninth that is due clears the accumulator instead.
        if (++steps > kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;  // too slow to catch up: drop the backlog rather than spiral
            break;
        }
        t.inFixedStep = true;
        t.fixedTime += Time::kFixedDeltaTime;
        RunPass(kFixedUpdatePass, &Component::FixedUpdate, "FixedUpdate");
        // Subsystems step after the components, so velocities set in FixedUpdate are in place for
        // them.
        for (Subsystem* s : subsystems_) s->FixedStep();
        t.inFixedStep = false;
        FrameEvents::Note(FrameEvent::FixedSteps);
    }
    fixedTimer.reset();

    std::optional<PhaseTimer> updateTimer(std::in_place, FrameSpan::Update);
    for (Subsystem* s : subsystems_) s->UIEvents();  // 6
    RunPass(kUpdatePass, &Component::Update, "Update");

    RunInvokes();  // 7
    RunRoutines();
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();)
        if (Time::GameTime() + kTimeEpsilon >= it->due) {
            if (GameObject* o = it->object.Get()) GameObject::Destroy(o);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }

    for (Subsystem* s : subsystems_) s->Animate();  // 8
    // After Update and animation, so a follower such as ThirdPersonCamera sees where its target
    // ended up in them.
    RunPass(kLateUpdatePass, &Component::LateUpdate, "LateUpdate");

    updateTimer.reset();
    {
        PhaseTimer timer(FrameSpan::Render);
        for (Subsystem* s : subsystems_) s->Render();  // 9
    }

    // Freed once the passes and rendering are over, when no pass list is being walked; Compact
    // then removes the null slots this leaves.
    FreeDestroyed();  // 10
    Compact();
    for (Subsystem* s : subsystems_) s->EndOfFrame();
}

}  // namespace engine
