#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldProblem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

// Collects what a component's configuration lacks, for its Missing(): each check names the
// field and adds a problem when the field fails it. A field is reported once, by the first
// check it fails.
class FieldCheck {
public:
    // A handle field that must point at a live object or component.
    template <class T>
    FieldCheck& Set(const Ref<T>& ref, std::string_view field) {
        if (!ref) Add(field, ref.IsSet() ? "refers to a destroyed object" : "is not set");
        return *this;
    }
    // A plain pointer field (an asset such as a material) that must be set.
    template <class T>
    FieldCheck& Set(const T* pointer, std::string_view field) {
        if (!pointer) Add(field, "is not set");
        return *this;
    }
    // A shared asset field (a material, an animator controller) that must be set.
    template <class T>
    FieldCheck& Set(const std::shared_ptr<T>& pointer, std::string_view field) {
        return Set(pointer.get(), field);
    }
    // An array (or string list) with at least `needed` entries.
    template <class Array>
    FieldCheck& Entries(const Array& array, size_t needed, std::string_view field) {
        if (array.size() < needed)
            Add(field, "has " + std::to_string(array.size()) + " entries, " + std::to_string(needed) + " are needed");
        return *this;
    }
    // An array of handles with at least `needed` entries, each of them set.
    template <class T>
    FieldCheck& EntriesSet(const std::vector<Ref<T>>& array, size_t needed, std::string_view field) {
        Entries(array, needed, field);
        for (size_t i = 0; i < array.size(); ++i) Set(array[i], std::string(field) + "[" + std::to_string(i) + "]");
        return *this;
    }
    // A handle field whose object carries a component of class C.
    template <class C, class T>
    FieldCheck& Carries(const Ref<T>& ref, std::string_view field) {
        Set(ref, field);
        if (const T* target = ref.Get(); target && !ObjectOf(*target).template GetComponent<C>())
            Add(field, std::string("has no ") + C::kClassName);
        return *this;
    }
    // An array of handles with at least `needed` entries, each set and carrying a C.
    template <class C, class T>
    FieldCheck& EntriesCarry(const std::vector<Ref<T>>& array, size_t needed, std::string_view field) {
        Entries(array, needed, field);
        for (size_t i = 0; i < array.size(); ++i)
            Carries<C>(array[i], std::string(field) + "[" + std::to_string(i) + "]");
        return *this;
    }
    // The behaviour's own object (or one it holds directly) carries a component of class C.
    template <class C>
    FieldCheck& Carries(const GameObject& object, std::string_view field) {
        if (!object.GetComponent<C>()) Add(field, std::string("has no ") + C::kClassName);
        return *this;
    }
    // The behaviour's own object (or one it holds directly) has at least `needed` children.
    FieldCheck& Children(const GameObject& object, int needed, std::string_view field) {
        if (const int count = object.transform().ChildCount(); count < needed)
            Add(field, "has " + std::to_string(count) + " children, " + std::to_string(needed) + " are needed");
        return *this;
    }
    // A handle field whose object has at least `needed` children.
    template <class T>
    FieldCheck& Children(const Ref<T>& ref, int needed, std::string_view field) {
        Set(ref, field);
        if (const T* target = ref.Get()) {
            const int count = ObjectOf(*target).transform().ChildCount();
            if (count < needed)
                Add(field, "has " + std::to_string(count) + " children, " + std::to_string(needed) + " are needed");
        }
        return *this;
    }

    // Adds a problem of its own wording ("is outside 1..5").
    FieldCheck& Add(std::string_view field, std::string problem);
    // The problems found, in the order of the checks.
    std::vector<FieldProblem> Problems() const { return problems_; }

private:
    static const GameObject& ObjectOf(const GameObject& object) { return object; }
    template <class T>
    static const GameObject& ObjectOf(const T& component) {
        return component.gameObject();
    }
    std::vector<FieldProblem> problems_;
};

}  // namespace engine
