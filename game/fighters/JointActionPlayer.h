#pragma once

#include <vector>

#include "game/fighters/ActionPlayer.h"

namespace TavrikBattle {

class JointAnchorPoint;

// The action player of a fighter with limb anchors. Its own speed change does not reach the
// animation: a hit stop with a delay never slows it, one without a delay freezes it at once
// (through the base class) until the stop ends.
class JointActionPlayer : public GameLib::ActionPlayer {
public:
    std::vector<JointAnchorPoint*> JointAnchorPointList;  // designer-set

    void StartHitStop(float stopTime, float speed, float delayTime) override;
    void ResumeHitStop() override;
    void SetAnimationSpeed(float speed) override;
};

}  // namespace TavrikBattle
