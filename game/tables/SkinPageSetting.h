#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/tables/SkinPageSet.h"
#include "platform/engine/Json.h"

namespace TavrikBattle {

// The shop's pages in alternative banks; the setting SkinSettingBank (default 2) picks the bank
// and EnableMysteriousBonus whether secret pages are listed, both read at every call.
//
// content/settings/SkinPageSetting.json:
//   { "SkinPageSetList": [                                  one bank per entry, from bank 0
//       { "Comment": "...",
//         "PageList": [ {"Comment": "...", "Rarity": "Common" | "Secret",
//                        "SkinList": ["HAT_01", ...]}, ... ],   hat pages, in shop order
//         "MaterialPageList": [ ...pages of material ids... ] }, ... ] }
class SkinPageSetting {
public:
    static constexpr const char* kResourceName = "SkinPageSetting";

    std::vector<SkinPageSet> SkinPageSetList;

    static SkinPageSetting* Instance();
    // Forgets the cached asset (tools and tests).
    static void DestroyInstance();
    static std::shared_ptr<SkinPageSetting> FromJson(const engine::Json& json);

    // The bank SkinSettingBank, held within the list (with a warning) when outside it; null
    // when there are no banks.
    const SkinPageSet* GetSkinPageSet() const;
    // The pages of the bank for `skinType` 0 (hats) or 1 (materials): all of them while
    // EnableMysteriousBonus is on, else only those that are not Secret, in the same order.
    // Another skinType gives no pages, with a warning.
    std::vector<SkinPage> GetPageList(int skinType) const;
    // Every skin id of the bank's Secret pages: the hat pages first, then the material pages,
    // each page's ids in order. The argument is not used: the list covers both kinds.
    std::vector<std::string> GetMysteriousBonusSkinList(int skinType) const;

private:
    static std::shared_ptr<SkinPageSetting> s_instance;
};

}  // namespace TavrikBattle
