/*
 * Reads the shop's price banks from JSON and hands out the price list for one rarity. Instance
 * caches the setting, but the bank option is read at each query, so switching banks needs no
 * reload.
 */
#include "game/tables/SkinPriceSetting.h"

#include "game/data/OptionSetting.h"
#include "game/tables/SettingJson.h"
#include "game/tables/TableIndex.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

std::shared_ptr<SkinPriceSetting> SkinPriceSetting::s_instance;

// A failed load leaves an empty setting in the cache, so callers get a usable pointer and the load
// is not repeated until DestroyInstance.
SkinPriceSetting* SkinPriceSetting::Instance() {
    if (!s_instance) {
        s_instance = engine::Resources::Load<SkinPriceSetting>(kResourceName);
        if (!s_instance) s_instance = std::make_shared<SkinPriceSetting>();
    }
    return s_instance.get();
}

void SkinPriceSetting::DestroyInstance() {
    s_instance.reset();
}

std::shared_ptr<SkinPriceSetting> SkinPriceSetting::FromJson(const engine::Json& json) {
    SettingJson::RequireObject(json, kResourceName);
    auto s = std::make_shared<SkinPriceSetting>();
    int i = 0;
    for (const auto& b : SettingJson::Array(json, "SkinPriceSetList", kResourceName)) {
        const std::string where = "SkinPriceSetting.SkinPriceSetList[" + std::to_string(i++) + "]";
        SettingJson::RequireObject(b, where);
        SkinPriceSet bank;
        bank.Comment = SettingJson::String(b, "Comment", where);
        int k = 0;
        // The index k restarts for each bank, so paths read like
        // SkinPriceSetting.SkinPriceSetList[1].PriceSetList[0].
        for (const auto& l : SettingJson::Array(b, "PriceSetList", where)) {
            const std::string at = where + ".PriceSetList[" + std::to_string(k++) + "]";
            SettingJson::RequireObject(l, at);
            SkinPriceList list;
            // A list without a Rarity member counts as Common.
            list.Rarity = ReadSkinRarity(l, at);
            list.PriceList = SettingJson::IntList(l, "PriceList", at);
            bank.PriceSetList.push_back(std::move(list));
        }
        s->SkinPriceSetList.push_back(std::move(bank));
    }
    return s;
}

// The rarity is the enum's number: 0 asks for Common, 1 for Secret. An empty result can mean no
// banks, no matching list or a list without prices, so check the size before indexing.
std::vector<int> SkinPriceSetting::GetSkinPriceList(int rarity) const {
    const int b =
        TableIndex::Clamp(ThirdParty::OptionSetting::SkinPriceBank(), SkinPriceSetList.size(),
                          "SkinPriceSetting.SkinPriceSetList (SkinPriceBank)");
    if (b < 0) return {};
    // The first match wins; a second list of the same rarity in a bank is never reached.
    for (const auto& l : SkinPriceSetList[b].PriceSetList)
        if (static_cast<int>(l.Rarity) == rarity) return l.PriceList;
    engine::Log::Warning("SkinPriceSetting: bank " + std::to_string(b) +
                         " has no price list of rarity " + std::to_string(rarity));
    return {};
}

}  // namespace TavrikBattle
