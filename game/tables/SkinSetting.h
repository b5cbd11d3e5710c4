#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/tables/HatSkin.h"
#include "game/tables/MaterialSkin.h"
#include "platform/engine/Json.h"

namespace TavrikBattle {

// The skin catalogue: the hats and eye pieces and the body materials the player can own, and
// the body materials, hats and weapons enemies use. Loaded on first use and kept for the life
// of the process.
//
// content/settings/SkinSetting.json:
//   {
//     "CharacterMaterialList": ["EnemyBody_Crimson", ...],   enemy body materials, by the
//                                                            stage's EnemyMaterialId
//     "WeaponPrefabList": ["Weapon_Bat", ...],               weapon models, by EnemyWeaponId
//     "HatSkinList": [ {"ID": "HAT_01", "Prefab": "Hat_TopHat", "IconSprite": "Icon_HAT_01",
//                       "SkinType": "Hat" | "Eye"}, ... ],   also the enemy hats, by EnemyHatId
//     "MaterialSkinList": [ {"ID": "MAT_01", "Material": "SkinBody_Snow",
//                            "IconSprite": "Icon_MAT_01"}, ... ]
//   }
// Materials are resource names of content/materials/*.json, models of content/models/**.json,
// icons of content/icons/*.json. An empty name means none.
class SkinSetting {
public:
    static constexpr const char* kResourceName = "SkinSetting";

    std::vector<std::string> CharacterMaterialList;
    std::vector<std::string> WeaponPrefabList;
    std::vector<HatSkin> HatSkinList;
    std::vector<MaterialSkin> MaterialSkinList;

    // The cached catalogue, loaded from "SkinSetting" when nothing is cached (an empty
    // catalogue, after the loader's warning, when the asset is missing or malformed).
    static SkinSetting* Instance();
    // Forgets the cached catalogue; the next Instance loads it again (tools and tests).
    static void DestroyInstance();
    // Throws std::runtime_error naming the member that is not of its kind.
    static std::shared_ptr<SkinSetting> FromJson(const engine::Json& json);

    // Id lookups compare exactly and scan in list order: a duplicated id gives its first entry.
    const HatSkin* GetHatSkin(std::string_view id) const;
    const MaterialSkin* GetMaterialSkin(std::string_view id) const;
    // The material of that material skin; empty for none.
    std::string GetSkinMaterial(std::string_view id) const;
    // The model of the first hat with that id; empty for none.
    std::string GetHatPrefab(std::string_view id) const;
    // The model of the first hat whose id is that of entry `index` of HatSkinList. A negative
    // index is no hat (empty); one past the end is held within the list, with a warning.
    std::string GetHatPrefab(int index) const;
    // Entry `id` of CharacterMaterialList, held within the list (with a warning) when outside.
    std::string GetCharacterMaterial(int id) const;
    // Entry `id` of WeaponPrefabList: negative is unarmed (empty); past the end is held within
    // the list, with a warning.
    std::string GetWeaponPrefab(int id) const;

private:
    static std::shared_ptr<SkinSetting> s_instance;
};

}  // namespace TavrikBattle
