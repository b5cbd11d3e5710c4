/*
 * Turns the reward JSON into two lists of banks and answers each amount from the bank the settings
 * select at that moment. Instance loads the asset once through FromJson and keeps it in
 * s_instance. The getters fetch the bank number afresh, bring it into range with
 * TableIndex::Clamp, and take a negative index to mean that the list is empty.
 */
#include "game/tables/RewardSetting.h"

#include "game/data/OptionSetting.h"
#include "game/tables/SettingJson.h"
#include "game/tables/TableIndex.h"
#include "platform/engine/Resources.h"

namespace TavrikBattle {

using ThirdParty::OptionSetting;

std::shared_ptr<RewardSetting> RewardSetting::s_instance;

namespace {

// A reward, or what multiplies one, is never negative: it would take coins on a win.
int CoinAmount(const engine::Json& obj, std::string_view key, std::string_view where,
               int fallback) {
    const int v = SettingJson::Int(obj, key, where, fallback);
    if (v < 0) SettingJson::Fail(where, key, "0 or more");
    return v;
}

}  // namespace

RewardSetting* RewardSetting::Instance() {
    if (!s_instance) {
        s_instance = engine::Resources::Load<RewardSetting>(kResourceName);
        // A failed load is cached as an empty object, so it is not tried again until
        // DestroyInstance, and callers need no null check.
        if (!s_instance) s_instance = std::make_shared<RewardSetting>();
    }
    return s_instance.get();
}

// Pointers obtained from Instance must not be used after this, since s_instance may have been
// their last owner.
void RewardSetting::DestroyInstance() {
    s_instance.reset();
}

std::shared_ptr<RewardSetting> RewardSetting::FromJson(const engine::Json& json) {
    SettingJson::RequireObject(json, kResourceName);
    auto s = std::make_shared<RewardSetting>();
    int i = 0;
    for (const auto& b : SettingJson::Array(json, "RewardSettingSetList", kResourceName)) {
        // Positions count from 0, so a negative coin in the second bank is reported under
        // "RewardSetting.RewardSettingSetList[1]".
        const std::string where = "RewardSetting.RewardSettingSetList[" + std::to_string(i++) + "]";
        SettingJson::RequireObject(b, where);
        RewardSettingSet set;
        set.Comment = SettingJson::String(b, "Comment", where);
        set.RewardCoin = CoinAmount(b, "RewardCoin", where, 0);
        // The fallback is 1 because this is a factor: a bank of 50 coins without the member still
        // pays 50, where 0 would wipe the reward out.
        set.ResultAdCoinPow = CoinAmount(b, "ResultAdCoinPow", where, 1);
        s->RewardSettingSetList.push_back(std::move(set));
    }
    i = 0;
    for (const auto& b : SettingJson::Array(json, "SkinRewardSettingSetList", kResourceName)) {
        const std::string where =
            "RewardSetting.SkinRewardSettingSetList[" + std::to_string(i++) + "]";
        SettingJson::RequireObject(b, where);
        SkinRewardSettingSet set;
        set.Comment = SettingJson::String(b, "Comment", where);
        set.SkinAdCoin = CoinAmount(b, "SkinAdCoin", where, 0);
        s->SkinRewardSettingSetList.push_back(std::move(set));
    }
    return s;
}

const RewardSettingSet* RewardSetting::ResultBank() const {
    // With three banks, a setting of 7 gives bank 2. The pointer refers into the vector, so it
    // holds only while the list is unchanged.
    const int i = TableIndex::Clamp(OptionSetting::RewardSettingBank(), RewardSettingSetList.size(),
                                    "RewardSetting.RewardSettingSetList (RewardSettingBank)");
    return i < 0 ? nullptr : &RewardSettingSetList[i];
}

int RewardSetting::RewardCoin() const {
    const RewardSettingSet* bank = ResultBank();
    return bank ? bank->RewardCoin : 0;
}

int RewardSetting::ResultAdCoinPow() const {
    const RewardSettingSet* bank = ResultBank();
    return bank ? bank->ResultAdCoinPow : 1;
}

int RewardSetting::SkinAdCoin() const {
    const int i =
        TableIndex::Clamp(OptionSetting::SkinRewardSettingBank(), SkinRewardSettingSetList.size(),
                          "RewardSetting.SkinRewardSettingSetList (SkinRewardSettingBank)");
    return i < 0 ? 0 : SkinRewardSettingSetList[i].SkinAdCoin;
}

}  // namespace TavrikBattle
