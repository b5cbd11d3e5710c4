#pragma once

#include <functional>
#include <string>

namespace engine {
class Transform;
}

namespace GameLib {

// Plays animation states by name or hash and reports when a state starts, runs and ends.
// Handlers are added with an id that removes them again.
class IAnimationPlayer {
public:
    using StartHandler = std::function<void(int hash)>;
    using EndHandler = std::function<void(int hash)>;
    using UpdateHandler = std::function<void(int hash, float seconds)>;

    virtual ~IAnimationPlayer() = default;
    virtual void Play(const std::string& animName) = 0;
    virtual void Play(int anim) = 0;
    virtual void Crossfade(const std::string& animName, float crossFadeTime) = 0;
    virtual void Crossfade(int anim, float crossFadeTime) = 0;
    virtual void Stop() = 0;
    virtual void Resume() = 0;
    virtual float GetAnimationSpeed() const = 0;
    virtual void SetAnimationSpeed(float speed) = 0;
    virtual std::string GetCurrentAnimationName() const = 0;
    virtual int GetCurrentAnimation() const = 0;
    virtual bool IsEndCurrentAnimation() const = 0;
    virtual int AddOnStartAnimationEvent(StartHandler handler) = 0;
    virtual void RemoveOnStartAnimationEvent(int id) = 0;
    virtual int AddOnEndAnimationEvent(EndHandler handler) = 0;
    virtual void RemoveOnEndAnimationEvent(int id) = 0;
    virtual int AddOnUpdateAnimationEvent(UpdateHandler handler) = 0;
    virtual void RemoveOnUpdateAnimationEvent(int id) = 0;
    virtual engine::Transform* Transform() const = 0;
};

}  // namespace GameLib
