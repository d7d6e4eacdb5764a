#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AnimatorPose;

// A call made at a set time of a clip: an operation by name on the behaviours of the
// animator's object (through their method tables).
struct AnimationEvent {
    float time = 0;        // seconds into the clip
    std::string function;  // the operation's name
    int intParameter = 0;  // passed to operations that take an int
};

// A procedural clip: a function of normalized time that poses the object's named parts.
struct AnimationClip {
    std::string name;
    float length = 1;  // seconds
    bool loop = true;
    // Poses the parts for normalized time 0..1 (0..1 again on each pass of a looping clip).
    std::function<void(AnimatorPose& pose, float normalizedTime)> sample;
    std::vector<AnimationEvent> events;
};

}  // namespace engine
