#pragma once

#include "game/effects/TexSheetAnimation.h"
#include "game/effects/ThunderCheckLanding.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/rx/Subscription.h"

namespace TavrikBattle {

// A thunderbolt started from the scene: Play() drops its falling part from the effect's origin
// until the part's trigger touches something, then the falling look gives way to the landing
// burst.
class ThunderVFX : public engine::Component {
public:
    // designer fields; any may be empty
    engine::Ref<ThunderCheckLanding> _thunderMain;  // the falling part
    engine::Ref<engine::GameObject> _thunderFall;   // shown while falling
    engine::Ref<TexSheetAnimation> _thunderBody;
    engine::Ref<render::ParticleSystem> _thunderEdge;
    engine::Ref<render::ParticleSystem> _thunderLand;
    float _speed = 2.0f;  // units per second, down

    void Play();
    bool Fell() const { return _fell; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void OnLanding(physics::Collider* other);

    bool _fell = true;  // idle, or landed
    rx::Subscription m_Landing;
    engine::Ref<ThunderCheckLanding> m_SubscribedTo;  // whose event m_Landing listens to
};

}  // namespace TavrikBattle
