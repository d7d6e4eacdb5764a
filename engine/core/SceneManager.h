#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace engine {

class Scene;

// A scene builder's work, in slices: `co_yield 0.5f` reports half done and lets the
// frame go on; a plain load runs it to the end at once.
class SceneBuild {
public:
    struct promise_type {
        float progress = 0;
        std::exception_ptr error;
        SceneBuild get_return_object() { return SceneBuild(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        coro::suspend_always yield_value(float p) {
            progress = p;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;
    SceneBuild() = default;
    explicit SceneBuild(Handle h) : h_(h) {}
    SceneBuild(SceneBuild&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    SceneBuild& operator=(SceneBuild&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~SceneBuild() {
        if (h_) h_.destroy();
    }
    // Runs one slice; true while more remains. Rethrows a builder's error.
    bool Resume();
    float Progress() const { return h_ ? h_.promise().progress : 1.0f; }

private:
    Handle h_{};
};

// Builds a scene's content into the given (not yet live) scene.
using SceneBuilder = std::function<SceneBuild(Scene&)>;
// Wraps a builder that does all its work in one go.
SceneBuilder PlainBuilder(std::function<void(Scene&)> build);

// The state of an asynchronous scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allow_; }
    void setAllowSceneActivation(bool allow) { allow_ = allow; }
    const std::string& sceneName() const { return sceneName_; }
    // Set when the scene's builder threw: the load is done and will never switch.
    bool failed() const { return failed_; }
    // What the builder reported, for a screen that tells the player.
    const std::string& error() const { return error_; }

private:
    friend class Engine;
    std::string sceneName_;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
    bool allow_ = true;
    bool built_ = false;
    bool failed_ = false;
    std::string error_;
    std::unique_ptr<Scene> scene_;
    SceneBuild build_;
};

// The builder of a build number, or null (for the frame loop).
const SceneBuilder* BuilderOf(int buildIndex);

// The build list and scene loads.
class SceneManager {
public:
    // Appends a scene to the build list; its build number is its position.
    static void AddToBuild(std::string name, SceneBuilder builder);
    static void ClearBuild();
    static int SceneCountInBuild();
    // -1 when not in the build list.
    static int BuildIndexOf(std::string_view name);
    static std::string NameOf(int buildIndex);

    // Switches at the start of the next frame; false (and an error logged) when unknown.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    // Builds over the next frames; progress runs to 0.9 and holds there until the switch is
    // allowed, then the switch happens at the start of the next frame. Null when unknown.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    static Scene& GetActiveScene();
    // Raised after each switch, with the new scene.
    static Event<Scene&>& sceneLoaded();
    // Raised when a scene's builder fails (plain or asynchronous load), with the scene's name
    // and the builder's error; the active scene stays. A screen waiting for the load can say so.
    static Event<const std::string&, const std::string&>& sceneLoadFailed();
};

}  // namespace engine
