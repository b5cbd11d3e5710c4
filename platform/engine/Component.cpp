/*
 * Turns enable changes into runtime callbacks and hands coroutines to the current runtime with
 * this component as their owner.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Runtime.h"

namespace engine {

Component::~Component() = default;

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_->ActiveInHierarchy() && awoken_;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored here; before Awake, on an inactive object or with destruction
    // pending, it changes without a callback.
    if (!awoken_ || !gameObject_->ActiveInHierarchy() || destroyPending_) return;
    Runtime& rt = Runtime::Current();
    if (on)
        rt.CallOnEnable(this);
    else
        rt.CallOnDisable(this);
}

RoutineId Component::StartCoroutine(Routine routine) {
    return Runtime::Current().StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    Runtime::Current().StopRoutine(id);
}

void Component::StopAllCoroutines() {
    Runtime::Current().StopRoutines(this);
}

}  // namespace engine
