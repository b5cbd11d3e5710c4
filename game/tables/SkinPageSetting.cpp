/*
 * Reads the shop's page banks from JSON and answers queries about the bank currently chosen.
 * Instance keeps one shared setting, while the bank and the secret-page switch are read from
 * OptionSetting at each query, so a changed option takes effect without a reload. Both page
 * queries go through GetSkinPageSet and give empty results when there is no bank.
 */
#include "game/tables/SkinPageSetting.h"

#include "game/data/OptionSetting.h"
#include "game/tables/SettingJson.h"
#include "game/tables/TableIndex.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

using ThirdParty::OptionSetting;

std::shared_ptr<SkinPageSetting> SkinPageSetting::s_instance;

namespace {

// Reads one page list in file order. Each page carries its path, such as
// SkinPageSetting.SkinPageSetList[0].PageList[2], so that an error can point to the exact entry.
std::vector<SkinPage> ReadPages(const engine::Json& bank, const char* key,
                                const std::string& where) {
    std::vector<SkinPage> pages;
    int i = 0;
    for (const auto& p : SettingJson::Array(bank, key, where)) {
        const std::string at = where + "." + key + "[" + std::to_string(i++) + "]";
        SettingJson::RequireObject(p, at);
        SkinPage page;
        page.Comment = SettingJson::String(p, "Comment", at);
        page.Rarity = ReadSkinRarity(p, at);
        page.SkinList = SettingJson::StringList(p, "SkinList", at);
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace

// Never returns null: a failed load caches an empty setting, so the load is not tried again until
// DestroyInstance.
SkinPageSetting* SkinPageSetting::Instance() {
    if (!s_instance) {
        s_instance = engine::Resources::Load<SkinPageSetting>(kResourceName);
        if (!s_instance) s_instance = std::make_shared<SkinPageSetting>();
    }
    return s_instance.get();
}

// Pointers obtained from Instance or GetSkinPageSet must not be used after this.
void SkinPageSetting::DestroyInstance() {
    s_instance.reset();
}

std::shared_ptr<SkinPageSetting> SkinPageSetting::FromJson(const engine::Json& json) {
    SettingJson::RequireObject(json, kResourceName);
    auto s = std::make_shared<SkinPageSetting>();
    int i = 0;
    for (const auto& b : SettingJson::Array(json, "SkinPageSetList", kResourceName)) {
        const std::string where = "SkinPageSetting.SkinPageSetList[" + std::to_string(i++) + "]";
        SettingJson::RequireObject(b, where);
        SkinPageSet bank;
        bank.Comment = SettingJson::String(b, "Comment", where);
        bank.PageList = ReadPages(b, "PageList", where);
        bank.MaterialPageList = ReadPages(b, "MaterialPageList", where);
        s->SkinPageSetList.push_back(std::move(bank));
    }
    return s;
}

const SkinPageSet* SkinPageSetting::GetSkinPageSet() const {
    // With three banks, a setting of 7 gives bank 2. A negative result means the list is empty.
    const int i = TableIndex::Clamp(OptionSetting::SkinSettingBank(), SkinPageSetList.size(),
                                    "SkinPageSetting.SkinPageSetList (SkinSettingBank)");
    return i < 0 ? nullptr : &SkinPageSetList[i];
}

std::vector<SkinPage> SkinPageSetting::GetPageList(int skinType) const {
    const SkinPageSet* bank = GetSkinPageSet();
    if (!bank) return {};
    if (skinType != 0 && skinType != 1) {
        engine::Log::Warning("SkinPageSetting: there are no pages of skin type " +
                             std::to_string(skinType));
        return {};
    }
    const auto& pages = skinType == 0 ? bank->PageList : bank->MaterialPageList;
    // Leaving out secret pages shifts the indexes: for Common, Secret, Common the third page is at
    // 1 here but at 2 with the option on. Page indexes therefore must not be kept across a change
    // of the option.
    if (OptionSetting::EnableMysteriousBonus()) return pages;
    std::vector<SkinPage> common;
    for (const auto& p : pages)
        if (p.Rarity != SkinRarity::Secret) common.push_back(p);
    return common;
}

// Does not look at EnableMysteriousBonus, so secret ids are listed even while their pages are
// hidden. An id that stands on two secret pages appears twice.
std::vector<std::string> SkinPageSetting::GetMysteriousBonusSkinList(int skinType) const {
    (void)skinType;
    std::vector<std::string> ids;
    const SkinPageSet* bank = GetSkinPageSet();
    if (!bank) return ids;
    for (const auto* pages : {&bank->PageList, &bank->MaterialPageList})
        for (const auto& p : *pages)
            if (p.Rarity == SkinRarity::Secret)
                ids.insert(ids.end(), p.SkinList.begin(), p.SkinList.end());
    return ids;
}

}  // namespace TavrikBattle
