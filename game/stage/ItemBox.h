#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}
namespace physics {
class Collider;
class Rigidbody;
}  // namespace physics
namespace render {
class ParticleSystem;
}

namespace TavrikBattle {

class DisolveController;
class UITextElement;

// A stage decoration: a box hanging from a balloon on a rope. The first thing to fly into its
// trigger volume bursts the balloon and drops the box, which opens where it lands and shows a
// coin amount. The amount is only shown; nobody's coins change.
//
// The box body (_itemboxCollider's object) carries the box's rigid body, held up (no gravity,
// collider off) until the fall starts, and its ItemBoxCheckGround. The coin label stands on a
// screen canvas of its own over the box, and goes with the box.
class ItemBox : public engine::Component {
public:
    // designer fields
    engine::Ref<physics::Collider> _itemboxCollider;
    engine::Ref<DisolveController> _balloon;
    engine::Ref<engine::GameObject> _ropeModel;
    engine::Ref<render::ParticleSystem> _balloonEF;
    engine::Ref<render::ParticleSystem> _hitEF;
    engine::Ref<UITextElement> _displayCoin;  // the coin amount label, optional

    int AddCoin() const { return _addCoin; }
    void SetAddCoin(int coin) { _addCoin = coin; }
    bool FallStarted() const { return _fallStarted; }
    // The amount as the coin label shows it (empty without a label).
    std::string DisplayCoinText() const;

    void Init();
    void StartFall();
    void UpdateDisplayCoin(int value);

    void Start() override { Init(); }
    void OnTriggerEnter(physics::Collider* other) override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    int _addCoin = 0;
    engine::Ref<physics::Collider> _thisCollider;
    engine::Ref<physics::Rigidbody> _itemboxRigidBody;
    bool _fallStarted = false;
};

}  // namespace TavrikBattle
