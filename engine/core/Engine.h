#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subsystem.h"

namespace engine {

// The frame loop and the owner of scenes, lifecycle lists, delayed calls and routines.
// One engine exists at a time; tests make their own.
class Engine {
public:
    struct Options {
        bool headless = true;
        uint64_t seed = 1;
    };
    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* Instance();

    // Runs one frame of that many real seconds.
    void Step(double realSeconds);
    bool Headless() const { return options_.headless; }
    // Why the last scene that failed to build failed (bad content, named by the builder), or empty.
    const std::string& SceneBuildError() const { return sceneBuildError_; }

    Scene& ActiveScene() { return *active_; }
    Scene& KeptScene() { return *kept_; }
    // The scene objects are created in: the one being built, else the active one.
    Scene& CreationScene() { return building_ ? *building_ : *active_; }

    // The one way a subsystem joins the frame: kept in phase order (in the order added within
    // a phase), told it is attached; adding one already added does nothing. Removing tells it
    // it is detached; the engine detaches those left, in reverse frame order, once its scenes
    // are gone.
    void AddSubsystem(Subsystem* s);
    void RemoveSubsystem(Subsystem* s);
    bool HasSubsystem(const Subsystem* s) const;

    // Runs a behaviour step, logging a fault with the object's path instead of stopping the frame.
    template <class F>
    static void Guard(Component* c, const char* step, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportFault(c, step, e.what());
        }
    }
    static void ReportFault(const Component* c, const char* step, const char* what);

    // Real seconds until the earliest delayed call, delayed destroy or routine waiting for
    // seconds is due (0 when one is late, infinity when none waits or game time stands still
    // for those in game time), so a frame loop that idles can wake in time for it.
    double SecondsToNextTimer() const;

    // Counts for tests and diagnostics.
    size_t PendingInvokeCount() const { return invokes_.size(); }
    size_t RoutineCount() const;
    // Components visited in the update pass (those in the other passes are listed apart).
    size_t UpdateListSize() const { return passes_[PassIndex(kUpdatePass)].size(); }

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    friend class Subsystem;
    struct InvokeEntry {
        double due;
        uint64_t seq;
        Ref<Component> target;
        std::string method;
        float repeat;
        bool operator<(const InvokeEntry& o) const { return due != o.due ? due < o.due : seq < o.seq; }
    };
    struct RoutineEntry {
        Routine::Handle handle;
        Ref<Component> owner;
        bool running = false;
        bool stopped = false;
    };
    struct DelayedDestroy {
        double due;
        Ref<GameObject> object;
    };

    // Lifecycle plumbing, called by components and objects.
    void Enabled(Component* c);
    void Disabled(Component* c);
    void QueueDestroy(GameObject* o);
    void QueueDestroy(Component* c);
    void ScheduleDestroy(GameObject* o, double delay);
    void AddInvoke(Component* c, std::string_view method, double delay, float repeat);
    void CancelInvokes(const Component* c, std::string_view method, bool all);
    bool HasInvoke(const Component* c, std::string_view method, bool any) const;
    void StartRoutine(Component* owner, Routine&& r);
    void StopRoutines(const Component* owner);
    // Runs a routine up to its next wait, reporting an error it throws.
    void Resume(RoutineEntry& e, const Component* owner);
    void KeepAcrossLoads(GameObject* o);

    // Scene loading.
    bool RequestLoad(int buildIndex);
    std::shared_ptr<AsyncOperation> RequestLoadAsync(int buildIndex);
    void AdvanceLoads();
    void SwitchTo(std::unique_ptr<Scene> scene);
    bool BuildSlice(AsyncOperation& op, bool toEnd);

    // Frame phases.
    void RunStarts();
    void RunPass(UpdatePass pass, void (Component::*step)(), const char* stepName);
    void RunInvokes();
    void RunRoutines();
    void FreeDestroyed();
    void DestroyNow(GameObject* o);
    void Compact();
    void Forget(Component* c);
    void AddToUpdates(Component* c);
    void RemoveFromUpdates(Component* c);

    Options options_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    Scene* building_ = nullptr;
    std::vector<Subsystem*> subsystems_;

    // Started, enabled components by update pass (fixed, update, late), each holding only the
    // classes that override that step; null marks removed ones.
    std::vector<Component*> passes_[kUpdatePassCount];
    std::vector<Component*> starts_;  // enabled components waiting for their start step
    bool needsCompact_ = false;

    std::set<InvokeEntry> invokes_;
    uint64_t invokeSeq_ = 0;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    int pendingPlainLoad_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> loads_;
    double fixedAccumulator_ = 0;
    bool shuttingDown_ = false;

    static Engine* current_;
    std::string sceneBuildError_;
};

}  // namespace engine
