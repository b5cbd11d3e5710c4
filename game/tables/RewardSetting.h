#pragma once

#include <memory>
#include <vector>

#include "game/tables/RewardSettingSet.h"
#include "game/tables/SkinRewardSettingSet.h"
#include "platform/engine/Json.h"

namespace TavrikBattle {

// The coin amounts of the rewards, in alternative banks. The settings RewardSettingBank and
// SkinRewardSettingBank (default 0 each) pick the banks at every access, so a change of bank
// shows at the next reward without a reload.
//
// content/settings/RewardSetting.json:
//   { "RewardSettingSetList": [ {"Comment": "...", "RewardCoin": 50, "ResultAdCoinPow": 3},
//                               ... ],                      result rewards, from bank 0
//     "SkinRewardSettingSetList": [ {"Comment": "...", "SkinAdCoin": 300}, ... ] }
class RewardSetting {
public:
    static constexpr const char* kResourceName = "RewardSetting";

    std::vector<RewardSettingSet> RewardSettingSetList;
    std::vector<SkinRewardSettingSet> SkinRewardSettingSetList;

    static RewardSetting* Instance();
    // Forgets the cached asset (tools and tests).
    static void DestroyInstance();
    static std::shared_ptr<RewardSetting> FromJson(const engine::Json& json);

    // A bank past the end of its list is held within it, with a warning; an empty list gives 0
    // coins (and a factor of 1).
    int RewardCoin() const;
    int ResultAdCoinPow() const;
    int SkinAdCoin() const;

private:
    const RewardSettingSet* ResultBank() const;

    static std::shared_ptr<RewardSetting> s_instance;
};

}  // namespace TavrikBattle
