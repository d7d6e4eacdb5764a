/*
 * Drives the life of scene objects: switching them on and off, attaching components, changing
 * parents and scenes, lookup, copying and destruction. Components get their create and enable
 * steps only while the scene is live and the object and its whole parent chain are active, so
 * SetActive, Attach and OnParentChanged test for that first. Those steps run at once and may
 * change the hierarchy, which is why the activation code tests its conditions again after them.
 * OnParentChanging stores the old active state that OnParentChanged compares, so the two belong on
 * either side of the parent change. Destruction is only handed on to the engine.
 */
#include "engine/core/GameObject.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/FrameEvents.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Ids count up from 1 across all scenes and, unlike handle slots, are not reused.
std::atomic<uint64_t> nextObjectId{1};
}

GameObject::GameObject(std::string n, Scene& scene)
    : name(std::move(n)), transform_(*this), scene_(&scene), id_(nextObjectId++) {}

GameObject::~GameObject() {
    // Components go first: their clean-up may still read this object.
    while (!components_.empty()) components_.pop_back();
}

std::string GameObject::Path() const { return transform_.Parent() ? transform_.Parent()->Path() + "/" + name : name; }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->transform_.Parent())
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const GameObject* parent = transform_.Parent();
    // Under an inactive parent the flag is stored but no step runs; the parent's own RunActivation
    // picks this object up later through activeSelf_.
    const bool parentActive = parent ? parent->activeInHierarchy() : true;
    // Must be set before the steps run: RunActivation stops at once when activeInHierarchy is
    // still false.
    activeSelf_ = active;
    if (!scene_->IsLive() || !parentActive || destroyed_) return;
    if (active)
        RunActivation();
    else
        RunDeactivation();
}

void GameObject::RunActivation() {
    FrameEvents::Note(FrameEvent::ObjectsActivated);
    auto& engine = Engine::Get();
    // Looping by index stays valid when a step attaches another component and the vector
    // reallocates.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy()) return;  // a create step may deactivate its own object
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_ && !c->misconfigured_) {  // a misconfigured component never runs
            // Set before the call, so an Awake that switches its object off and on again does not
            // run a second time.
            c->awoken_ = true;
            Engine::Guard(c, "Awake", [c] { c->Awake(); });
        }
        // Awake may have disabled or destroyed the component or deactivated the object, so
        // everything is read afresh here.
        if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy() && !c->destroyed_) engine.Enabled(c);
    }
    const auto children = transform_.Children();  // snapshot: steps may reparent
    // A child that an earlier step moved away or switched off is passed over; one that is off
    // itself keeps its whole subtree off.
    for (GameObject* child : children)
        if (child->transform_.Parent() == this && child->activeSelf_ && activeInHierarchy() && !child->destroyed_)
            child->RunActivation();
}

void GameObject::RunDeactivation() {
    auto& engine = Engine::Get();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Only a component whose enable step ran gets the disable step, but routines are stopped
        // for disabled components too.
        if (c->enabledCalled_) engine.Disabled(c);
        engine.StopRoutines(c);
    }
    const auto children = transform_.Children();
    for (GameObject* child : children)
        if (child->transform_.Parent() == this && child->activeSelf_) child->RunDeactivation();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Owner and list entry come before Awake, so that Awake can reach its object and GetComponent
    // already finds the new component.
    c->owner_ = this;
    components_.push_back(std::move(component));
    // When this fails, awoken_ stays false and a later RunActivation runs both steps.
    if (scene_->IsLive() && activeInHierarchy() && !destroyed_) {
        c->awoken_ = true;
        Engine::Guard(c, "Awake", [c] { c->Awake(); });
        if (c->enabled_ && !c->destroyed_ && activeInHierarchy()) Engine::Get().Enabled(c);
    }
    return c;
}

