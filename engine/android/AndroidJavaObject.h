#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/android/AndroidRuntime.h"
#include "engine/android/AndroidValue.h"

namespace engine {

// An object of the Android runtime, reached through the bridge. A null one (a failed lookup or
// creation, already logged) takes calls and ignores them with an error.
class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    // Creates an object of the class by name with no constructor arguments.
    explicit AndroidJavaObject(std::string_view className);
    // Wraps an object the runtime handed out.
    explicit AndroidJavaObject(std::shared_ptr<AndroidInstance> instance) : instance_(std::move(instance)) {}

    // Calls a method by name; an object result comes back wrapped, anything else as null.
    template <class... Args>
    AndroidJavaObject Call(std::string_view method, Args&&... args) {
        return Wrap(AndroidRuntime::Call(instance_.get(), method, {ToValue(std::forward<Args>(args))...}));
    }

    bool IsNull() const { return !instance_; }
    // The class name, or empty for a null object.
    std::string ClassName() const { return instance_ ? instance_->className : std::string(); }
    const std::shared_ptr<AndroidInstance>& Instance() const { return instance_; }

private:
    static AndroidValue ToValue(const AndroidJavaObject& o) { return o.instance_; }
    static AndroidValue ToValue(const std::string& s) { return s; }
    static AndroidValue ToValue(const char* s) { return std::string(s); }
    static AndroidValue ToValue(int i) { return i; }
    static AndroidJavaObject Wrap(const AndroidValue& value);
    std::shared_ptr<AndroidInstance> instance_;
};

}  // namespace engine
