#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/FieldProblem.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

// The frame's update passes. A component is visited only in the passes its class overrides,
// so a scene of mostly static objects pays nothing for them.
enum UpdatePass : unsigned { kFixedUpdatePass = 1u, kUpdatePass = 2u, kLateUpdatePass = 4u, kAllUpdatePasses = 7u };
constexpr int kUpdatePassCount = 3;
// The pass's place among the three, in frame order (its bit's index).
constexpr int PassIndex(UpdatePass pass) { return pass == kFixedUpdatePass ? 0 : pass == kUpdatePass ? 1 : 2; }
class Routine;
class Collider;
struct Collision;

// A part of a scene object with the engine's lifecycle steps. Everything attached to an
// object is a component; the game's scripts derive from Behaviour.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const;
    bool IsAttached() const { return owner_ != nullptr; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    // Enabling an active object's component runs its enable step at once; disabling, its disable step.
    // A misconfigured component stays off.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Lifecycle steps, called by the engine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics notifications; `other` is the collider of the other object.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionStay(Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(Collision& collision) { (void)collision; }

    // Delayed calls by name, in scaled game time.
    void Invoke(std::string_view method, float delaySeconds);
    void InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;
    // Calls an operation of this class's method table by name; false (and an error logged) when unknown.
    bool CallMethod(std::string_view method, int argument = 0);

    // Routines, owned by this component's object: they stop when it is deactivated or destroyed.
    void StartCoroutine(Routine&& routine);
    void StopAllCoroutines();

    // The class name (for logs, QA scripts and method lookups).
    virtual const char* ClassName() const { return "Component"; }
    // The operations that can be called by name; empty unless the class declares a table.
    virtual const MethodTable* Methods() const;
    // A copy for Instantiate, or null when the class cannot be copied.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // What the scene left unset or too short in this component's fields; empty when it can run.
    // The scene is checked once it is built: a component with problems is reported, field by
    // field, and never runs (Misconfigured).
    virtual std::vector<FieldProblem> Missing() const { return {}; }
    // Whether the scene check found this component's fields incomplete and turned it off.
    bool Misconfigured() const { return misconfigured_; }
    // The update passes the class overrides (TW_COMPONENT works them out); every pass otherwise.
    virtual unsigned UpdatePasses() const { return kAllUpdatePasses; }

    uint64_t Id() const { return id_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    GameObject* owner_ = nullptr;
    uint64_t id_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // its enable step ran and no disable step since
    bool destroyed_ = false;
    bool misconfigured_ = false;
    // Index in each of the engine's update-pass lists; -1 when not in that list.
    size_t updateSlots_[kUpdatePassCount] = {static_cast<size_t>(-1), static_cast<size_t>(-1), static_cast<size_t>(-1)};
};

// The base of the game's scripts.
class Behaviour : public Component {
public:
    const char* ClassName() const override { return "Behaviour"; }
};

namespace detail {
// Whether a step's member pointer type (decltype(&T::Update)) names a class below the bases,
// that is, whether T or a class between it and Behaviour overrides the step.
template <class Step>
constexpr bool Overrides() {
    return !std::is_same_v<Step, void (Component::*)()> && !std::is_same_v<Step, void (Behaviour::*)()>;
}
}  // namespace detail

}  // namespace engine

// Declares a component class's name, its copy for Instantiate and the update passes it takes part in.
#define TW_COMPONENT(Name)                                                                                       \
public:                                                                                                          \
    static constexpr const char* kClassName = #Name;                                                             \
    const char* ClassName() const override { return kClassName; }                                                \
    std::unique_ptr<::engine::Component> Clone() const override {                                                \
        if constexpr (std::is_copy_constructible_v<Name>)                                                        \
            return std::make_unique<Name>(*this);                                                                \
        else                                                                                                     \
            return nullptr;                                                                                      \
    }                                                                                                            \
    unsigned UpdatePasses() const override {                                                                     \
        return (::engine::detail::Overrides<decltype(&Name::FixedUpdate)>() ? ::engine::kFixedUpdatePass : 0u) | \
               (::engine::detail::Overrides<decltype(&Name::Update)>() ? ::engine::kUpdatePass : 0u) |           \
               (::engine::detail::Overrides<decltype(&Name::LateUpdate)>() ? ::engine::kLateUpdatePass : 0u);    \
    }

// Declares a method table for the class; define it in the .cpp with TW_METHOD entries:
//   const engine::MethodTable UIScript::methods{TW_METHOD(UIScript, Dia_Success), ...};
#define TW_METHODS                              \
public:                                         \
    static const ::engine::MethodTable methods; \
    const ::engine::MethodTable* Methods() const override { return &methods; }
