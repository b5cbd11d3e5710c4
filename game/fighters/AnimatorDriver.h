#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/fighters/IAnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace GameLib {

// The fighter's animation player: a thin layer over its animator that remembers the state it
// asked for and reports when that state starts, how far it has run and when it ends.
//
// A state counts as ended when the animator plays it on layer 0 (by short name), it does not
// loop and its normalised time has reached 1. A state the animator does not have is still
// entered (the start handlers run) but is never played, never ends and reports no progress
// until the next Play or Crossfade.
class AnimatorDriver : public engine::Component, public IAnimationPlayer {
public:
    // Designer-set: the controllers SetAnimatorContoller chooses from.
    std::vector<std::shared_ptr<const anim::AnimatorController>> AnimatorControllerList;

    // Designer-set before the component wakes; otherwise the first animator on this object
    // or below it.
    void SetAnimator(anim::Animator* animator) { m_Animator = animator; }
    anim::Animator* GetAnimator() const { return m_Animator.Get(); }

    void Play(const std::string& animName) override;
    void Play(int anim) override;
    void Crossfade(const std::string& animName, float crossFadeTime) override;
    void Crossfade(int anim, float crossFadeTime) override;
    void Stop() override;
    void Resume() override;
    float GetAnimationSpeed() const override;
    void SetAnimationSpeed(float speed) override;
    std::string GetCurrentAnimationName() const override { return m_CurrentAnimName; }
    int GetCurrentAnimation() const override { return m_CurrentStateHash; }
    bool IsEndCurrentAnimation() const override { return IsEndAnimation(m_CurrentStateHash); }
    int AddOnStartAnimationEvent(StartHandler handler) override;
    void RemoveOnStartAnimationEvent(int id) override;
    int AddOnEndAnimationEvent(EndHandler handler) override;
    void RemoveOnEndAnimationEvent(int id) override;
    int AddOnUpdateAnimationEvent(UpdateHandler handler) override;
    void RemoveOnUpdateAnimationEvent(int id) override;
    engine::Transform* Transform() const override { return transform(); }

    // Makes entry `index` of AnimatorControllerList the animator's controller; nothing for an
    // index outside the list.
    void SetAnimatorContoller(int index);

    void Awake() override;
    void Update() override;

private:
    // Handlers in the order added; safe against adding and removing from inside a handler
    // (a handler added during a call is first called the next time).
    template <class F>
    class HandlerList {
    public:
        int Add(F f) {
            entries_.emplace_back(nextId_, std::move(f));
            return nextId_++;
        }
        void Remove(int id) {
            for (auto& [eid, fn] : entries_)
                if (eid == id) fn = nullptr;
            if (depth_ == 0) Compact();
        }
        template <class... Args>
        void Invoke(Args... args) {
            ++depth_;
            const size_t n = entries_.size();
            for (size_t i = 0; i < n; ++i)
                if (entries_[i].second) entries_[i].second(args...);
            if (--depth_ == 0) Compact();
        }

    private:
        void Compact() {
            std::erase_if(entries_, [](const auto& e) { return !e.second; });
        }
        std::vector<std::pair<int, F>> entries_;
        int nextId_ = 1;
        int depth_ = 0;
    };

    bool IsEndAnimation(int hash) const;
    void StartAnimation(int hash);
    void EndAnimation();
    void UpdateAnimation();

    engine::Ref<anim::Animator> m_Animator;
    std::string m_CurrentAnimName;
    int m_CurrentStateHash = 0;
    HandlerList<StartHandler> m_OnStartAnimationEvent;
    HandlerList<EndHandler> m_OnEndAnimationEvent;
    HandlerList<UpdateHandler> m_OnUpdateAnimationEvent;
};

}  // namespace GameLib
