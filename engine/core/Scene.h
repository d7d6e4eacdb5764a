#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// The objects of one loaded scene. A scene being built is not live: its objects run
// no lifecycle step until the scene is switched to.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Unique to this scene in the process: a scene loaded later may reuse an earlier one's
    // memory, so its address cannot tell two scenes apart.
    uint64_t serial() const { return serial_; }
    bool IsLive() const { return live_; }

    // A new object, active in itself, under the parent (or at the root).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    size_t ObjectCount() const { return objects_.size(); }

    // An object by name or path "A/B/C"; only objects active in the hierarchy unless told otherwise.
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    // Every object of that name (inactive included), for clear errors on ambiguous names.
    std::vector<GameObject*> FindAll(std::string_view nameOrPath) const;

    // Asks every component what its configuration lacks (Component::Missing), logs one line
    // per problem and turns each such component off for good, so no half-set behaviour runs.
    // Run once, when the scene is built; returns how many components it turned off.
    int CheckConfiguration();

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void AddRoot(GameObject* o);
    void RemoveRoot(GameObject* o);

    std::string name_;
    int buildIndex_;
    uint64_t serial_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
