/*
 * Translates between event values and their names through one table indexed by value. Going from
 * value to name is a direct lookup; going back is a search through the table.
 */
#include "game/core/GameEventType.h"

#include <array>

namespace GameLib {

namespace {
// The order must follow the enumeration: index 5 holds "CommandShakeCamera", the value 5. Swapped
// names would make both lookups wrong without a compile error, and a name left out would leave an
// empty one at the end.
constexpr std::array<std::string_view, GameEventTypeCount> kNames = {
    "None",
    "CommandStartLevel",
    "CommandNextLevel",
    "CommandRetryLevel",
    "CommandChangeLevel",
    "CommandShakeCamera",
    "CommandAnchorPointOn",
    "CommandAnchorPointOff",
    "CommandAnchorPointHide",
    "CommandHaptic",
    "CommandUpAtk",
    "CommandUpDef",
    "NotificationInitLevel",
    "NotificationStartLevel",
    "NotificationClearLevel",
    "NotificationAttackEnemy",
    "NotificationDamageEnemy",
    "NotificationDeadEnemy",
    "NotificationAttackPlayer",
    "NotificationDamagePlayer",
    "NotificationDeadPlayer",
    "NotificationExAttackPlayer",
    "NotificationExAttackEndPlayer",
    "NotificationPositionUpdate",
    "NotificationDragStart",
    "NotificationDragEnd",
    "NotificationDragRootPos",
    "NotificationDragPos",
    "NotificationDragPow",
    "NotificationChargeMax",
    "NotificationRewardCoinAd",
    "NotificationNoThanks",
    "NotificationChangeAtk",
    "NotificationChangeDef",
    "NotificationChangeCoin",
    "NotificationClickSkinTab",
    "NotificationClickGoalTab",
    "NotificationCloseSkinWindow",
    "NotificationOnClickSkinItem",
    "NotificationBreakBonusWall",
    "NotificationRewardPowupRetry",
    "NotificationBreakShield",
};
}  // namespace

std::string_view GameEventTypeName(GameEventType type) {
    auto i = static_cast<int32_t>(type);
    // The range check keeps a cast integer such as 42 or -1 from reading outside the table.
    return i >= 0 && i < GameEventTypeCount ? kNames[i] : std::string_view{};
}

std::optional<GameEventType> GameEventTypeFromName(std::string_view name) {
    for (int i = 0; i < GameEventTypeCount; ++i)
        if (kNames[i] == name) return static_cast<GameEventType>(i);
    // No name matched, as with a different letter case.
    return std::nullopt;
}

}  // namespace GameLib
