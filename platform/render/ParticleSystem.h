#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/render/ParticleSettings.h"
#include "platform/render/Renderer.h"

namespace render {

// CPU particles. Both backends run the same emission and lifetimes, so IsAlive, particle
// counts and the stop action (disable or destroy the object when done) behave the same with
// and without a window; headless runs skip the motion, which only the window draws. Particles
// take their random numbers from generators of their own: effects never disturb the game's
// shared random sequence.
//
// Play, Stop, Clear and IsAlive act on the effects under this object too unless told not to.
class ParticleSystem : public Renderer {
public:
    struct Particle {
        engine::Vector3 position;  // local or world, by the simulation space
        engine::Vector3 velocity;
        engine::Color startColor = engine::Color::White();
        engine::Color color = engine::Color::White();
        float startSize = 1;
        float size = 1;
        float age = 0;
        float lifetime = 1;
    };

    ParticleSystem();
    explicit ParticleSystem(ParticleSettings settings);

    Kind GetKind() const override { return Kind::Particles; }
    ParticleSettings& Settings() { return settings_; }
    const ParticleSettings& Settings() const { return settings_; }
    void SetSettings(ParticleSettings s) { settings_ = std::move(s); }

    void Play(bool withChildren = true);
    // Stops emitting; the particles out there live on unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool IsPlaying() const { return playing_; }    // emitting (or waiting out its start delay)
    bool IsAlive(bool withChildren = true) const;  // playing or with particles left
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    float Time() const { return cycleTime_; }  // seconds into the current cycle
    const std::vector<Particle>& Particles() const { return particles_; }
    engine::Vector3 WorldPosition(const Particle& p) const;
    // What each particle is drawn with under `material`: its own texture, else a soft round
    // spot for billboards or a streak tapering at both ends for stretched particles, so an
    // effect never shows as hard-edged squares for want of a texture.
    const Texture& Sprite(const Material& material) const;

    // Advances `dt` seconds with full motion, as a frame with a window would.
    void Simulate(float dt) { Advance(dt, true); }
    // One frame's step; true when the stop action is due now (the render system applies it
    // after stepping every effect).
    bool Advance(float dt, bool motion);
    void ApplyStopAction();

    Bounds WorldBounds() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Stream {
        uint64_t state = 0;
        float Next();  // uniform in [0, 1)
    };
    void Restart();
    void EmitOver(float t0, float t1, bool motion);
    void Spawn(int count, bool motion);
    std::vector<ParticleSystem*> Children() const;

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    Stream lifeRandom_;    // lifetimes only, so counts match whether or not motion runs
    Stream motionRandom_;  // everything else
    bool playing_ = false;
    bool pendingStopAction_ = false;
    float cycleTime_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
};

}  // namespace render
