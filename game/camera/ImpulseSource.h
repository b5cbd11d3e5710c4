#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace TavrikBattle {

// The camera rig's impulse source: GenerateImpulse(strength) starts a short shake that fades
// out over Duration seconds of game time, with an amplitude proportional to the strength
// (the match flow sends 2 for a knock-back, 6 for a killing blow). Overlapping impulses add
// up. The CameraBrain adds Offset() to the real camera's position.
//
// Each impulse shakes along its own direction in the view plane, drawn from the source's own
// generator (fixed seed), never from engine::Random: a shake must not change what the enemy
// does next, so a seeded bout plays the same with or without a camera.
class ImpulseSource : public engine::Component {
public:
    float Duration = 0.25f;              // seconds of game time
    float AmplitudePerStrength = 0.03f;  // metres of displacement per unit of strength
    float Frequency = 18.0f;             // oscillations per second

    void GenerateImpulse(float strength);

    // The summed displacement of the running impulses, in the camera's frame (x right, y up).
    engine::Vector3 Offset() const;
    bool IsShaking() const { return !m_Impulses.empty(); }

    float LastStrength() const { return m_LastStrength; }
    int ImpulseCount() const { return m_Count; }

    void Update() override;

private:
    struct Impulse {
        float strength;
        float age;
        engine::Vector3 direction;  // unit, in the view plane
        float phase;
    };
    float NextUnit();  // in [0, 1)

    std::vector<Impulse> m_Impulses;
    uint32_t m_RandomState = 0x9E3779B9u;
    float m_LastStrength = 0.0f;
    int m_Count = 0;
};

}  // namespace TavrikBattle
