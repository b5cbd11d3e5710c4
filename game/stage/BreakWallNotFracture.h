#pragma once

#include "game/stage/BreakWall.h"

namespace TavrikBattle {

class DisolveController;

// A breakable wall that dissolves where it stands instead of falling apart: when it breaks its
// model stays and melts away (with a particle burst), while its colliders are already off.
class BreakWallNotFracture : public BreakWall {
public:
    engine::Ref<DisolveController> _breakWallObj;
    engine::Ref<render::ParticleSystem> _particleEF;  // optional

    void PlayEffect();
    void WallObjectSetActive(bool flag) override;

    void Start() override;
};

}  // namespace TavrikBattle
