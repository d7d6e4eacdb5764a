/*
 * Emits, moves and ages particles on the CPU, and works out their size and colour from their age.
 * LateUpdate passes the frame's time to Simulate, which drops expired particles, moves the rest
 * and then emits what the rate has earned through Emit and EmitOne. Awake has to seed random_
 * before the first particle for a run to repeat. Enabled systems share one list, which OnEnable
 * joins and OnDisable and the destructor leave.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/EnabledList.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;

EnabledList<ParticleSystem>& ParticleSystemList() {
    static EnabledList<ParticleSystem> list;
    return list;
}

// Any unit vector at right angles to n.
glm::vec3 Perpendicular(const glm::vec3& n) {
    // The cross product of nearly parallel vectors is close to zero and cannot be normalised, so
    // an n close to the x axis is crossed with y instead.
    const glm::vec3 other = std::abs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(n, other));
}
}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), settings(other.settings), seed(other.seed), emitting_(other.emitting_) {}

ParticleSystem::~ParticleSystem() { ParticleSystemList().Remove(this); }

ParticleSettings ParticleSystem::Preset(ParticlePreset preset) {
    // Starts from the defaults, so what a case leaves out keeps its default: Dust stays at 300
    // particles.
    ParticleSettings s;
    switch (preset) {
        case ParticlePreset::Dust:  // kicked up behind wheels: slow, brown, swelling and fading
            s.rate = 14, s.lifetime = 1.6f, s.speed = 0.8f, s.spread = 50, s.gravity = -0.02f, s.drag = 0.8f;
            s.startSize = 0.35f, s.endSize = 1.4f;
            s.startColor = {0.62f, 0.5f, 0.36f, 0.55f}, s.endColor = {0.7f, 0.6f, 0.46f, 0};
            break;
        case ParticlePreset::WaterSpray:  // from a sprinkler or bowser: fast, narrow, falling
            s.rate = 60, s.lifetime = 1.1f, s.speed = 6, s.spread = 8, s.gravity = 1, s.drag = 0.1f;
            s.startSize = 0.08f, s.endSize = 0.25f;
            s.startColor = {0.75f, 0.88f, 1, 0.8f}, s.endColor = {0.85f, 0.93f, 1, 0};
            s.maxParticles = 400;
            break;
        case ParticlePreset::Exhaust:  // from a tractor's stack: dark, rising, spreading
            s.rate = 18, s.lifetime = 1.4f, s.speed = 1.6f, s.spread = 12, s.gravity = -0.05f, s.drag = 0.9f;
            s.startSize = 0.12f, s.endSize = 0.8f;
            s.startColor = {0.22f, 0.22f, 0.24f, 0.7f}, s.endColor = {0.45f, 0.45f, 0.47f, 0};
            break;
        case ParticlePreset::ThrownSeed:  // broadcast from a seeder: small grains in an arc
            s.rate = 40, s.lifetime = 0.9f, s.speed = 4, s.spread = 35, s.gravity = 1, s.drag = 0;
            s.startSize = 0.06f, s.endSize = 0.06f;
            s.startColor = {0.85f, 0.72f, 0.35f, 1}, s.endColor = {0.75f, 0.6f, 0.3f, 1};
            s.maxParticles = 200;
            break;
    }
    return s;
}

void ParticleSystem::Awake() {
    // The global source is drawn from only when seed is 0, so a system with its own seed does not
    // shift the global sequence for others.
    random_.Seed(seed != 0 ? seed : static_cast<uint64_t>(Random::Global().Range(1, 1 << 30)));
}
void ParticleSystem::OnEnable() { ParticleSystemList().Add(this); }
void ParticleSystem::OnDisable() {
    ParticleSystemList().Remove(this);
    Clear();  // an inactive emitter shows nothing, and starts afresh when it returns
}
const std::vector<ParticleSystem*>& ParticleSystem::Enabled() { return ParticleSystemList().All(); }

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    pending_ = 0;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Particles over the cap are dropped, not queued: with 295 alive and a cap of 300, Emit(10)
    // adds five.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    const Transform& t = transform();
    // A zero direction cannot be normalised, so it falls back to straight up.
    const glm::vec3 local = glm::length(settings.direction) > 0 ? settings.direction : glm::vec3(0, 1, 0);
    const glm::vec3 axis = glm::normalize(t.Rotation() * local);
    // Uniform over the spherical cap of the cone.
    const float cosMax = std::cos(glm::radians(std::clamp(settings.spread, 0.0f, 180.0f)));
    // Equal steps of cosine cover equal areas of a sphere, so the cosine is drawn evenly, not the
    // angle, which would crowd particles around the axis. A spread of 60 degrees draws from 0.5 to
    // 1.
    const float cosTheta = random_.Range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random_.Range(0.0f, glm::two_pi<float>());
    const glm::vec3 u = Perpendicular(axis), v = glm::cross(axis, u);
    const glm::vec3 dir = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
    const float speed = settings.speed * (1 - settings.speedVariation * random_.Value());
    // The floor keeps lifetime above zero, since SizeOf and ColorOf divide by it.
    const float life = std::max(1e-3f, settings.lifetime * (1 - settings.lifetimeVariation * random_.Value()));
    particles_.push_back({t.Position(), dir * speed, 0, life});
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const glm::vec3 pull(0, -kGravity * settings.gravity * dt, 0);
    // Stops at zero so that a long step cannot turn particles round: drag 0.9 over 2 s would give
    // -0.8.
    const float keep = std::max(0.0f, 1 - settings.drag * dt);
    size_t alive = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + pull) * keep;
        p.position += p.velocity * dt;
        // Closes the gaps in place and keeps the order: if B of A, B, C has expired, C moves to
        // slot 1 and the resize leaves two.
        particles_[alive++] = p;
    }
    particles_.resize(alive);
    if (emitting_) {
        // Whole particles are emitted and the fraction waits: rate 10 over 0.25 s makes 2.5, so
        // two leave now and 0.5 carries over. Emitting after the move lets new particles start at
        // the emitter with age 0.
        pending_ += std::max(0.0f, settings.rate) * dt;
        const int n = static_cast<int>(pending_);
        pending_ -= static_cast<float>(n);
        Emit(n);
    }
}

void ParticleSystem::LateUpdate() { Simulate(Time::DeltaTime()); }

float ParticleSystem::SizeOf(const Particle& p) const {
    // Reads the settings as they are now, so changing them also alters particles already alive.
    return glm::mix(settings.startSize, settings.endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}
glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return glm::mix(settings.startColor, settings.endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

}  // namespace engine
