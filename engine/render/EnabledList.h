#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The components of one kind whose enable step ran, in the order they were enabled; the
// renderer reads it each frame. Raw pointers are safe here: a component leaves the list in
// its disable step or, at the latest, its destructor.
template <class T>
class EnabledList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(const T* item) {
        // Searching from the back: scene teardown removes the newest first.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (*it == item) {
                items_.erase(std::next(it).base());
                return;
            }
    }
    const std::vector<T*>& All() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace engine