void GameObject::OnParentChanging(GameObject* newParent) {
    // Has to be read while the old parent is still linked.
    wasActiveBeforeReparent_ = activeInHierarchy();
    if (!transform_.Parent()) scene_->RemoveRoot(this);
    // An object moves into its new parent's scene (a kept parent keeps the child).
    if (newParent && &newParent->scene() != scene_) {
        // Gathers the subtree level by level while the list grows: A with children B and C, and D
        // under B, gives A, B, C, D. Each object has its own owner entry and scene pointer, so all
        // of them must move.
        std::vector<GameObject*> subtree{this};
        for (size_t i = 0; i < subtree.size(); ++i)
            for (auto* c : subtree[i]->transform_.Children()) subtree.push_back(c);
        Scene* from = scene_;
        for (auto* o : subtree) {
            newParent->scene().Adopt(from->Release(o));
            o->scene_ = &newParent->scene();
        }
    }
}

void GameObject::OnParentChanged() {
    if (!transform_.Parent()) scene_->AddRoot(this);
    if (!scene_->IsLive() || destroyed_) return;
    // An active child moved from an active parent to an inactive one goes from true to false and
    // is deactivated; between two active parents nothing runs.
    const bool now = activeInHierarchy();
    if (now && !wasActiveBeforeReparent_)
        RunActivation();
    else if (!now && wasActiveBeforeReparent_) {
        // Run the disable steps as if the old parent chain were still active.
        RunDeactivation();
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    auto& e = Engine::Get();
    if (auto* o = e.ActiveScene().Find(nameOrPath)) return o;
    return e.KeptScene().Find(nameOrPath);
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    auto& e = Engine::Get();
    // The active scene comes first, so its object wins when a kept one has the same tag.
    for (Scene* s : {&e.ActiveScene(), &e.KeptScene()})
        for (const auto& o : s->Objects())
            if (o->tag == t && !o->destroyed_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    auto& e = Engine::Get();
    for (Scene* s : {&e.ActiveScene(), &e.KeptScene()})
        for (const auto& o : s->Objects())
            if (o->tag == t && !o->destroyed_ && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

GameObject* GameObject::Create(std::string n, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : Engine::Get().CreationScene();
    return scene.CreateObject(std::move(n), parent);
}

// Fills an object that already exists, then recurses into the children. The name is left alone, so
// only the top copy carries the "(Clone)" suffix.
void GameObject::CopyInto(GameObject& copy) const {
    copy.tag = tag;
    copy.transform_.localPosition_ = transform_.localPosition_;
    copy.transform_.localRotation_ = transform_.localRotation_;
    copy.transform_.localScale_ = transform_.localScale_;
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        auto clone = c->Clone();
        if (!clone) {
            Log::Warning(std::string("cannot copy ") + c->ClassName() + " of '" + Path() + "'");
            continue;
        }
        clone->owner_ = &copy;
        // Added directly rather than through Attach, which could run Awake before the remaining
        // components and children are there.
        copy.components_.push_back(std::move(clone));
    }
    for (const GameObject* child : transform_.Children()) {
        GameObject* childCopy = copy.scene_->CreateObject(child->name, &copy);
        childCopy->activeSelf_ = child->activeSelf_;
        child->CopyInto(*childCopy);
    }
}

GameObject* GameObject::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                    GameObject* parent) {
    Scene& scene = parent ? parent->scene() : Engine::Get().CreationScene();
    GameObject* copy = scene.CreateObject(original.name + "(Clone)", parent);
    copy->activeSelf_ = false;  // no step runs until the copy is whole
    original.CopyInto(*copy);
    // The given pose replaces the position and rotation that CopyInto took over; the copied local
    // scale stays.
    copy->transform_.SetPosition(position);
    copy->transform_.SetRotation(rotation);
    // For an inactive original this changes nothing and the copy stays off; otherwise the flag
    // flips and the whole copy is activated together.
    copy->SetActive(original.activeSelf_);
    return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    return Instantiate(original, original.transform_.Position(), original.transform_.Rotation(), parent);
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyed_) return;
    // A zero or negative delay goes straight to the queue.
    if (delaySeconds > 0)
        Engine::Get().ScheduleDestroy(object, delaySeconds);
    else
        Engine::Get().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    Engine::Get().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Climbs to the topmost ancestor: called on C in "A/B/C", it logs a warning and keeps A with
    // everything below it.
    GameObject* root = object;
    while (root->transform_.Parent()) root = root->transform_.Parent();
    if (root != object) Log::Warning("DontDestroyOnLoad works on root objects; keeping '" + root->name + "'");
    Engine::Get().KeepAcrossLoads(root);
}

}  // namespace engine
