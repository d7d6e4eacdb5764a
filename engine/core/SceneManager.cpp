/*
 * Keeps the ordered list of scenes that can be loaded and turns load requests into calls on the
 * engine. A name is resolved to its position in the list, a number is checked against the list's
 * size, and only a valid index reaches Engine, which carries out the load. SceneBuild::Resume
 * drives a builder slice by slice, and PlainBuilder gives an ordinary function that same form.
 */
#include "engine/core/SceneManager.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {
namespace {
struct BuildEntry {
    std::string name;
    SceneBuilder builder;
};
// Created on first use, so it is ready even for a call made while other sources' statics are still
// being initialised.
std::vector<BuildEntry>& BuildList() {
    static std::vector<BuildEntry> list;
    return list;
}
// build is taken by value so the coroutine frame holds its own copy: the body starts only at the
// first Resume, when the caller's function may be gone. scene is a reference and must outlive the
// build.
SceneBuild RunPlain(std::function<void(Scene&)> build, Scene& scene) {
    build(scene);
    co_return;
}
}  // namespace

// A builder with a single co_yield 0.5f returns true from the first call, with progress at 0.5,
// and false from the second, which runs to the end.
bool SceneBuild::Resume() {
    if (!h_ || h_.done()) return false;
    h_.resume();
    // The exception was stored when it left the coroutine, which then stopped at its final suspend
    // point. It is cleared so that it is thrown once; a later Resume finds the coroutine done and
    // returns false.
    if (h_.promise().error) {
        auto error = h_.promise().error;
        h_.promise().error = nullptr;
        std::rethrow_exception(error);
    }
    return !h_.done();
}

SceneBuilder PlainBuilder(std::function<void(Scene&)> build) {
    return [build = std::move(build)](Scene& scene) { return RunPlain(build, scene); };
}

void SceneManager::AddToBuild(std::string name, SceneBuilder builder) {
    BuildList().push_back({std::move(name), std::move(builder)});
}
void SceneManager::ClearBuild() { BuildList().clear(); }
int SceneManager::SceneCountInBuild() { return static_cast<int>(BuildList().size()); }

// The first match wins, so of two entries with the same name the later one can be reached only by
// number.
int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& list = BuildList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::NameOf(int buildIndex) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(buildIndex)].name;
}

// The pointer leads into the list's storage, so adding to or clearing the list can invalidate it.
const SceneBuilder* BuilderOf(int buildIndex) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(buildIndex)].builder;
}

namespace {
int Resolve(std::string_view name) {
    const int index = SceneManager::BuildIndexOf(name);
    if (index < 0) Log::Error("scene '" + std::string(name) + "' is not in the build list");
    return index;
}
bool CheckIndex(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < SceneManager::SceneCountInBuild()) return true;
    Log::Error("scene number " + std::to_string(buildIndex) + " is not in the build list (it has " +
               std::to_string(SceneManager::SceneCountInBuild()) + ")");
    return false;
}
}  // namespace

bool SceneManager::LoadScene(std::string_view name) {
    // Resolve has already logged an unknown name; the index test keeps -1 from the engine.
    const int index = Resolve(name);
    return index >= 0 && Engine::Get().RequestLoad(index);
}
bool SceneManager::LoadScene(int buildIndex) { return CheckIndex(buildIndex) && Engine::Get().RequestLoad(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    const int index = Resolve(name);
    return index >= 0 ? Engine::Get().RequestLoadAsync(index) : nullptr;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return CheckIndex(buildIndex) ? Engine::Get().RequestLoadAsync(buildIndex) : nullptr;
}

Scene& SceneManager::GetActiveScene() { return Engine::Get().ActiveScene(); }

Event<Scene&>& SceneManager::sceneLoaded() {
    static Event<Scene&> event;
    return event;
}

Event<const std::string&, const std::string&>& SceneManager::sceneLoadFailed() {
    static Event<const std::string&, const std::string&> event;
    return event;
}

namespace {
// A fresh run starts with an empty build list and no one told of loads.
[[maybe_unused]] const bool kSceneManagerReset = ResetRegistry::Register("SceneManager", [] {
    // Only the contents are cleared; the list and both events stay in place, so references to them
    // remain valid.
    SceneManager::ClearBuild();
    SceneManager::sceneLoaded().Clear();
    SceneManager::sceneLoadFailed().Clear();
});
}  // namespace

}  // namespace engine
