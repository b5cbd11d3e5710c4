#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace GameLib {

// Every event the match components exchange. "Command..." asks for an action,
// "Notification..." reports one. Values are fixed.
enum class GameEventType : int32_t {
    None = 0,
    CommandStartLevel = 1,
    CommandNextLevel = 2,
    CommandRetryLevel = 3,
    CommandChangeLevel = 4,
    CommandShakeCamera = 5,
    CommandAnchorPointOn = 6,
    CommandAnchorPointOff = 7,
    CommandAnchorPointHide = 8,
    CommandHaptic = 9,
    CommandUpAtk = 10,
    CommandUpDef = 11,
    NotificationInitLevel = 12,
    NotificationStartLevel = 13,
    NotificationClearLevel = 14,
    NotificationAttackEnemy = 15,
    NotificationDamageEnemy = 16,
    NotificationDeadEnemy = 17,
    NotificationAttackPlayer = 18,
    NotificationDamagePlayer = 19,
    NotificationDeadPlayer = 20,
    NotificationExAttackPlayer = 21,
    NotificationExAttackEndPlayer = 22,
    NotificationPositionUpdate = 23,
    NotificationDragStart = 24,
    NotificationDragEnd = 25,
    NotificationDragRootPos = 26,
    NotificationDragPos = 27,
    NotificationDragPow = 28,
    NotificationChargeMax = 29,
    NotificationRewardCoinAd = 30,
    NotificationNoThanks = 31,
    NotificationChangeAtk = 32,
    NotificationChangeDef = 33,
    NotificationChangeCoin = 34,
    NotificationClickSkinTab = 35,
    NotificationClickGoalTab = 36,
    NotificationCloseSkinWindow = 37,
    NotificationOnClickSkinItem = 38,
    NotificationBreakBonusWall = 39,
    NotificationRewardPowupRetry = 40,
    NotificationBreakShield = 41,
};

inline constexpr int GameEventTypeCount = 42;

// The member name of a value ("CommandStartLevel"); "" for a value outside the enumeration.
std::string_view GameEventTypeName(GameEventType type);
// The value whose member name is exactly `name` (case-sensitive), in declaration order.
std::optional<GameEventType> GameEventTypeFromName(std::string_view name);

}  // namespace GameLib
