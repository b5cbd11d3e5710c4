#pragma once

#include <memory>
#include <vector>

#include "game/tables/SkinPriceSet.h"
#include "platform/engine/Json.h"

namespace TavrikBattle {

// The shop's unlock prices in alternative banks; the setting SkinPriceBank (default 0) picks
// the bank at every call.
//
// content/settings/SkinPriceSetting.json:
//   { "SkinPriceSetList": [                                 one bank per entry, from bank 0
//       { "Comment": "...",
//         "PriceSetList": [ {"Rarity": "Common" | "Secret", "PriceList": [500, 750, ...]},
//                           ... ] }, ... ] }
// Entry k of a price list is the price of the next skin of a page of which the player already
// owns k skins.
class SkinPriceSetting {
public:
    static constexpr const char* kResourceName = "SkinPriceSetting";

    std::vector<SkinPriceSet> SkinPriceSetList;

    static SkinPriceSetting* Instance();
    // Forgets the cached asset (tools and tests).
    static void DestroyInstance();
    static std::shared_ptr<SkinPriceSetting> FromJson(const engine::Json& json);

    // The prices of the first list of the bank SkinPriceBank whose rarity is `rarity`. The
    // bank is held within the list (with a warning) when outside it; a rarity without a list
    // gives no prices, with a warning.
    std::vector<int> GetSkinPriceList(int rarity) const;

private:
    static std::shared_ptr<SkinPriceSetting> s_instance;
};

}  // namespace TavrikBattle
