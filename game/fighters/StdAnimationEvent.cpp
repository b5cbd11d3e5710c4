/*
 * Turns a message name and a loosely typed argument into one action on the object or its root.
 * OnMessage picks the method by name, and StringArg or FloatArg unpacks the argument first. The
 * animator and audio source are looked up on the component's own object and kept for later calls,
 * while the root and the colliders are set from outside and may be null. The methods are public,
 * so code can call them without going through a message.
 */
#include "game/fighters/StdAnimationEvent.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

namespace TavrikBattle {

namespace {

// The cast matches the exact stored type. An any holding a const char* instead of a std::string
// therefore gives an empty string, as an empty any does.
std::string StringArg(const std::any& arg) {
    if (const auto* s = std::any_cast<std::string>(&arg)) return *s;
    return {};
}

// An int is accepted as well, so a time scale given as 2 becomes 2.0f. A stored double matches
// neither cast and yields the fallback.
float FloatArg(const std::any& arg, float fallback) {
    if (const auto* f = std::any_cast<float>(&arg)) return *f;
    if (const auto* i = std::any_cast<int>(&arg)) return static_cast<float>(*i);
    return fallback;
}

}  // namespace

void StdAnimationEvent::Start() {
    m_Animator = GetComponent<anim::Animator>();
}

bool StdAnimationEvent::OnMessage(std::string_view method, const std::any& arg) {
    if (method == "PlaySound")
        PlaySound(StringArg(arg));
    else if (method == "PlayAnimation")
        PlayAnimation(StringArg(arg));
    else if (method == "CreateObject")
        CreateObject(StringArg(arg));
    else if (method == "CreateObjectDirection")
        CreateObjectDirection(StringArg(arg));
    else if (method == "DestroyMe")
        DestroyMe();
    else if (method == "EnableCollision")
        EnableCollision();
    else if (method == "DisableCollision")
        DisableCollision();
    else if (method == "SendMessageRoot")
        SendMessageRoot(StringArg(arg));
    else if (method == "ShakeCamera")
        ShakeCamera();
    else if (method == "SetTimeScale")
        SetTimeScale(FloatArg(arg, 1.0f));
    else if (method == "Shake")
        Shake();
    else
        return false;
    return true;
}

void StdAnimationEvent::PlaySound(const std::string& sound) {
    auto clip = audio::AudioClip::Load(sound);
    if (!clip) return;  // the loader has said which
    // Looked up on the first sound that loads, and added if the object has none. Later sounds
    // reuse the same source.
    if (!m_AudioSource) {
        m_AudioSource = GetComponent<audio::AudioSource>();
        if (!m_AudioSource) m_AudioSource = gameObject()->AddComponent<audio::AudioSource>();
    }
    m_AudioSource->PlayOneShot(clip);
}

void StdAnimationEvent::PlayAnimation(const std::string& name) {
    if (!m_Animator) m_Animator = GetComponent<anim::Animator>();
    if (m_Animator && !name.empty()) m_Animator->Play(name, 0, 0.0f);
}

// Copies the position but not the rotation, which CreateObjectDirection adds. Returns null when
// the template cannot be loaded, and OnMessage ignores the result.
engine::GameObject* StdAnimationEvent::CreateObject(const std::string& createObj) {
    engine::Prefab prefab = engine::Resources::LoadPrefab(createObj);
    if (!prefab) return nullptr;
    engine::GameObject* go = prefab.Instantiate();
    go->transform()->SetPosition(transform()->Position());
    return go;
}

engine::GameObject* StdAnimationEvent::CreateObjectDirection(const std::string& createObj) {
    engine::GameObject* go = CreateObject(createObj);
    if (go) go->transform()->SetRotation(transform()->Rotation());
    return go;
}

void StdAnimationEvent::DestroyMe() {
    // Without a root the component's own object goes instead.
    engine::Destroy(RootObject ? RootObject : gameObject());
}

void StdAnimationEvent::EnableCollision() {
    SetCollision(true);
}

void StdAnimationEvent::DisableCollision() {
    SetCollision(false);
}

// The single collider and the list are switched together, and either may be unset. Null entries in
// the list are skipped.
void StdAnimationEvent::SetCollision(bool enabled) {
    if (TargetCollider) TargetCollider->SetEnabled(enabled);
    for (physics::Collider* c : TargetColliderList)
        if (c) c->SetEnabled(enabled);
}

void StdAnimationEvent::SendMessageRoot(const std::string& message) {
    if (!RootObject) return;
    engine::Log::Info("SendMessageRoot" + message);
    // A root that forwards to itself would never stop.
    if (message == "SendMessageRoot") return;
    RootObject->SendMessage(message);
}

void StdAnimationEvent::ShakeCamera() {}

void StdAnimationEvent::SetTimeScale(float scale) {
    engine::Time::SetTimeScale(scale);
}

void StdAnimationEvent::Shake() {
    // The previous shake is ended before the next one starts, so two shakes do not drive the same
    // transform when events come in quick succession.
    m_Shake.Kill(true);
    m_Shake = tween::ShakePosition(transform(), ShakeDuration, ShakeStrength, ShakeVibrato,
                                   ShakeRandomness, false, true);
}

}  // namespace TavrikBattle
