/*
 * Keeps a list of running shakes, each with its own strength, age, direction and phase, and sums
 * them into one offset on demand. GenerateImpulse adds an entry and Update ages the entries and
 * drops the finished ones. Offset only reads, so repeated calls between updates agree.
 */
#include "game/camera/ImpulseSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

namespace TavrikBattle {

using engine::Mathf;
using engine::Vector3;

void ImpulseSource::GenerateImpulse(float strength) {
    m_LastStrength = strength;
    ++m_Count;
    // The negated tests also turn away NaN. The strength and count above are recorded even when no
    // shake starts.
    if (!(strength > 0.0f) || !(Duration > 0.0f)) return;
    const float angle = NextUnit() * 2.0f * Mathf::PI;
    m_Impulses.push_back(
        {strength, 0.0f, {std::cos(angle), std::sin(angle), 0.0f}, NextUnit() * 2.0f * Mathf::PI});
}

Vector3 ImpulseSource::Offset() const {
    Vector3 sum;
    for (const Impulse& i : m_Impulses) {
        // Half-way through, left is 0.5 and the swing is down to a quarter.
        const float left = 1.0f - i.age / Duration;
        if (left <= 0.0f) continue;
        // a quick oscillation whose swing falls off with the square of the time left
        const float swing = std::sin(2.0f * Mathf::PI * Frequency * i.age + i.phase);
        sum += i.direction * (i.strength * AmplitudePerStrength * left * left * swing);
    }
    return sum;
}

void ImpulseSource::Update() {
    const float dt = engine::Time::DeltaTime();
    for (Impulse& i : m_Impulses)
        i.age += dt;
    std::erase_if(m_Impulses, [&](const Impulse& i) { return i.age >= Duration; });
}

float ImpulseSource::NextUnit() {
    // xorshift32: small, fast and the same on every machine
    uint32_t x = m_RandomState;
    // The state must not be zero, which these shifts would map to zero for ever; a nonzero state
    // never reaches it.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_RandomState = x;
    // A float holds 24 bits exactly, so the quotient cannot round up to 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

}  // namespace TavrikBattle
