#pragma once

#include <optional>
#include <string_view>

#include "game/tables/SettingJson.h"

namespace TavrikBattle {

// The kind of a shop page: Common pages are for sale; Secret pages are won through the
// mysterious bonus.
enum class SkinRarity { Common = 0, Secret = 1 };

inline const char* ToString(SkinRarity r) {
    return r == SkinRarity::Secret ? "Secret" : "Common";
}

inline std::optional<SkinRarity> SkinRarityFromName(std::string_view name) {
    if (name == "Common") return SkinRarity::Common;
    if (name == "Secret") return SkinRarity::Secret;
    return std::nullopt;
}

// The member "Rarity" of a page or price list: "Common" / "Secret", or 0 / 1.
inline SkinRarity ReadSkinRarity(const engine::Json& obj, std::string_view where) {
    auto it = obj.find("Rarity");
    if (it == obj.end()) return SkinRarity::Common;
    if (it->is_string())
        if (auto r = SkinRarityFromName(it->get<std::string>())) return *r;
    if (it->is_number_integer()) {
        const auto n = it->get<int64_t>();
        if (n == 0 || n == 1) return static_cast<SkinRarity>(n);
    }
    SettingJson::Fail(where, "Rarity", "\"Common\" or \"Secret\"");
}

}  // namespace TavrikBattle
