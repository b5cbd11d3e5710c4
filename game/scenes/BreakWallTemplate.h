#pragma once

#include <string>

#include "platform/engine/Prefab.h"
#include "platform/engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace TavrikBattle {

class BreakWall;

// Builds breakable walls from the models of content/models and their looks (BreakWallLook):
//
//   <wall>            BreakWall (or BreakWallNotFracture), BreakWall_CrackObj when the look
//                     cracks, a trigger box around the model (as deep as the look asks) and,
//                     for a solid wall, a box the fighters bump into
//     WallObject      the intact model (DisolveController for a wall that dissolves)
//     Crack           the crack lines (hidden until the cracks show)
//     ShockEffect, CrackEffect, BreakEffect, Effect   the look's particle effects
//     <broken>        made by the wall: the model's "broken" model, one rigid body per part
//                     (layer PieceLayer, which the fighters never meet), Quendle::BreakWall
class BreakWallTemplate {
public:
    // The layer of loose pieces: they fall and pile on the arena, never on the fighters.
    static constexpr int PieceLayer = 8;
    // The mass of a loose piece, so that the look's pieceForce reads as a speed.
    static constexpr float PieceMass = 1.0f;

    // Makes `wall` (an object where the model's origin stands) the breakable wall of `model`.
    // Null, with a warning, when the model cannot be read.
    static BreakWall* Build(engine::GameObject& wall, const std::string& model, bool solid);

    // The template of a bonus object: a breakable wall of `model` that the flying enemy passes
    // through, with a follow component (off) for rows that follow the enemy's height. Empty
    // when there is no such model (the caller says so), or with a warning when the model
    // cannot be read.
    static engine::Prefab BonusObject(const std::string& model);

    // The loose pieces of a broken model, kicked by `force` (x away from the arena's middle).
    // Empty for an empty name; empty with a warning when the model cannot be read.
    static engine::Prefab Pieces(const std::string& brokenModel, engine::Vector3 force);

    // Reads and meshes what a wall of `model` is made of (its looks, effects and broken
    // pieces), so that building one later only makes objects. Says nothing of a model that
    // cannot be read: Build and BonusObject do, where they always have.
    static void Prepare(const std::string& model);
};

}  // namespace TavrikBattle
