/*
 * Owns the objects of a scene and finds them by name or path. objects_ holds the owning pointers,
 * while roots_ lists, without owning, those that have no parent; the two must change together.
 * CreateObject, Adopt and Release keep them in step when an object is made or moves between
 * scenes. Searches and the configuration check walk objects_ in the order the objects were added.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ConfigurationFault.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
uint64_t nextSceneSerial = 1;  // main thread only, as every scene is made there
}  // namespace

// Serial numbers start at 1 and go up by one for each scene constructed.
Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), serial_(nextSceneSerial++) {}

Scene::~Scene() {
    // roots_ points into objects_, so it is emptied before the objects are freed.
    roots_.clear();
    // Children before parents is not needed: destructors never walk the hierarchy.
    objects_.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    GameObject* raw = object.get();
    objects_.push_back(std::move(object));
    // The parent may belong to another scene, and the child must live in the same one. parent_ is
    // set before Adopt, which would otherwise list the child as a root there. raw stays valid, as
    // only the ownership moves.
    if (parent) {
        Scene& target = parent->scene();
        raw->transform_.parent_ = parent;
        if (&target != this) target.Adopt(Release(raw));
        parent->transform_.children_.push_back(raw);
    } else {
        roots_.push_back(raw);
    }
    return raw;
}

// Returns a copy, so a caller may reparent objects while going through it.
std::vector<GameObject*> Scene::RootObjects() const { return roots_; }

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->scene_ = this;
    objects_.push_back(std::move(object));
    if (!raw->transform_.Parent()) roots_.push_back(raw);
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    RemoveRoot(object);
    // Searched from the back, where an object CreateObject has just added is found at once.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if (it->get() == object) {
            auto owned = std::move(*it);
            // A reverse iterator's base() is one place past its element, so the next one's base()
            // is the element itself. The pointer was moved out first, so erasing frees nothing.
            objects_.erase(std::next(it).base());
            return owned;
        }
    return nullptr;
}

// Adding an object that is already listed changes nothing, so a root never appears twice through
// this call.
void Scene::AddRoot(GameObject* o) {
    if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}
void Scene::RemoveRoot(GameObject* o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end()); }

namespace {
bool Usable(const GameObject& o, bool includeInactive) {
    return !o.IsDestroyed() && (includeInactive || o.activeInHierarchy());
}
}  // namespace

GameObject* Scene::Find(std::string_view path, bool includeInactive) const {
    if (path.find('/') == std::string_view::npos) {
        for (const auto& o : objects_)
            if (o->name == path && Usable(*o, includeInactive)) return o.get();
        return nullptr;
    }
    // FindAll leaves out destroyed objects but keeps inactive ones, so each match is tested again
    // here.
    for (GameObject* candidate : FindAll(path))
        if (Usable(*candidate, includeInactive)) return candidate;
    return nullptr;
}

std::vector<GameObject*> Scene::FindAll(std::string_view path) const {
    std::vector<GameObject*> out;
    if (path.find('/') == std::string_view::npos) {
        for (const auto& o : objects_)
            if (o->name == path && !o->IsDestroyed()) out.push_back(o.get());
        return out;
    }
    // A path matches from any object whose own path ends with it, so "Canvas/btn_pause" works
    // whatever lies above the canvas.
    std::vector<std::string_view> parts;
    size_t start = 0;
    // "A/B/C" gives A, B and C; start then becomes 6, past the size of 5, and the loop ends.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    for (const auto& o : objects_) {
        if (o->IsDestroyed() || o->name != parts.back()) continue;
        const GameObject* at = o.get();
        bool match = true;
        // The last part has already matched the object's own name, so the walk goes up from there:
        // with three parts, i is 1 and then 0 in the body.
        for (size_t i = parts.size() - 1; i-- > 0;) {
            at = at->transform().Parent();
            if (!at || at->name != parts[i]) {
                match = false;
                break;
            }
        }
        if (match) out.push_back(o.get());
    }
    return out;
}

int Scene::CheckConfiguration() {
    int turnedOff = 0;
    for (const auto& object : objects_)
        for (const auto& component : object->Components()) {
            const std::vector<FieldProblem> problems = component->Missing();
            if (problems.empty()) continue;
            for (const FieldProblem& p : problems)
                Log::Error(ConfigurationFault::Describe(*component, p.field, p.problem));
            // Counted once per component: one with three problems logs three lines and adds 1 to
            // the result.
            component->misconfigured_ = true;
            component->enabled_ = false;
            ++turnedOff;
        }
    return turnedOff;
}

}  // namespace engine
