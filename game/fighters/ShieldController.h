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
// gives way. While it has life, a blow that reaches its defence volume is blocked (the fighter's
// hit pool gives the shield precedence over the body); the blow that takes its last life breaks
// it, and from then on its defence volume is off, so blows reach the body behind it.
class ShieldController : public GameLib::BaseGameObject {
public:
    static constexpr int DefaultShieldLife = 3;

    std::vector<engine::GameObject*> _shieldModels;  // most worn first
    int _shieldLife = DefaultShieldLife;
    render::ParticleSystem* _shieldDamageEF = nullptr;
    engine::GameObject* _breakedWallObj = nullptr;

    // Life from the setting ShieldLife, the look that goes with it, the defence volume on.
    void Init();
    // One blow blocked: a life less, the next look; a spark and a light haptic while life
    // remains, the broken shield, a heavy haptic and NotificationBreakShield when none does
    // (again at every blow on a shield already broken).
    void HitShield();
    // With c looks and k = min(life, c - 1), only look k - 1 shows (none at k = 0); every look
    // is put back on the shield (zero position, no rotation).
    void UpdateShieldModel(int shieldLife);
    bool IsBroken() const { return _shieldLife <= 0; }

    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetDefenceEnabled(bool enabled);
};

}  // namespace TavrikBattle
