#pragma once

#include <vector>

#include "game/core/BaseGameObject.h"

namespace engine {
class GameObject;
}
namespace render {
class ParticleSystem;
}

namespace TavrikBattle {

// The enemy's shield, on the shield object (switched on and off by the fighter's SetShield).
// Its looks by wear, its life, the spark of a blocked blow and the broken shield shown when it
// gives way. Blocking comes with the hit logic.
class ShieldController : public GameLib::BaseGameObject {
public:
    static constexpr int DefaultShieldLife = 3;

    std::vector<engine::GameObject*> _shieldModels;  // most worn first
    int _shieldLife = DefaultShieldLife;
    render::ParticleSystem* _shieldDamageEF = nullptr;
    engine::GameObject* _breakedWallObj = nullptr;

    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace TavrikBattle
