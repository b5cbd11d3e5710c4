#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Component.h"

namespace physics {
class Collider;
}

namespace TavrikBattle {

class Player;

// A defence volume of a fighter (a trigger tagged "Player" or "Enemy"): where a blow lands
// decides the hurt reaction, and one of them is the fighter's weak point. Every attack volume
// that starts to overlap it while its owner is alive joins the owner's hit pool, which the owner
// resolves once per frame.
class CharacterDefHit : public engine::Component {
public:
    enum class HitSite { High = 0, Middle = 1, Low = 2, Shield = 3 };

    TavrikBattle::Player* Player = nullptr;  // set by the fighter at its creation
    HitSite Site = HitSite::High;
    physics::Collider* Collider = nullptr;  // its own collider, looked up when created

    // "High", "Middle", "Low", "Shield"; nothing for any other name.
    static std::optional<HitSite> SiteFromName(std::string_view name);
    static const char* ToString(HitSite site);

    void OnTriggerEnter(physics::Collider* other) override;

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }
};

}  // namespace TavrikBattle
