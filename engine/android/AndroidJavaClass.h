#pragma once
#include <string>
#include <string_view>

#include "engine/android/AndroidJavaObject.h"

namespace engine {

// An Android class by name, for its static fields.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string name) : name_(std::move(name)) {}

    // Whether the runtime knows the class.
    bool Exists() const { return AndroidRuntime::FindClass(name_) != nullptr; }
    // A static string field; empty, with a logged error naming the class and field, when missing.
    std::string GetStaticString(std::string_view field) const;
    // A static object field; null, with a logged error naming the class and field, when missing.
    AndroidJavaObject GetStaticObject(std::string_view field) const;
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace engine
