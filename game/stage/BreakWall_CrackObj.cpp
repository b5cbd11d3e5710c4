/*
 * Shows a wall's damage from the life value that BreakWall passes in after each hit. SetWallLife
 * picks the stage: nothing above DisplayTiming, cracks at or below it, and break particles at zero
 * or less.
 */
#include "game/stage/BreakWall_CrackObj.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace TavrikBattle {

void BreakWall_CrackObj::Awake() {
    if (engine::GameObject* crack = _crackModel.Get()) crack->SetActive(false);
}

void BreakWall_CrackObj::SetWallLife(int value) {
    engine::GameObject* crack = _crackModel.Get();
    // Without a crack model nothing below runs: the life is not stored and no particles or
    // material change follow.
    if (!crack) return;
    _wallLife = value;
    if (value <= 0) {
        crack->SetActive(false);
        PlayBreakParticle();
    } else if (DisplayTiming >= value) {
        // With DisplayTiming 2 this runs at life 2 and again at life 1, so the sparks replay on
        // each such hit.
        crack->SetActive(true);
        PlayCrackParticle();
        SetMatToWall();
    }
}

void BreakWall_CrackObj::PlayCrackParticle() {
    if (render::ParticleSystem* p = _crackParticle.Get()) p->Play();
}

void BreakWall_CrackObj::PlayBreakParticle() {
    if (render::ParticleSystem* p = _breakParticle.Get()) p->Play();
}

void BreakWall_CrackObj::SetMatToWall() {
    render::Renderer* wall = _baseWallModel.Get();
    if (!wall || !_crackedWallMat) return;
    std::vector<std::shared_ptr<render::Material>> materials = wall->sharedMaterials();
    if (_crackedSlots.empty()) {
        for (auto& m : materials)
            m = _crackedWallMat;
    } else {
        // Slots outside the renderer's material list are skipped, so a list made for another model
        // does no harm.
        for (int slot : _crackedSlots)
            if (slot >= 0 && slot < static_cast<int>(materials.size()))
                materials[static_cast<size_t>(slot)] = _crackedWallMat;
    }
    wall->SetSharedMaterials(std::move(materials));
}

}  // namespace TavrikBattle
