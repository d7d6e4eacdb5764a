/*
 * Implements the side of a component that leans on its owner and the engine. Access to the object
 * goes through gameObject(), which throws when there is none; delayed calls, routines and enable
 * steps are passed to the running Engine, which keeps their lists. The enabled flag and the lookup
 * of operations by name are handled here.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Only the base and the enabled flag are copied; owner, id, lifecycle flags and update slots keep
// their defaults, so a clone starts unattached and unstarted.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    // Instance gives null where Get would throw, so a component can be destroyed with no engine
    // running.
    if (auto* e = Engine::Instance()) e->Forget(this);
}

GameObject& Component::gameObject() const {
    if (!owner_) throw EngineError(std::string(ClassName()) + " is not attached to an object");
    return *owner_;
}
Transform& Component::transform() const { return gameObject().transform(); }
const std::string& Component::name() const { return gameObject().name; }
bool Component::CompareTag(std::string_view tag) const { return gameObject().tag == tag; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->scene().IsLive() && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    // A misconfigured component cannot be turned on, but turning it off still passes.
    if (enabled_ == enabled || (enabled && misconfigured_)) return;
    enabled_ = enabled;
    // In these cases only the flag changes; no enable or disable step runs.
    if (!owner_ || destroyed_ || !owner_->scene().IsLive() || !owner_->activeInHierarchy()) return;
    if (enabled)
        Engine::Get().Enabled(this);
    else
        Engine::Get().Disabled(this);
}

const MethodTable* Component::Methods() const {
    static const MethodTable empty;
    return &empty;
}

void Component::Invoke(std::string_view method, float delaySeconds) {
    Engine::Get().AddInvoke(this, method, delaySeconds, 0);
}
void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    Engine::Get().AddInvoke(this, method, delaySeconds, repeatSeconds);
}
void Component::CancelInvoke() { Engine::Get().CancelInvokes(this, {}, true); }
void Component::CancelInvoke(std::string_view method) { Engine::Get().CancelInvokes(this, method, false); }
bool Component::IsInvoking(std::string_view method) const { return Engine::Get().HasInvoke(this, method, false); }
bool Component::IsInvoking() const { return Engine::Get().HasInvoke(this, {}, true); }

bool Component::CallMethod(std::string_view method, int argument) {
    const MethodEntry* entry = Methods()->Find(method);
    if (!entry) {
        Log::Error(std::string(ClassName()) + " has no operation '" + std::string(method) + "'");
        return false;
    }
    entry->call(*this, argument);
    return true;
}

void Component::StartCoroutine(Routine&& routine) { Engine::Get().StartRoutine(this, std::move(routine)); }
void Component::StopAllCoroutines() { Engine::Get().StopRoutines(this); }

}  // namespace engine
