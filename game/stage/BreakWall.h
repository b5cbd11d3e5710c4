#pragma once

#include <string>
#include <vector>

#include "game/core/GameEventHandle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/UiEvent.h"

namespace engine {
class GameObject;
}
namespace physics {
class Collider;
struct Collision;
}  // namespace physics
namespace render {
class ParticleSystem;
}

namespace TavrikBattle {

class BreakWall_CrackObj;
class Player;

// A wall a flying fighter smashes: the side walls of the walled arenas and the objects of the
// bonus rows. A ragdolled fighter moving into it (through its trigger volume or against its
// solid collider) costs it a point of life: it cracks, sparks and throws the fighter back. The
// hit that takes its last point breaks it: the intact model goes, the loose pieces show and
// scatter, the fighter flies on, and the listeners of OnBreakWallEvent hear of it once.
//
// The wall's colliders are those on its own object; they are switched off when it breaks.
class BreakWall : public engine::Component {
public:
    // designer fields
    engine::Ref<engine::GameObject> WallObject;    // the intact model
    engine::Prefab BreakedWallObject;              // the wall in loose pieces (optional)
    engine::Ref<BreakWall_CrackObj> _crackModel;   // optional
    engine::Ref<render::ParticleSystem> _shockEF;  // optional
    bool WallLifeRemoteConfig = true;              // take the life from the WallLife setting
    int WallLife = 3;

    ui::UiEvent<> OnBreakWallEvent;

    bool IsBreak() const { return m_bBreak; }
    engine::GameObject* BreakWallInstance() const { return m_BreakWallInstance.Get(); }

    // A fresh broken-wall instance (inactive) and the intact wall shown with its colliders on;
    // life and the broken flag stay as they are.
    void CreateWallObject();
    void ExecBreakWall();
    void SetValueToCrackModel(int value);
    void PlayShockEF(engine::Vector3 position);
    virtual void WallObjectSetActive(bool flag);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(physics::Collider* other) override;
    void OnCollisionEnter(const physics::Collision& collision) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Hit(const physics::Collider& other, engine::Vector3 contact);
    void OnNotificationInitLevel(GameLib::GameEvent& e);
    void LogWall(const std::string& what, const std::vector<const char*>& sounds) const;

    engine::Ref<engine::GameObject> m_BreakWallInstance;
    std::vector<engine::Ref<physics::Collider>> m_Collider;
    GameLib::GameEventHandle m_InitLevelHandle;
    bool m_bBreak = false;
};

}  // namespace TavrikBattle
