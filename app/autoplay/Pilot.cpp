#include "app/autoplay/Pilot.h"

#include <algorithm>
#include <cmath>

namespace tillwick::autoplay {

namespace {

// The point of segment a-b nearest to p, as a fraction 0..1 along it.
float Along(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    return len2 < 1e-9f ? 1.0f : std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

}  // namespace

void Pilot::SetPath(std::vector<glm::vec2> path) {
    path_ = std::move(path);
    segment_ = 0;
    arrived_ = path_.empty();
}

float Pilot::SteerAngle(glm::vec2 heading, glm::vec2 direction) {
    // With x to the right and z forward, a target to the right has a negative cross product.
    const float cross = heading.x * direction.y - heading.y * direction.x;
    const float dot = glm::dot(heading, direction);
    return -std::atan2(cross, dot);
}

glm::vec2 Pilot::Carrot(glm::vec2 from) {
    // Move on to later segments once the body is past the end of the current one, or nearer
    // to one of the next few than to this one (a body that swung wide of a short leg).
    while (segment_ + 2 < path_.size() && Along(path_[segment_], path_[segment_ + 1], from) >= 1.0f) ++segment_;
    auto distance = [this, from](size_t i) {
        const glm::vec2 a = path_[i], b = path_[i + 1];
        return glm::length(a + (b - a) * Along(a, b, from) - from);
    };
    size_t nearest = segment_;
    for (size_t i = segment_ + 1; i + 1 < path_.size() && i <= segment_ + 3; ++i)
        if (distance(i) + 0.5f < distance(nearest)) nearest = i;
    segment_ = nearest;
    if (path_.size() == 1) return path_[0];
    const glm::vec2 a = path_[segment_], b = path_[segment_ + 1];
    glm::vec2 point = a + (b - a) * Along(a, b, from);
    float left = tuning_.lookAhead;
    size_t s = segment_;
    while (true) {
        const glm::vec2 end = path_[s + 1];
        const float d = glm::length(end - point);
        if (d >= left) return point + (end - point) * (left / d);
        left -= d;
        point = end;
        if (s + 2 >= path_.size()) break;
        ++s;
    }
    // Past the end the path goes on straight, so the aim never sits still inside a turn.
    const glm::vec2 last = path_.back() - path_[path_.size() - 2];
    const float n = glm::length(last);
    return n > 1e-6f ? point + last * (left / n) : point;
}

void Pilot::CheckArrival(glm::vec2 from) {
    if (path_.empty() || arrived_) return;
    if (glm::length(path_.back() - from) < tuning_.arrive) arrived_ = true;
    // A body that has gone past the last point along the last stretch is there too.
    if (path_.size() > 1 && segment_ + 2 >= path_.size() && Along(path_[path_.size() - 2], path_.back(), from) >= 1.0f)
        arrived_ = true;
}

std::optional<glm::vec2> Pilot::Aim(glm::vec2 from) {
    if (path_.size() > 1) Carrot(from);  // advances the segment
    CheckArrival(from);
    if (arrived_) return std::nullopt;
    return Carrot(from);
}

DriveCommand Pilot::Steer(const GroundPose& pose, float speed) {
    DriveCommand c;
    if (path_.empty()) {
        c.brake = 1;
        return c;
    }
    if (path_.size() > 1) Carrot(pose.position);  // advances the segment
    CheckArrival(pose.position);
    if (arrived_) {
        c.brake = speed > 0.2f ? 1.0f : 0.0f;
        return c;
    }
    const glm::vec2 carrot = Carrot(pose.position);
    const glm::vec2 to = carrot - pose.position;
    const float angle = glm::length(to) < 1e-4f ? 0.0f : SteerAngle(pose.heading, to);
    c.steer = std::clamp(angle / glm::radians(tuning_.maxSteerDegrees), -1.0f, 1.0f);
    const float want = std::fabs(angle) > glm::radians(40.0f) ? tuning_.slow : tuning_.cruise;
    if (speed < want) {
        c.throttle = std::clamp((want - speed) * 0.8f + 0.3f, 0.0f, 1.0f);
    } else if (speed > want + 0.8f) {
        c.brake = std::clamp((speed - want) * 0.4f, 0.0f, 1.0f);
    }
    return c;
}

}  // namespace tillwick::autoplay
