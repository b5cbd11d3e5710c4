#pragma once

#include "platform/engine/Component.h"

namespace TavrikBattle {

// Destroys its object once it has lived AliveTime seconds of game time.
class DestroyFromTime : public engine::Component {
public:
    float AliveTime = 1.0f;
    float m_TimeCount = 0.0f;

    void Update() override;
};

}  // namespace TavrikBattle
