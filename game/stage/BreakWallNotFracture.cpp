#include "game/stage/BreakWallNotFracture.h"

#include "game/effects/DisolveController.h"
#include "platform/render/ParticleSystem.h"

namespace TavrikBattle {

void BreakWallNotFracture::Start() {
    BreakWall::Start();
    OnBreakWallEvent.AddListener([this] { PlayEffect(); });
}

void BreakWallNotFracture::WallObjectSetActive(bool flag) {
    // Hiding does nothing: the wall stays in sight until its dissolve has run.
    if (!flag) return;
    if (DisolveController* dissolve = _breakWallObj.Get()) dissolve->InitDiplay();
}

void BreakWallNotFracture::PlayEffect() {
    if (DisolveController* dissolve = _breakWallObj.Get()) dissolve->PlayAnimation();
    if (render::ParticleSystem* particles = _particleEF.Get()) particles->Play();
}

}  // namespace TavrikBattle
