#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace anim {
class Animator;
}
namespace physics {
struct Collision;
}
namespace render {
class ParticleSystem;
}
namespace ui {
class RectTransform;
}

namespace TavrikBattle {

// The body of an item box: the first time it lands on anything it plays its opening
// animation, whose events puff the box effect (PlayBoxEffect) and raise the coin label
// (DisplayCoins).
class ItemBoxCheckGround : public engine::Component {
public:
    // The coin label rises to this height (canvas units) over this time when it shows.
    static constexpr float CoinDisplayY = 70.0f;
    static constexpr float CoinDisplayTime = 0.7f;

    // designer fields
    engine::Ref<anim::Animator> _animator;
    std::string _triggerName = "Open";
    engine::Ref<render::ParticleSystem> _boxEF;
    engine::Ref<ui::RectTransform> _coinDisplay;

    bool Opened() const { return _opened; }

    void Init();
    void PlayBoxEffect();
    void DisplayCoins();

    void Start() override { Init(); }
    void OnCollisionEnter(const physics::Collision& collision) override;
    bool OnMessage(std::string_view method, const std::any& arg) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    bool _opened = false;
};

}  // namespace TavrikBattle
