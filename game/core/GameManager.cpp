/*
 * Runs one bout from set-up to result and handles the coins, upgrades and rewarded ads around it.
 * Awake subscribes to the bus and notes where the fighters stand; Start goes through ReInit and
 * InitLevel to StartWait. A start command or the first drag leads to Fight, the first death to
 * ResultRoutine, and NextLevel or RetryLevel to a reload of the scene. m_State and m_Result
 * together decide whether a death counts. Purchases and coin changes are written to Data first and
 * then announced on the bus.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/camera/CameraController.h"
#include "game/camera/ImpulseSource.h"
#include "game/core/PlayerManager.h"
#include "game/core/SceneName.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/data/OptionSetting.h"
#include "game/fighters/Player.h"
#include "game/services/AdManager.h"
#include "game/services/RewardedRequest.h"
#include "game/services/SendFirebaseEvent.h"
#include "game/tables/StageSetting.h"
#include "game/tables/UpgradeSetting.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/sdk/Haptics.h"

namespace TavrikBattle {

using GameLib::GameEvent;
using GameLib::GameEventManager;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;
using ThirdParty::Config;
using ThirdParty::ConfigData;
using ThirdParty::OptionSetting;

GameManager* GameManager::Instance = nullptr;
// Static, so it outlives the scene reload: a retry keeps the power-up level, NextLevel sets it
// back to 0.
int GameManager::m_RewardPowupLevel = 0;

namespace {
constexpr float kHapticInterval = 1.0f / 30.0f;
constexpr engine::Vector3 kGravity{0.0f, -4.9f, 0.0f};
}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() {
    // A newer manager may have put itself here by now; its entry has to stay.
    if (Instance == this) Instance = nullptr;
}

void GameManager::Awake() {
    BaseGameObject::Awake();
    Instance = this;
    m_AdManager = std::make_unique<ThirdParty::AdManager>();
    m_RewardedRequest = std::make_unique<ThirdParty::RewardedRequest>();

    // The base class keeps one handle per event type, so a second line here for the same type
    // would replace the first.
    AppendEventHandle(GameEventType::NotificationPositionUpdate,
                      &GameManager::OnNotificationPositionUpdate);
    AppendEventHandle(GameEventType::CommandStartLevel, &GameManager::OnCommandStartLevel);
    AppendEventHandle(GameEventType::CommandNextLevel, &GameManager::OnCommandNextLevel);
    AppendEventHandle(GameEventType::CommandRetryLevel, &GameManager::OnCommandRetryLevel);
    AppendEventHandle(GameEventType::CommandShakeCamera, &GameManager::OnCommandShakeCamera);
    AppendEventHandle(GameEventType::NotificationDragStart, &GameManager::OnNotificationDragStart);
    AppendEventHandle(GameEventType::NotificationDragEnd, &GameManager::OnNotificationDragEnd);
    AppendEventHandle(GameEventType::NotificationStartLevel,
                      &GameManager::OnNotificationStartLevel);
    AppendEventHandle(GameEventType::NotificationDeadPlayer,
                      &GameManager::OnNotificationDeadPlayer);
    AppendEventHandle(GameEventType::NotificationDeadEnemy, &GameManager::OnNotificationDeadEnemy);
    AppendEventHandle(GameEventType::NotificationRewardCoinAd,
                      &GameManager::OnNotificationRewardCoinAd);
    AppendEventHandle(GameEventType::NotificationNoThanks, &GameManager::OnNotificationNoThanks);
    AppendEventHandle(GameEventType::NotificationRewardPowupRetry,
                      &GameManager::OnNotificationRewardPowupRetry);
    AppendEventHandle(GameEventType::CommandHaptic, &GameManager::OnCommandHaptic);
    AppendEventHandle(GameEventType::CommandUpAtk, &GameManager::OnCommandUpAtk);
    AppendEventHandle(GameEventType::CommandUpDef, &GameManager::OnCommandUpDef);

    m_InitPos.clear();
    // Read before ReInit moves anyone, so these are the scene's own places. Only the first two
    // fighters get one; with three in the list, ReInit initialises the third but does not place
    // it.
    for (size_t i = 0; i < 2 && i < PlayerList.size(); ++i)
        m_InitPos.push_back(PlayerList[i]->transform()->Position());
    if (m_InitPos.size() < 2)
        engine::Log::Error("GameManager needs two fighters in its PlayerList");

    physics::Physics::SetGravity(kGravity);
}

void GameManager::OnDestroy() {
    BaseGameObject::OnDestroy();
    if (m_RewardedRequest) m_RewardedRequest->Cancel();
    if (Instance == this) Instance = nullptr;
}

void GameManager::Start() {
    ReInit();
}

void GameManager::ReInit() {
    const int level = Data::CurrentLevel();
    for (size_t i = 0; i < PlayerList.size(); ++i) {
        Player* p = PlayerList[i];
        p->Initialize();
        if (i >= m_InitPos.size()) continue;
        engine::Vector3 pos = m_InitPos[i];
        // The second fighter's x depends on the level; its y and z stay as placed in the scene.
        if (i == 1) pos.x = UpgradeSetting::Instance()->GetEnemyPosition(level);
        p->transform()->SetPosition(pos);
        p->transform()->SetRotation(engine::Quaternion::Euler(0, i == 0 ? 120.0f : -120.0f, 0));
    }
    if (CameraControllerRef) {
        CameraControllerRef->FixCamera();
        CameraControllerRef->MargenSide = ConfigData::GetValue<float>(Config::CameraSideMargin);
        CameraControllerRef->Stiffness = ConfigData::GetValue<float>(Config::CameraZoomSpeed);
    }
    InitLevel();
}

void GameManager::InitLevel() {
    m_State = State::StartWait;
    m_Result = Result::None;
    if (m_StageObject) engine::Destroy(m_StageObject);
    m_StageObject = nullptr;
    engine::Prefab stage = StageSetting::Instance()->GetStagePrefab(Data::CurrentLevel());
    if (stage) m_StageObject = stage.Instantiate(StageRoot);
    // Entry i shows level i + 1: at level 2 only the entry at index 1 is active, and at level 0
    // none is.
    for (size_t i = 0; i < PowerUpEffectList.size(); ++i)
        if (PowerUpEffectList[i])
            PowerUpEffectList[i]->SetActive(m_RewardPowupLevel == static_cast<int>(i) + 1);
    SendEvent(GameEventType::NotificationInitLevel);
}

void GameManager::StartLevel() {
    // Handlers of the start notification run before the state changes, so a death they report
    // while it is still StartWait decides nothing.
    SendEvent(GameEventType::NotificationStartLevel);
    if (CameraControllerRef)
        CameraControllerRef->gameObject()->SetActive(
            !ConfigData::GetValue<bool>(Config::CameraFreeze));
    m_State = State::Fight;
}

// The first death of a fight decides the bout, once: a start command on the result screen
// fights on, but nothing decides it again before the next level set-up.
bool GameManager::CanDecide() const {
    return m_State == State::Fight && m_Result == Result::None;
}

engine::Routine GameManager::ResultRoutine(bool won) {
    // Both are set before the first co_await, so deaths reported during the bonus demo fail
    // CanDecide.
    m_State = State::Result;
    m_Result = won ? Result::Won : Result::Lost;
    if (CameraControllerRef) CameraControllerRef->IsMove = false;
    // A won bonus stage ends with its demo; the time scale and the end events below are reached
    // only by the other results.
    if (won && IsBonusStage()) {
        co_await BonusDemoRoutine();
        co_return;
    }
    engine::Time::SetTimeScale(1.0f);
    SendLevelEndEvents(won);
    co_return;
}

void GameManager::SendLevelEndEvents(bool won) {
    ThirdParty::SendFirebaseEvent::SendLevelEnd(won);
    ThirdParty::SendFirebaseEvent::SendWallLife(ConfigData::GetValue<int>(Config::WallLife));
}

// Every path that reloads the main scene clears the bus and the fighter registry first, so
// nothing of the old scene survives into the new one.
void GameManager::ReloadMain() {
    // NextLevel can get here from inside a bus handler. The bus keeps the list being walked until
    // that send is over, so clearing the registry midway is allowed.
    GameEventManager::RemoveEventHandleAll();
    PlayerManager::Clear();
    engine::SceneManager::LoadScene(GameLib::SceneName::Main);
}

void GameManager::NextLevel() {
    // one way out of a bout: a second request (a double tap) must not skip a level
    if (m_Leaving) return;
    m_Leaving = true;
    Data::SetCurrentLevel(Data::CurrentLevel() + 1);
    m_RewardPowupLevel = 0;
    ReloadMain();
}

void GameManager::RetryLevel() {
    if (m_Leaving) return;
    m_Leaving = true;
    // The reload waits for the ad's callback, which captures nothing and calls a static method, so
    // it does not depend on this manager still existing. Level and power-up level stay as they
    // are.
    m_AdManager->ShowInterstitial("level_retry", [](const std::string&) { ReloadMain(); });
}

void GameManager::Haptic(sdk::HapticTypes presetType) {
    if (!Data::IsVibrationOn()) return;
    float t = engine::Time::GameTime();
    // At most about 30 a second: after a pulse at 1.00 s, one at 1.02 s is dropped and one at 1.04
    // s plays. The absolute difference lets pulses through again if the clock has gone back by
    // more than the interval.
    if (std::fabs(t - m_LastHapticTime) > kHapticInterval) {
        m_LastHapticTime = t;
        sdk::Haptics::Play(presetType);
    }
}

void GameManager::ShakeCamera(float power) {
    if (power > 0.0f && ImpulseSourceRef) ImpulseSourceRef->GenerateImpulse(power);
}

bool GameManager::IsBossStage() const {
    return IsBossLevel(Data::CurrentLevel());
}

bool GameManager::IsBonusStage() const {
    return IsBonusLevel(Data::CurrentLevel());
}

bool GameManager::IsBossLevel(int level) {
    int count = OptionSetting::BossStageCount();
    // With a count of 5, levels 5 and 10 are boss levels and 11 is not. A count of 0 means no boss
    // levels and must be tested first, as the remainder by 0 is undefined.
    return count != 0 && level % count == 0;
}

bool GameManager::IsBonusLevel(int level) {
    return OptionSetting::EnableWallBreakBonus() &&
           (OptionSetting::WallBonusAllStage() || IsBossLevel(level));
}

void GameManager::AddCoin(int coin, const std::string& typeStr) {
    // in 64 bits: a large gain must not wrap round to a loss
    int64_t total = static_cast<int64_t>(Data::Coin()) + coin;
    // With 100 coins, a change of -150 leaves 0, not -50; the upper bound makes the cast back to
    // int lossless.
    total = std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max());
    Data::SetCoin(static_cast<int>(total));
    TellCoinChange(static_cast<int>(total), coin, typeStr);
}

void GameManager::TellCoinChange(int total, int coin, const std::string& typeStr) {
    // Carried as an int, so handlers must ask for an int through ParamAs; another type gives them
    // null.
    SendEvent(GameEventType::NotificationChangeCoin, total);
    // A change of 0 reports no earning or spending. Spending is reported as a positive amount; the
    // smallest int has no positive counterpart, so the largest int is sent for it.
    if (coin > 0)
        ThirdParty::SendFirebaseEvent::SendEarnVirtualCurrency(typeStr, coin);
    else if (coin < 0)
        ThirdParty::SendFirebaseEvent::SendSpendVirtualCurrency(
            typeStr,
            coin == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -coin);
}

void GameManager::ShowRewarded(const std::string& adType, std::function<void(bool)> callback) {
    // Stored before Show, so an answer that comes during the call already finds it.
    AdRewardedCallback = std::move(callback);
    // listening only while the request waits: a video closed before its reward ends the wait
    // too, so a later ad's reward never reaches this caller
    m_RewardedRequest->Show(
        adType, [this](bool completed) { AfterHideRewardedAdEvent(completed); },
        [this] { AdRewardedCallback = nullptr; });
    ThirdParty::SendFirebaseEvent::SendDadPlayReward(adType);
}

void GameManager::AfterHideRewardedAdEvent(bool completed) {
    m_RewardedRequest->Cancel();
    // Moved out and cleared before the call, so the callback may itself ask for another ad:
    // clearing afterwards would wipe out the callback that request has just stored.
    std::function<void(bool)> callback = std::move(AdRewardedCallback);
    AdRewardedCallback = nullptr;
    if (callback) callback(completed);
}

bool GameManager::RewardedListening() const {
    return m_RewardedRequest && m_RewardedRequest->Pending();
}

void GameManager::BuyLevel(bool attack) {
    const int level = attack ? Data::AtkLevel() : Data::DefLevel();
    if (level >= ConfigData::GetValue<int>(Config::ParamLevelMax)) return;
    const int price = UpgradeSetting::Instance()->GetUpgradePrice(level);
    const int coin = Data::Coin();
    if (coin >= price) {
        // Level 3 at a price of 100 with 250 coins becomes level 4 with 150 left. Saved before the
        // notifications, so handlers that read Data see the new values.
        SavePurchase(attack, level + 1, coin - price);
        if (attack)
            ThirdParty::SendFirebaseEvent::SendPowupAtk(level + 1);
        else
            ThirdParty::SendFirebaseEvent::SendPowupDef(level + 1);
        SendEvent(
            attack ? GameEventType::NotificationChangeAtk : GameEventType::NotificationChangeDef,
            level + 1);
        SendEvent(GameEventType::NotificationChangeCoin, coin - price);
    }
    // Also runs when the coins were too few, but not at the level cap, which returns above.
    for (Player* p : PlayerList)
        p->Initialize();
}

// One save for a purchase: the new level and the coins it cost reach the disk together or not
// at all, so a game killed halfway never keeps an upgrade it did not pay for.
void GameManager::SavePurchase(bool attack, int level, int coin) {
    const auto levelKey = attack ? Data::DataType::AtkLevel : Data::DataType::DefLevel;
    Data::SetValues({{levelKey, level}, {Data::DataType::Coin, coin}});
}

// --- bus handlers ------------------------------------------------------------------------

void GameManager::OnNotificationPositionUpdate(GameEvent&) {
    if (CameraControllerRef) CameraControllerRef->UpdateCamera();
}
void GameManager::OnCommandStartLevel(GameEvent&) {
    StartLevel();
}
void GameManager::OnCommandNextLevel(GameEvent&) {
    NextLevel();
}
void GameManager::OnCommandRetryLevel(GameEvent&) {
    RetryLevel();
}
void GameManager::OnCommandShakeCamera(GameEvent& e) {
    // Only a float is taken; an int or double argument gives null and the command does nothing.
    if (const float* power = e.ParamAs<float>()) ShakeCamera(*power);
}
void GameManager::OnNotificationDragStart(GameEvent&) {
    // A drag on the result screen is no new fight: the bout stays decided.
    if (m_State == State::StartWait) StartLevel();
}
void GameManager::OnNotificationDragEnd(GameEvent&) {}
void GameManager::OnNotificationStartLevel(GameEvent&) {
    ThirdParty::SendFirebaseEvent::SendLevelStart();
    ThirdParty::SendFirebaseEvent::SendWallLife(ConfigData::GetValue<int>(Config::WallLife));
}
void GameManager::OnNotificationDeadPlayer(GameEvent&) {
    if (CanDecide()) StartCoroutine(ResultRoutine(false));
}
void GameManager::OnNotificationDeadEnemy(GameEvent&) {
    if (CanDecide()) StartCoroutine(ResultRoutine(true));
}
void GameManager::OnNotificationRewardCoinAd(GameEvent&) {}
void GameManager::OnNotificationNoThanks(GameEvent&) {}
void GameManager::OnNotificationRewardPowupRetry(GameEvent&) {
    // With a maximum of 3, a level of 2 becomes 3 and then stays there. The effects follow at the
    // next InitLevel.
    m_RewardPowupLevel = std::min(m_RewardPowupLevel + 1, OptionSetting::RewardPowupMax());
    ThirdParty::SendFirebaseEvent::SendRewardPowup(m_RewardPowupLevel);
}
void GameManager::OnCommandHaptic(GameEvent& e) {
    if (const auto* preset = e.ParamAs<sdk::HapticTypes>()) Haptic(*preset);
}
void GameManager::OnCommandUpAtk(GameEvent&) {
    BuyLevel(true);
}
void GameManager::OnCommandUpDef(GameEvent&) {
    BuyLevel(false);
}

}  // namespace TavrikBattle
