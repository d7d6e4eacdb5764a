#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

// The named parts an animator moves, found under its object by name ("LegFL") or path
// ("Body/LegFL"). Clips pose parts relative to their rest pose, taken when a part is first
// used; a part that the current clip leaves alone goes back to rest.
class AnimatorPose {
public:
    explicit AnimatorPose(GameObject& root) : root_(&root) {}

    // Turns a part from its rest rotation by Euler angles in degrees.
    void Rotate(std::string_view part, const glm::vec3& degrees);
    // Moves a part from its rest position.
    void Move(std::string_view part, const glm::vec3& offset);
    // Scales a part's rest scale.
    void Scale(std::string_view part, const glm::vec3& factor);
    // A part's transform for poses the helpers above do not cover; null (warned once) when missing.
    Transform* Part(std::string_view part);

    // For the animator: a new sample begins, and the previous one's leftover parts go back to rest.
    void BeginSample();
    void EndSample();
    // The object's parts back at rest, forgotten (a new object or hierarchy).
    void RestoreAll();
    // The clip being sampled, for warnings about missing parts.
    void SetContext(std::string clip) { clip_ = std::move(clip); }

private:
    struct PartState {
        std::string name;
        Ref<GameObject> object;
        glm::vec3 restPosition{0};
        glm::quat restRotation{1, 0, 0, 0};
        glm::vec3 restScale{1};
        bool touched = false;  // posed in this sample
        bool posed = false;    // away from rest
        bool warned = false;   // reported missing
    };
    PartState* Resolve(std::string_view part);
    GameObject* FindPart(std::string_view part) const;
    void ToRest(PartState& p);

    GameObject* root_;
    std::vector<PartState> parts_;
    std::string clip_;
};

}  // namespace engine
