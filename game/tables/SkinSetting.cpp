/*
 * Reads the skin catalogue from JSON and resolves skin ids and enemy indexes to resource names. Id
 * lookups scan the lists in order; index lookups go through TableIndex::Clamp, so a number past
 * the end still gives an entry. Missing entries come back as null or an empty string. The lookups
 * work on the single catalogue cached by Instance.
 */
#include "game/tables/SkinSetting.h"

#include "game/tables/SettingJson.h"
#include "game/tables/TableIndex.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

std::shared_ptr<SkinSetting> SkinSetting::s_instance;

// When loading fails an empty catalogue is cached, so the result is never null and lookups simply
// find nothing.
SkinSetting* SkinSetting::Instance() {
    if (!s_instance) {
        s_instance = engine::Resources::Load<SkinSetting>(kResourceName);
        if (!s_instance) s_instance = std::make_shared<SkinSetting>();
    }
    return s_instance.get();
}

// Skin pointers handed out earlier point into the catalogue's lists, so drop them before calling
// this.
void SkinSetting::DestroyInstance() {
    s_instance.reset();
}

std::shared_ptr<SkinSetting> SkinSetting::FromJson(const engine::Json& json) {
    SettingJson::RequireObject(json, kResourceName);
    auto s = std::make_shared<SkinSetting>();
    s->CharacterMaterialList =
        SettingJson::StringList(json, "CharacterMaterialList", kResourceName);
    s->WeaponPrefabList = SettingJson::StringList(json, "WeaponPrefabList", kResourceName);
    int i = 0;
    for (const auto& h : SettingJson::Array(json, "HatSkinList", kResourceName)) {
        const std::string where = "SkinSetting.HatSkinList[" + std::to_string(i++) + "]";
        SettingJson::RequireObject(h, where);
        HatSkin hat;
        hat.ID = SettingJson::String(h, "ID", where);
        hat.Prefab = SettingJson::String(h, "Prefab", where);
        hat.IconSprite = SettingJson::String(h, "IconSprite", where);
        // An entry without SkinType is a hat; a name other than the two known ones is an error,
        // not a default.
        const std::string type = SettingJson::String(h, "SkinType", where, "Hat");
        if (type == "Hat")
            hat.SkinType = HatSkin::SkinTypeId::Hat;
        else if (type == "Eye")
            hat.SkinType = HatSkin::SkinTypeId::Eye;
        else
            SettingJson::Fail(where, "SkinType", "\"Hat\" or \"Eye\"");
        s->HatSkinList.push_back(std::move(hat));
    }
    // Restarted so that the paths of the material skins count from 0 again.
    i = 0;
    for (const auto& m : SettingJson::Array(json, "MaterialSkinList", kResourceName)) {
        const std::string where = "SkinSetting.MaterialSkinList[" + std::to_string(i++) + "]";
        SettingJson::RequireObject(m, where);
        MaterialSkin mat;
        mat.ID = SettingJson::String(m, "ID", where);
        mat.Material = SettingJson::String(m, "Material", where);
        mat.IconSprite = SettingJson::String(m, "IconSprite", where);
        s->MaterialSkinList.push_back(std::move(mat));
    }
    return s;
}

// The pointer leads into HatSkinList and holds only while that list is unchanged.
const HatSkin* SkinSetting::GetHatSkin(std::string_view id) const {
    for (const auto& h : HatSkinList)
        if (h.ID == id) return &h;
    return nullptr;
}

const MaterialSkin* SkinSetting::GetMaterialSkin(std::string_view id) const {
    for (const auto& m : MaterialSkinList)
        if (m.ID == id) return &m;
    return nullptr;
}

// Empty both for an unknown id and for a skin whose Material is empty; use GetMaterialSkin to tell
// them apart.
std::string SkinSetting::GetSkinMaterial(std::string_view id) const {
    const MaterialSkin* m = GetMaterialSkin(id);
    return m ? m->Material : std::string();
}

std::string SkinSetting::GetHatPrefab(std::string_view id) const {
    const HatSkin* h = GetHatSkin(id);
    return h ? h->Prefab : std::string();
}

std::string SkinSetting::GetHatPrefab(int index) const {
    if (index < 0) return {};
    const int i = TableIndex::Clamp(index, HatSkinList.size(), "SkinSetting.HatSkinList");
    // The entry's id is looked up again, so duplicates matter: if entries 2 and 5 share an id,
    // index 5 gives the model of entry 2.
    return i < 0 ? std::string() : GetHatPrefab(std::string_view(HatSkinList[i].ID));
}

// Unlike hats and weapons, a negative id does not mean none here: it goes to Clamp like any other
// number outside the list.
std::string SkinSetting::GetCharacterMaterial(int id) const {
    const int i =
        TableIndex::Clamp(id, CharacterMaterialList.size(), "SkinSetting.CharacterMaterialList");
    return i < 0 ? std::string() : CharacterMaterialList[i];
}

// With three weapons, id 5 gives entry 2, while -1 returns empty before Clamp can warn.
std::string SkinSetting::GetWeaponPrefab(int id) const {
    if (id < 0) return {};
    const int i = TableIndex::Clamp(id, WeaponPrefabList.size(), "SkinSetting.WeaponPrefabList");
    return i < 0 ? std::string() : WeaponPrefabList[i];
}

}  // namespace TavrikBattle
