#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A scene object: name, tag, active flag, transform, components and children.
// The scene owns its objects; each object owns its components.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    GameObject(std::string name, Scene& scene);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    uint64_t Id() const { return id_; }
    // "Parent/Child/Grandchild".
    std::string Path() const;
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activation runs create (first time) and enable steps at once, parent before children;
    // deactivation runs the disable steps, stops routines and ends physics contacts.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transform_.Children())
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->transform_.Parent())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Takes ownership of a component made elsewhere (scene builders, copies).
    Component* Attach(std::unique_ptr<Component> component);

    // Finds an active object by name, or by path "A/B/C", in the active scene and the kept objects.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // A new active object in the scene being built or, outside a build, the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Copies an object with its children and components at a world pose; the copy is named "<name>(Clone)".
    static GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                   GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Destroys at the end of the frame (or after a delay of game time).
    static void Destroy(GameObject* object, float delaySeconds = 0);
    static void Destroy(Component* component);
    // Keeps a root object (and its children) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* child : transform_.Children()) child->CollectInChildren<T>(out, includeInactive);
    }
    void OnParentChanging(GameObject* newParent);
    void OnParentChanged();
    // Lifecycle of the hierarchy below this object, for (de)activation.
    void RunActivation();
    void RunDeactivation();
    void CopyInto(GameObject& copy) const;

    Transform transform_;
    Scene* scene_;
    uint64_t id_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool wasActiveBeforeReparent_ = false;
};

}  // namespace engine
