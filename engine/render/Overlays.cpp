/*
 * Keeps one program-wide list of overlay sources as plain pointers, in the order they were added;
 * adding a source twice has no effect, and removing an absent one changes nothing.
 */
#include <algorithm>

#include "engine/render/Overlay.h"

namespace engine {
namespace {
std::vector<OverlaySource*>& Sources() {
    static std::vector<OverlaySource*> sources;
    return sources;
}
}  // namespace

void Overlays::Add(OverlaySource* source) {
    auto& s = Sources();
    if (std::find(s.begin(), s.end(), source) == s.end()) s.push_back(source);
}
void Overlays::Remove(OverlaySource* source) {
    auto& s = Sources();
    s.erase(std::remove(s.begin(), s.end(), source), s.end());
}
const std::vector<OverlaySource*>& Overlays::All() { return Sources(); }

}  // namespace engine
