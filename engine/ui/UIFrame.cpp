/*
 * Flattens the enabled root canvases and their active descendants into one list in draw order.
 * Build picks and sorts the roots, then walks each tree depth first, handing every child its
 * parent's placement and clip. Drawing order is thus the list order, and a search for the topmost
 * element can read it backwards.
 */
#include "engine/ui/UIFrame.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// Where an object sits in the hierarchy, as a path of indices compared lexicographically:
// the scene (active before kept objects), the root's place, then each sibling index.
std::vector<int> HierarchyKey(const GameObject& o) {
    // Collected from the object up to its root and reversed at the end. An object with sibling
    // index 1, under one with index 0, under the third root of the active scene, gets {0, 2, 0,
    // 1}.
    std::vector<int> key;
    const GameObject* top = &o;
    for (const GameObject* p = &o; p; p = p->transform().Parent()) {
        key.push_back(p->transform().SiblingIndex());
        top = p;
    }
    key.pop_back();  // the root's sibling index is meaningless: use its place among the roots
    const auto roots = top->scene().RootObjects();
    key.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), top) - roots.begin()));
    Engine* engine = Engine::Instance();
    // Without an engine instance there is no kept scene to compare with, so the object ranks as
    // active.
    key.push_back(engine && &top->scene() == &engine->KeptScene() ? 1 : 0);
    std::reverse(key.begin(), key.end());
    return key;
}

void Visit(UIFrame& frame, GameObject& o, const Placement& parent, const Rect& clip, size_t canvas) {
    // Returning here leaves out the whole subtree, so descendants need not check their ancestors.
    if (!o.activeSelf() || o.IsDestroyed()) return;
    const Placement p = UILayout::Child(parent, o);
    Rect childClip = clip;
    // A mask can only narrow the clip it inherits. The node stores the narrowed clip too, so a
    // mask also limits its own object.
    if (const auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled()) childClip = clip.Intersect(p.screen);
    frame.nodes.push_back({&o, p, childClip, canvas});
    for (GameObject* child : o.transform().Children()) Visit(frame, *child, p, childClip, canvas);
}

}  // namespace

UIFrame UIFrame::Build(glm::vec2 screen, std::optional<OverlayLayer> layer) {
    struct Root {
        Canvas* canvas;
        int layer;
        std::vector<int> key;
    };
    std::vector<Root> roots;
    for (Canvas* c : Canvas::Enabled()) {
        // Canvases that are not roots get no entry of their own; met below a root, they are
        // visited like other objects.
        if (!c->isActiveAndEnabled() || !c->IsRoot()) continue;
        if (layer && c->Layer() != *layer) continue;
        roots.push_back({c, c->Layer() == OverlayLayer::BehindScene ? 0 : 1, HierarchyKey(c->gameObject())});
    }
    // The hierarchy key settles equal sort orders, so the result does not depend on the order in
    // which canvases were enabled.
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.key < b.key;
    });

    UIFrame frame;
    const Rect everything{glm::vec2(-1e9f), glm::vec2(1e9f)};
    for (const Root& r : roots) {
        // Taken before the canvas entry is added, so it is the index that entry will get. Nodes
        // are appended one canvas at a time, which makes [first, end) contiguous.
        const size_t index = frame.canvases.size();
        const size_t first = frame.nodes.size();
        GameObject& o = r.canvas->gameObject();
        const Placement p = UILayout::Root(*r.canvas, screen);
        Rect clip = everything;
        // The root is placed by UILayout::Root instead of Child, so it is added here and its mask
        // handled separately from Visit.
        if (const auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled()) clip = p.screen;
        frame.nodes.push_back({&o, p, clip, index});
        for (GameObject* child : o.transform().Children()) Visit(frame, *child, p, clip, index);
        frame.canvases.push_back({r.canvas, first, frame.nodes.size()});
    }
    return frame;
}

// A linear search. The result points into nodes, so it is valid only while this frame lives and
// its list is unchanged.
const UINode* UIFrame::NodeOf(const GameObject* object) const {
    for (const auto& n : nodes)
        if (n.object == object) return &n;
    return nullptr;
}

}  // namespace engine
