#pragma once

#include <string>

#include "game/enemy/EnemyAction.h"

namespace TavrikBattle {

// Stand still until the time is over. Takes no parameters.
class EnemyAction_L_Stop : public EnemyAction {
public:
    EnemyAction_L_Stop(TavrikBattle::Enemy& enemy, float actionTime, float param1, float param2);

    std::string Desc() const override { return "L:一定時間停止"; }
};

}  // namespace TavrikBattle
