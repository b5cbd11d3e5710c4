#pragma once

#include "platform/engine/Component.h"

namespace TavrikBattle {

// The camera rig's impulse source: a camera shake of a given strength.
class ImpulseSource : public engine::Component {
public:
    void GenerateImpulse(float strength);
    float LastStrength() const { return m_LastStrength; }
    int ImpulseCount() const { return m_Count; }
    bool WantsFrameCallbacks() const override { return false; }

private:
    float m_LastStrength = 0.0f;
    int m_Count = 0;
};

}  // namespace TavrikBattle
