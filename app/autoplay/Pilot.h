#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace tillwick::autoplay {

// Where a body stands on the ground and which way it faces (x and z of the world).
struct GroundPose {
    glm::vec2 position{0};
    glm::vec2 heading{0, 1};  // unit
};

// What the pilot asks of the sticks and triggers this frame.
struct DriveCommand {
    float steer = 0;     // -1 left .. 1 right
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1
};

// Follows a path on the ground by pure pursuit: it aims at the point a look-ahead distance
// along the path beyond the nearest one, steers by the angle to it and slows for sharp turns,
// so from any pose it swings round and settles onto the path.
class Pilot {
public:
    struct Tuning {
        float lookAhead = 8.0f;      // m: well over the turning radius, or it circles round the path
        float cruise = 4.0f;         // m/s on straights
        float slow = 2.0f;           // m/s in sharp turns
        float maxSteerDegrees = 32;  // the vehicle's full lock
        float arrive = 2.0f;         // m from the last point counts as there
    };

    void SetPath(std::vector<glm::vec2> path);
    void SetTuning(const Tuning& t) { tuning_ = t; }
    const std::vector<glm::vec2>& path() const { return path_; }
    bool HasPath() const { return !path_.empty(); }
    // How far along the path the pilot has come (index of the segment it follows).
    size_t Segment() const { return segment_; }
    // The command for this frame, given the pose and the forward speed (m/s).
    DriveCommand Steer(const GroundPose& pose, float speed);
    // Whether the last point is reached.
    bool Arrived() const { return arrived_; }
    // For a walker, who turns on the spot: the point to head for now, or nothing once arrived.
    std::optional<glm::vec2> Aim(glm::vec2 from);

    // The signed steering angle (radians, positive to the right) from a heading to a direction.
    static float SteerAngle(glm::vec2 heading, glm::vec2 direction);

private:
    glm::vec2 Carrot(glm::vec2 from);
    void CheckArrival(glm::vec2 from);
    std::vector<glm::vec2> path_;
    size_t segment_ = 0;
    bool arrived_ = false;
    Tuning tuning_;
};

}  // namespace tillwick::autoplay
