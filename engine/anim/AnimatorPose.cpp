/*
 * Poses named parts of an object as offsets from a remembered rest pose. Rotate, Move, Scale and
 * Part go through Resolve, which finds the object, stores its rest transform and caches both in
 * parts_. The animator brackets a clip's calls with BeginSample and EndSample, which compare the
 * touched and posed flags to find parts the clip no longer uses.
 */
#include "engine/anim/AnimatorPose.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject* AnimatorPose::FindPart(std::string_view part) const {
    if (part.empty()) return root_;
    if (part.find('/') != std::string_view::npos) {
        GameObject* at = root_;
        // "Body/LegFL" first finds "Body" under the root, then "LegFL" under that; a missing step
        // makes the pointer null and ends the walk.
        while (at && !part.empty()) {
            const size_t slash = part.find('/');
            at = at->transform().Find(part.substr(0, slash));
            part = slash == std::string_view::npos ? std::string_view{} : part.substr(slash + 1);
        }
        return at;
    }
    // Breadth first: the shallowest part of that name wins.
    std::vector<GameObject*> level{root_};
    while (!level.empty()) {
        std::vector<GameObject*> next;
        for (GameObject* o : level)
            for (GameObject* c : o->transform().Children()) {
                // The root itself is not compared; among equals at one depth, the first reached
                // wins.
                if (c->name == part) return c;
                next.push_back(c);
            }
        level.swap(next);
    }
    return nullptr;
}

AnimatorPose::PartState* AnimatorPose::Resolve(std::string_view part) {
    PartState* state = nullptr;
    for (auto& p : parts_)
        if (p.name == part) state = &p;
    if (state && state->object) return state;
    if (!state) {
        // Entries are added even for missing parts, so the warned flag survives and later calls
        // stay quiet while still searching again. Growing parts_ can move its entries, so a
        // returned pointer must not be kept across another Resolve.
        parts_.push_back({std::string(part), {}});
        state = &parts_.back();
    }
    GameObject* o = FindPart(part);
    if (!o) {
        if (!state->warned)
            Log::Warning("Animator on '" + root_->Path() + "': no part '" + std::string(part) + "' under it" +
                         (clip_.empty() ? std::string() : " (clip '" + clip_ + "')"));
        state->warned = true;
        return nullptr;
    }
    state->object = Ref<GameObject>(o);
    // Rest is whatever the part's local transform is now, so this must run before the first pose
    // is written.
    state->restPosition = o->transform().LocalPosition();
    state->restRotation = o->transform().LocalRotation();
    state->restScale = o->transform().LocalScale();
    return state;
}

void AnimatorPose::Rotate(std::string_view part, const glm::vec3& degrees) {
    if (PartState* p = Resolve(part)) {
        // Starting from rest rather than the current rotation keeps repeated samples from adding
        // up.
        p->object->transform().SetLocalRotation(p->restRotation * Transform::EulerToQuat(degrees));
        p->touched = true;
    }
}

void AnimatorPose::Move(std::string_view part, const glm::vec3& offset) {
    if (PartState* p = Resolve(part)) {
        p->object->transform().SetLocalPosition(p->restPosition + offset);
        p->touched = true;
    }
}

void AnimatorPose::Scale(std::string_view part, const glm::vec3& factor) {
    if (PartState* p = Resolve(part)) {
        p->object->transform().SetLocalScale(p->restScale * factor);
        p->touched = true;
    }
}

Transform* AnimatorPose::Part(std::string_view part) {
    PartState* p = Resolve(part);
    if (!p) return nullptr;
    // Asking for the transform counts as posing, since later writes through it cannot be seen
    // here.
    p->touched = true;
    return &p->object->transform();
}

void AnimatorPose::ToRest(PartState& p) {
    if (GameObject* o = p.object.Get()) {
        o->transform().SetLocalPosition(p.restPosition);
        o->transform().SetLocalRotation(p.restRotation);
        o->transform().SetLocalScale(p.restScale);
    }
}

void AnimatorPose::BeginSample() {
    for (auto& p : parts_) p.touched = false;
}

void AnimatorPose::EndSample() {
    for (auto& p : parts_) {
        // A part posed last sample but not this one is reset once; posed then turns false and
        // later samples leave it alone.
        if (!p.touched && p.posed) ToRest(p);
        p.posed = p.touched;
    }
}

void AnimatorPose::RestoreAll() {
    // Reset comes before the clear, or the next use would record a posed transform as rest.
    for (auto& p : parts_) ToRest(p);
    parts_.clear();
}

}  // namespace engine
