#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Json.h"
#include "platform/render/Curve.h"
#include "platform/render/Gradient.h"

namespace render {

// Everything that shapes a particle effect; content keeps presets of these as JSON (see
// FromJson). The defaults are a plain looping fountain.
struct ParticleSettings {
    // A value picked uniformly between min and max for each particle.
    struct Range {
        float min = 0, max = 0;
        Range() = default;
        Range(float v) : min(v), max(v) {}
        Range(float lo, float hi) : min(lo), max(hi) {}
        float Lerp(float t) const { return min + (max - min) * t; }
    };
    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
        int cycles = 1;         // how many times it fires...
        float interval = 0.1f;  // ...this far apart
    };
    enum class Space { Local, World };
    enum class StopAction { None, Disable, Destroy };  // when a stopped effect has no particles
    enum class Shape { Cone, Sphere };
    enum class RenderMode { Billboard, Stretched };  // stretched: along the motion (speed lines)

    // timing
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    StopAction stopAction = StopAction::None;
    int maxParticles = 1000;
    uint32_t randomSeed = 0;  // 0: a seed of its own, by creation order
    // each particle at birth
    Range startLifetime{5.0f};
    Range startSpeed{5.0f};
    Range startSize{1.0f};
    engine::Color startColor = engine::Color::White();
    engine::Color startColorAlt = engine::Color::White();  // birth colour is between the two
    // motion
    float gravityModifier = 0.0f;  // times the environment's particle gravity
    float drag = 0.0f;             // share of speed lost per second
    Space space = Space::Local;
    // emission
    float rateOverTime = 10.0f;  // particles per second while playing
    std::vector<Burst> bursts;
    // where particles start: a cone opens along +z from a disc of `radius`; a sphere sends
    // them outwards from inside it (from its surface with `emitFromShell`)
    Shape shape = Shape::Cone;
    float angle = 25.0f;  // cone half-angle, degrees
    float radius = 1.0f;
    bool emitFromShell = false;
    // over the particle's life (0 = birth, 1 = death)
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;  // multiplies the birth colour
    bool sizeOverLifetimeEnabled = false;
    Curve sizeOverLifetime;  // multiplies the birth size
    // drawing (with the material's texture, else a soft round spot or, stretched, a streak)
    RenderMode renderMode = RenderMode::Billboard;
    float lengthScale = 2.0f;  // stretched: length = size * lengthScale + speed * speedScale
    float speedScale = 0.0f;

    // Members by these names, all optional: duration, loop, delay, playOnAwake, unscaledTime,
    // stopAction ("none"|"disable"|"destroy"), maxParticles, seed, lifetime, speed, size
    // (a number or [min, max]), color, color2, gravity, drag, space ("local"|"world"), rate,
    // bursts [{time, count, cycles, interval}], shape {type: "cone"|"sphere", angle, radius,
    // shell}, colorOverLifetime [[t, colour], ...], sizeOverLifetime [[t, value], ...],
    // render {mode: "billboard"|"stretched", lengthScale, speedScale}. Throws
    // std::runtime_error naming the bad member.
    static ParticleSettings FromJson(const engine::Json& json);
};

}  // namespace render
