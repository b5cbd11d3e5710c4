#pragma once

#include <string>

#include "game/fighters/ActionType.h"
#include "platform/engine/Color.h"

namespace GameLib {

// What the fighter asks of its animation: actions, hit stops, shakes.
class IActionPlayer {
public:
    virtual ~IActionPlayer() = default;
    virtual void Play(ActionType action) = 0;
    virtual void StartHitStop(float stopTime, float speed, float delayTime) = 0;
    virtual void StartShake(float shakeTime, float strength) = 0;
    virtual void ChangeColor(engine::Color color, float time) = 0;
    virtual ActionType GetCurrentAction() const = 0;
    virtual std::string GetCurrentAnimationName() const = 0;
};

}  // namespace GameLib
