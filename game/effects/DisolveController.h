#pragma once

#include <string>

#include "game/effects/MaterialValueAnimator.h"

namespace TavrikBattle {

// Dissolves (or restores) its renderers by animating "_DisolvePow". Before its first frame it
// gives each renderer a private copy but leaves the value as the material has it. An animation
// clip or the scene starts the effect by setting StartAnime: the next frame clears the flag and
// plays the animation in the IsIncrease direction.
class DisolveController : public MaterialValueAnimator {
public:
    std::string _disolveName = "_DisolvePow";
    bool StartAnime = false;

    void Start() override;
    void Update() override;

protected:
    const std::string& PropertyName() const override { return _disolveName; }
};

}  // namespace TavrikBattle
