#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

namespace anim {
class Animator;
}
namespace audio {
class AudioSource;
}
namespace engine {
class GameObject;
}
namespace physics {
class Collider;
}

namespace TavrikBattle {

// The receiver of general-purpose events placed on animation clips. It sits on the animated
// object; the clip names one of its methods and its argument: a sound or object template by
// resource name, a state name, a message for the root object, a time scale.
class StdAnimationEvent : public engine::Component {
public:
    static constexpr float ShakeDuration = 0.2f;
    static constexpr float ShakeStrength = 1.0f;
    static constexpr int ShakeVibrato = 20;
    static constexpr float ShakeRandomness = 90;

    engine::GameObject* RootObject = nullptr;
    physics::Collider* TargetCollider = nullptr;
    std::vector<physics::Collider*> TargetColliderList;

    void PlaySound(const std::string& sound);
    void PlayAnimation(const std::string& name);
    engine::GameObject* CreateObject(const std::string& createObj);
    engine::GameObject* CreateObjectDirection(const std::string& createObj);
    void DestroyMe();
    void EnableCollision();
    void DisableCollision();
    void SendMessageRoot(const std::string& message);
    void ShakeCamera();
    void SetTimeScale(float scale);
    void Shake();

    bool OnMessage(std::string_view method, const std::any& arg) override;
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetCollision(bool enabled);

    engine::Ref<anim::Animator> m_Animator;
    engine::Ref<audio::AudioSource> m_AudioSource;
    tween::Tween m_Shake;
};

}  // namespace TavrikBattle
