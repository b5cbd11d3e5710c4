/*
 * Ties a subscription to a GameObject by storing a copy, which shares its dispose function, in a
 * DisposeOnDestroy component added on demand.
 */
#include "platform/rx/Subscription.h"

#include "platform/engine/GameObject.h"

namespace rx {

Subscription& Subscription::AddTo(engine::Component* owner) {
    if (!owner) return *this;
    auto* holder = owner->gameObject()->GetComponent<DisposeOnDestroy>();
    if (!holder) holder = owner->gameObject()->AddComponent<DisposeOnDestroy>();
    holder->Add(*this);
    return *this;
}

}  // namespace rx
