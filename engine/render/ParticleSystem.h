#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {

// How a particle system emits and how its particles move and look over their life.
struct ParticleSettings {
    float rate = 10;                 // particles per second while emitting
    float lifetime = 1.5f;           // seconds
    float lifetimeVariation = 0.2f;  // each particle lives up to this fraction shorter
    float speed = 2;                 // metres per second at birth
    float speedVariation = 0.2f;     // each particle starts up to this fraction slower
    float spread = 20;               // half-angle, degrees, of the cone particles leave in
    glm::vec3 direction{0, 1, 0};    // the cone's axis, in the emitter's local space
    float gravity = 0;               // multiples of 9.81 m/s² pulling down
    float drag = 0;                  // fraction of velocity lost per second
    float startSize = 0.2f;          // metres across
    float endSize = 0.5f;
    glm::vec4 startColor{1};
    glm::vec4 endColor{1, 1, 1, 0};
    int maxParticles = 300;
};

// The ready-made looks of a farm.
enum class ParticlePreset { Dust, WaterSpray, Exhaust, ThrownSeed };

// One live particle, in world space.
struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
};

// Emits camera-facing particles from its object while active and emitting. Particles live in
// world space (a moving tractor leaves its exhaust behind), move in game time on the CPU and
// draw from a seeded random source, so a run repeats exactly.
class ParticleSystem final : public Component {
    TW_COMPONENT(ParticleSystem)
public:
    ParticleSystem() = default;
    // A copy (Instantiate) emits the same way but starts with no particles and its own seed.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    ParticleSettings settings;
    // 0: seeded from the global random source when the system wakes; otherwise this seed.
    uint64_t seed = 0;

    static ParticleSettings Preset(ParticlePreset preset);
    void ApplyPreset(ParticlePreset preset) { settings = Preset(preset); }

    // Starts or stops continuous emission; stopping lets live particles finish unless cleared.
    void Play() { emitting_ = true; }
    void Stop(bool clear = false);
    bool isEmitting() const { return emitting_; }
    // Emits a burst now (thrown seed), whether emitting or not; the cap still applies.
    void Emit(int count);
    void Clear();

    const std::vector<Particle>& Particles() const { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Size and colour of a particle at its age.
    float SizeOf(const Particle& p) const;
    glm::vec4 ColorOf(const Particle& p) const;
    // Advances the particles by that many seconds of game time (the frame's late update does this).
    void Simulate(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static const std::vector<ParticleSystem*>& Enabled();

private:
    void EmitOne();
    std::vector<Particle> particles_;
    Random random_;
    float pending_ = 0;  // fractional particles carried to the next frame
    bool emitting_ = true;
};

}  // namespace engine
