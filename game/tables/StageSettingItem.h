#pragma once

#include "game/tables/StageType.h"

namespace TavrikBattle {

// One level's entry of the stage catalogue: the arena and the enemy's looks and strength.
struct StageSettingItem {
    int EnemyMaterialId = 0;  // index into SkinSetting's CharacterMaterialList
    int EnemyHatId = 0;       // index into SkinSetting's HatSkinList; negative is no hat
    int EnemyWeaponId = 0;    // index into SkinSetting's WeaponPrefabList; negative is unarmed
    int EnemyAtkLevel = 0;
    int EnemyDefLevel = 0;  // negative levels occur in the default tuning
    StageType StagePrefabType = StageType::BuildingDay;
};

}  // namespace TavrikBattle
