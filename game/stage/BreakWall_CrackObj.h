#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}
namespace render {
class Material;
class ParticleSystem;
class Renderer;
}  // namespace render

namespace TavrikBattle {

// The cracks of a breakable wall: once its life is down to DisplayTiming the crack model shows,
// sparks fly and the wall's breakable surface takes the cracked material; at no life the cracks
// go with the break particles.
class BreakWall_CrackObj : public engine::Component {
public:
    int DisplayTiming = 1;
    engine::Ref<engine::GameObject> _crackModel;
    engine::Ref<render::Renderer> _baseWallModel;
    std::shared_ptr<render::Material> _crackedWallMat;
    // The material slots of _baseWallModel that crack (its breakable surface); none listed:
    // every slot.
    std::vector<int> _crackedSlots;
    engine::Ref<render::ParticleSystem> _crackParticle;
    engine::Ref<render::ParticleSystem> _breakParticle;

    int WallLife() const { return _wallLife; }

    void SetWallLife(int value);
    void PlayCrackParticle();
    void PlayBreakParticle();
    void SetMatToWall();

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    int _wallLife = 3;
};

}  // namespace TavrikBattle
