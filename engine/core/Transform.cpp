/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand
 * by walking up the parents. Nothing is cached, so a change to a parent shows in its children at
 * the next read. World setters convert back into the parent's space. SetParent keeps parent_ and
 * the parent's children_ list in agreement and refuses loops, which these upward walks rely on to
 * end.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Brings an angle into 0 up to, but not including, 360: -90 becomes 270 and 450 becomes 90. Values
// within about 0.0001 of 360 become 0, so rounding noise does not show as a full turn.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}
}  // namespace

// Applied to a vector, this turns about Z first, then X, then Y. QuatToEuler depends on exactly
// this order.
glm::quat Transform::EulerToQuat(const glm::vec3& deg) {
    const glm::vec3 r = glm::radians(deg);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// The angles may differ from those set and still give the same rotation: x comes from asin, so
// (100, 0, 0) reads back as about (80, 180, 180).
glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
    // Inverse of R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX), y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: fold roll into yaw
        // With x at 90 degrees, y and z turn about the same axis and only their difference can be
        // recovered: (90, 50, 20) reads back as (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation_ = EulerToQuat(d); }

glm::mat4 Transform::LocalToWorld() const {
    // Scale acts first, then rotation, then translation; another order would let scale or rotation
    // shift the object's own position.
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_);
    local = glm::scale(local, localScale_);
    return parent_ ? parent_->transform().LocalToWorld() * local : local;
}

glm::vec3 Transform::Position() const {
    return parent_ ? parent_->transform().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? parent_->transform().InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    return parent_ ? parent_->transform().Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->transform().Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

// Multiplies scales axis by axis and ignores rotations: 3 under a parent of 2 gives 6.
glm::vec3 Transform::LossyScale() const {
    return parent_ ? parent_->transform().LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

// Needs an invertible matrix, so no scale here or on an ancestor may be zero.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1));
}

void Transform::Rotate(const glm::vec3& localDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's. Normalising keeps repeated turns from drifting off unit length.
    localRotation_ = glm::normalize(localRotation_ * EulerToQuat(localDegrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - Position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 upAxis = up;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) upAxis = glm::vec3(0, 0, 1);
    // Left-handed look rotation: forward is +Z.
    const glm::vec3 right = glm::normalize(glm::cross(upAxis, dir));
    // dir and right are perpendicular unit vectors, so this needs no normalising. Looking along +Z
    // with up at +Y gives right +X and the identity matrix.
    const glm::vec3 realUp = glm::cross(dir, right);
    glm::mat3 m(right, realUp, dir);
    SetRotation(glm::quat_cast(m));
}

void Transform::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Checked before anything changes, so a throw leaves the hierarchy intact. IsChildOf does not
    // count an object as its own child, hence the separate test against owner_.
    if (parent && (parent == owner_ || parent->transform().IsChildOf(*owner_)))
        throw EngineError("cannot parent '" + owner_->name + "' under its own descendant");
    // World values must be read while the old parent is still in place.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    if (parent_) {
        auto& siblings = parent_->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_), siblings.end());
    }
    // Called while parent_ still names the old parent, though the object has already left that
    // parent's child list.
    owner_->OnParentChanging(parent);
    parent_ = parent;
    if (parent_) parent_->transform().children_.push_back(owner_);
    if (worldPositionStays) {
        // These setters convert through parent_, so they must follow its assignment. Without
        // worldPositionStays the local values are kept and the object moves into the new parent's
        // space.
        SetPosition(pos);
        SetRotation(rot);
        const glm::vec3 ps = parent_ ? parent_->transform().LossyScale() : glm::vec3(1);
        localScale_ = scale / glm::max(ps, glm::vec3(1e-6f));
    }
    owner_->OnParentChanged();
}

GameObject& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw EngineError("'" + owner_->Path() + "' has no child " + std::to_string(index) + " (it has " +
                          std::to_string(ChildCount()) + ")");
    return *children_[static_cast<size_t>(index)];
}

// Looks at direct children only and returns the first of that name, active or not.
GameObject* Transform::Find(std::string_view name) const {
    for (auto* c : children_)
        if (c->name == name) return c;
    return nullptr;
}

int Transform::SiblingIndex() const {
    // An object without a parent reports 0, whatever its place among the scene's roots.
    if (!parent_) return 0;
    const auto& s = parent_->transform().children_;
    return static_cast<int>(std::find(s.begin(), s.end(), owner_) - s.begin());
}

bool Transform::IsChildOf(const GameObject& ancestor) const {
    for (GameObject* p = parent_; p; p = p->transform().parent_)
        if (p == &ancestor) return true;
    return false;
}

}  // namespace engine
