#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Json.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace TavrikBattle {

class ItemBox;

// Item boxes as content: their look, and where they hang on which arena
// (content/stages/ItemBoxes.json):
//
//   { "comment": "...",
//     "box": "ItemBox_Box", "lid": "ItemBox_Lid", "balloon": "ItemBox_Balloon",
//     "rope": "ItemBox_Rope",                      models
//     "controller": "ItemBoxController",           the box's opening: trigger "Open", events
//                                                  "PlayBoxEffect" and "DisplayCoins"
//     "balloonEffect": "FX_BalloonPop", "hitEffect": "FX_ItemBoxHit",
//     "boxEffect": "FX_ItemBoxOpen",
//     "arenas": { "Stage_IslandDay": [ { "position": [x, y, z], "coins": 50 }, ... ], ... } }
//
// A box is built as
//   ItemBox<n>    ItemBox, a trigger box around box, rope and balloon
//     Rope, Balloon (DisolveController), BalloonEffect, HitEffect
//     Box         Rigidbody (held up, upright), its BoxCollider (off), Animator,
//                 ItemBoxCheckGround; Lid, BoxEffect below it
// and its coin label at the scene's root
//   ItemBox<n>Coins   a screen canvas
//     Anchor          Follow2D over Box
//       Coin          UITextElement (the box's _displayCoin, the ground check's _coinDisplay)
class ItemBoxTemplate {
public:
    static constexpr const char* kResourceName = "ItemBoxes";
    // The balloon floats this high above the box's centre.
    static constexpr float BalloonHeight = 1.6f;
    // The coin label: over the stage limits' signs, under the HUD; its size and where it
    // starts, canvas units above the box's centre (it rises from there as the box opens).
    static constexpr int CoinLabelSortOrder = -10;
    static constexpr engine::Vector2 CoinLabelSize{150, 56};
    static constexpr float CoinLabelStartY = 20;

    struct Placement {
        engine::Vector3 Position;
        int Coins = 0;
    };

    std::string Box, Lid, Balloon, Rope, Controller;
    std::string BalloonEffect, HitEffect, BoxEffect;
    std::map<std::string, std::vector<Placement>, std::less<>> Arenas;

    // Throws std::runtime_error naming the bad member.
    static ItemBoxTemplate FromJson(const engine::Json& json);
    // The content file, read once; no boxes anywhere (with a warning) when it cannot be read.
    static const ItemBoxTemplate& Instance();

    // Hangs the boxes of the arena `stage` (an arena instance, named after its arena) below it.
    // Returns how many.
    int HangBoxes(engine::GameObject& stage) const;
    // Reads and meshes what the boxes of `arena` are made of, so that hanging them later only
    // builds objects (the scene load does it before the level's set-up).
    void Prepare(std::string_view arena) const;
    ItemBox* Build(engine::GameObject& parent, const std::string& name,
                   const Placement& placement) const;
};

}  // namespace TavrikBattle
