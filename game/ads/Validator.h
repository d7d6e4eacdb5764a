#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/ads/AdapterFactory.h"

// Finds adapter classes by name and makes instances of them.
class Validator {
public:
    // Whether the build has the class "<namespace>.<class>".
    static bool validateScript(std::string_view _namespace, std::string_view _classname) {
        return AdapterFactory::Find(FullName(_namespace, _classname)) != nullptr;
    }
    // A new instance of "<namespace>.<class>" as base class T, or null when there is no such class.
    template <class T>
    static std::unique_ptr<T> validateScript(std::string_view _namespace, std::string_view _classname) {
        return Make<T>(FullName(_namespace, _classname));
    }
    // A new instance of the class of that full name as base class T, or null.
    template <class T>
    static std::unique_ptr<T> validateScript(std::string_view _classname) {
        return Make<T>(std::string(_classname));
    }

    static std::string FullName(std::string_view ns, std::string_view cls) {
        return std::string(ns) + "." + std::string(cls);
    }

private:
    template <class T>
    static std::unique_ptr<T> Make(const std::string& fullName) {
        const AdapterFactory::Make* make = AdapterFactory::Find(fullName);
        if (!make) return nullptr;
        std::unique_ptr<AdNetworkAdapter> made = (*make)();
        if (auto* t = dynamic_cast<T*>(made.get())) {
            made.release();
            return std::unique_ptr<T>(t);
        }
        engine::Log::Error("Adapter class " + fullName + " does not derive from the expected base class");
        return nullptr;
    }
};
