#pragma once

#include "platform/engine/Component.h"
#include "platform/physics/Collider.h"
#include "platform/rx/Subject.h"

namespace TavrikBattle {

// Sits on the falling part of a thunderbolt and tells its listeners of every collider that
// enters the part's trigger volume.
class ThunderCheckLanding : public engine::Component {
public:
    rx::Subject<physics::Collider*> Event;

    void OnTriggerEnter(physics::Collider* other) override;
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace TavrikBattle
