/*
 * Keeps the two clocks of a running pattern and turns its moves into single pushes on the
 * controller. Both clocks advance before UpdateState, so a state's waits already include the
 * current frame.
 */
#include "game/enemy/EnemyAction.h"

#include "game/enemy/Enemy.h"
#include "game/fighters/Player.h"

namespace TavrikBattle {

using engine::Vector3;

EnemyAction::EnemyAction(TavrikBattle::Enemy& enemy, float actionTime)
    : Enemy(enemy), ActionTime(actionTime) {}

bool EnemyAction::Update() {
    const float dt = Enemy.DeltaTime();
    m_ActionTimeCount += dt;
    // Reaching the limit exactly still acts: with ActionTime 3 and steps of 0.5, the sixth step
    // runs and the seventh ends the pattern.
    if (m_ActionTimeCount > ActionTime) return false;
    m_StateTime += dt;
    UpdateState();
    return true;
}

bool EnemyAction::IsReady(float waitTime) const {
    return m_StateTime > waitTime && Enemy.IsGround();
}

bool EnemyAction::IsClose() const {
    return (Enemy.TargetPosition() - Enemy.transform()->Position()).Magnitude() < ATTACK_RANGE;
}

Vector3 EnemyAction::TargetDirection() const {
    return (Enemy.TargetPosition() - Enemy.transform()->Position()).Normalized();
}

void EnemyAction::PushToward(float speed, float up) {
    // `up` is added after scaling, so speed never changes the hop's height.
    Enemy.Push(TargetDirection() * speed + Vector3{0, up, 0});
}

void EnemyAction::PushAway(float speed) {
    Enemy.Push(TargetDirection() * -speed + Vector3{0, HOP_HEIGHT, 0});
}

void EnemyAction::Jump(float speed) {
    Enemy.Push({0, speed, 0});
}

void EnemyAction::Attack() {
    Enemy.Attack();
}

}  // namespace TavrikBattle
