#include "game/fighters/JointActionPlayer.h"

namespace TavrikBattle {

void JointActionPlayer::StartHitStop(float stopTime, float speed, float delayTime) {
    ActionPlayer::StartHitStop(stopTime, speed, delayTime);
    if (delayTime == 0) SetAnimationSpeed(speed);
}

void JointActionPlayer::ResumeHitStop() {
    ActionPlayer::ResumeHitStop();
    SetAnimationSpeed(1);
}

void JointActionPlayer::SetAnimationSpeed(float speed) {
    // What the anchors should do with the speed is not settled yet; they are left as they are.
    (void)speed;
    for (JointAnchorPoint* point : JointAnchorPointList)
        (void)point;
}

}  // namespace TavrikBattle
