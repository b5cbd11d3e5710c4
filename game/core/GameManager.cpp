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
int GameManager::m_RewardPowupLevel = 0;

namespace {
constexpr float kHapticInterval = 1.0f / 30.0f;
constexpr engine::Vector3 kGravity{0.0f, -4.9f, 0.0f};
}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::Awake() {
    BaseGameObject::Awake();
    Instance = this;
    m_AdManager = std::make_unique<ThirdParty::AdManager>();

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
    for (size_t i = 0; i < 2 && i < PlayerList.size(); ++i)
        m_InitPos.push_back(PlayerList[i]->transform()->Position());
    if (m_InitPos.size() < 2)
        engine::Log::Error("GameManager needs two fighters in its PlayerList");

    physics::Physics::SetGravity(kGravity);
}

void GameManager::OnDestroy() {
    BaseGameObject::OnDestroy();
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
    if (m_StageObject) engine::Destroy(m_StageObject);
    m_StageObject = nullptr;
    engine::Prefab stage = StageSetting::Instance()->GetStagePrefab(Data::CurrentLevel());
    if (stage) m_StageObject = stage.Instantiate(StageRoot);
    for (size_t i = 0; i < PowerUpEffectList.size(); ++i)
        if (PowerUpEffectList[i])
            PowerUpEffectList[i]->SetActive(m_RewardPowupLevel == static_cast<int>(i) + 1);
    SendEvent(GameEventType::NotificationInitLevel);
}

void GameManager::StartLevel() {
    SendEvent(GameEventType::NotificationStartLevel);
    if (CameraControllerRef)
        CameraControllerRef->gameObject()->SetActive(
            !ConfigData::GetValue<bool>(Config::CameraFreeze));
    m_State = State::Fight;
}

engine::Routine GameManager::ResultRoutine(bool won) {
    m_State = State::Result;
    m_Result = won ? Result::Won : Result::Lost;
    if (CameraControllerRef) CameraControllerRef->IsMove = false;
    if (won && IsBonusStage()) {
        co_await BonusDemoRoutine();
        co_return;
    }
    engine::Time::SetTimeScale(1.0f);
    co_return;
}

// Every path that reloads the main scene clears the bus and the fighter registry first, so
// nothing of the old scene survives into the new one.
void GameManager::ReloadMain() {
    GameEventManager::RemoveEventHandleAll();
    PlayerManager::Clear();
    engine::SceneManager::LoadScene(GameLib::SceneName::Main);
}

void GameManager::NextLevel() {
    Data::SetCurrentLevel(Data::CurrentLevel() + 1);
    m_RewardPowupLevel = 0;
    ReloadMain();
}

void GameManager::RetryLevel() {
    m_AdManager->ShowInterstitial("level_retry", [](const std::string&) { ReloadMain(); });
}

void GameManager::Haptic(sdk::HapticTypes presetType) {
    if (!Data::IsVibrationOn()) return;
    float t = engine::Time::GameTime();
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
    return count != 0 && level % count == 0;
}

bool GameManager::IsBonusLevel(int level) {
    return OptionSetting::EnableWallBreakBonus() &&
           (OptionSetting::WallBonusAllStage() || IsBossLevel(level));
}

void GameManager::AddCoin(int coin, const std::string& typeStr) {
    (void)typeStr;  // the reason goes to analytics
    // Counted wide and held within 0 … the largest int, so no reward or refund wraps round.
    const int64_t sum = static_cast<int64_t>(Data::Coin()) + coin;
    const int total =
        static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
    Data::SetCoin(total);
    SendEvent(GameEventType::NotificationChangeCoin, total);
}

void GameManager::BuyLevel(bool attack) {
    const int level = attack ? Data::AtkLevel() : Data::DefLevel();
    if (level >= ConfigData::GetValue<int>(Config::ParamLevelMax)) return;
    const int price = UpgradeSetting::Instance()->GetUpgradePrice(level);
    const int coin = Data::Coin();
    if (coin >= price) {
        if (attack)
            Data::SetAtkLevel(level + 1);
        else
            Data::SetDefLevel(level + 1);
        Data::SetCoin(coin - price);
        SendEvent(
            attack ? GameEventType::NotificationChangeAtk : GameEventType::NotificationChangeDef,
            level + 1);
        SendEvent(GameEventType::NotificationChangeCoin, coin - price);
    }
    for (Player* p : PlayerList)
        p->Initialize();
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
    if (const float* power = e.ParamAs<float>()) ShakeCamera(*power);
}
void GameManager::OnNotificationDragStart(GameEvent&) {
    if (m_State != State::Fight) StartLevel();
}
void GameManager::OnNotificationDragEnd(GameEvent&) {}
void GameManager::OnNotificationStartLevel(GameEvent&) {
    // analytics: level start and wall life go here with the services
}
void GameManager::OnNotificationDeadPlayer(GameEvent&) {
    if (m_State == State::Fight) StartCoroutine(ResultRoutine(false));
}
void GameManager::OnNotificationDeadEnemy(GameEvent&) {
    if (m_State == State::Fight) StartCoroutine(ResultRoutine(true));
}
void GameManager::OnNotificationRewardCoinAd(GameEvent&) {}
void GameManager::OnNotificationNoThanks(GameEvent&) {}
void GameManager::OnNotificationRewardPowupRetry(GameEvent&) {
    m_RewardPowupLevel = std::min(m_RewardPowupLevel + 1, OptionSetting::RewardPowupMax());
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
