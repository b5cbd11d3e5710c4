/*
 * Runs a bolt's fall on one flag, _fell: Play clears it, Update lowers the part while it is clear,
 * and the first landing sets it again. Subscribe is called from Awake, Start and Play, so a part
 * assigned late is still heard.
 */
#include "game/effects/ThunderVFX.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace TavrikBattle {

void ThunderVFX::Awake() {
    _fell = true;
    Subscribe();
}

// Objects wired up after creation (rather than in a template) get their landing event here.
void ThunderVFX::Start() {
    Subscribe();
}

void ThunderVFX::OnDestroy() {
    m_Landing.Dispose();
    m_SubscribedTo.Reset();
}

void ThunderVFX::Subscribe() {
    ThunderCheckLanding* main = _thunderMain.Get();
    // Already listening to this part: a second subscription would report each landing twice.
    if (!main || m_SubscribedTo.Get() == main) return;
    m_Landing.Dispose();
    m_Landing = main->Event.Subscribe([this](physics::Collider* other) { OnLanding(other); });
    m_SubscribedTo = main;
}

void ThunderVFX::Play() {
    Subscribe();
    _fell = false;
    if (_thunderFall) _thunderFall->SetActive(true);
    if (_thunderEdge) _thunderEdge->Play();
    if (_thunderBody) _thunderBody->ResetAndPlay();
    if (_thunderMain) _thunderMain->transform()->SetLocalPosition(engine::Vector3::Zero());
}

void ThunderVFX::Update() {
    if (_fell || !_thunderMain) return;
    engine::Transform* main = _thunderMain->transform();
    engine::Vector3 p = main->LocalPosition();
    p.y -= _speed * engine::Time::DeltaTime();
    main->SetLocalPosition(p);
}

void ThunderVFX::OnLanding(physics::Collider* /*other*/) {
    // More colliders may enter after the first; the burst must play once per fall.
    if (_fell) return;
    if (_thunderEdge) _thunderEdge->Stop();
    if (_thunderLand) _thunderLand->Play();
    if (_thunderFall) _thunderFall->SetActive(false);
    _fell = true;
}

}  // namespace TavrikBattle
