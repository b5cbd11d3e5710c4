#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/BaseGameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"
#include "platform/rx/Subscription.h"
#include "platform/sdk/HapticTypes.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ThirdParty {
class AdManager;
class RewardedRequest;
}  // namespace ThirdParty

namespace TavrikBattle {

class CameraController;
class ImpulseSource;
class Player;
class SpeedEFController;

// The match controller of the main scene: sets up the level, starts the fight, notices the
// first death, runs the result step and reloads the scene for a retry or the next level. It
// also serves haptics and camera shake to the other components.
class GameManager : public GameLib::BaseGameObject {
public:
    enum class State { StartWait = 0, Fight = 1, Result = 2 };
    enum class Result { None, Won, Lost };

    GameManager();
    ~GameManager() override;

    static GameManager* Instance;
    static int RewardPowupLevel() { return m_RewardPowupLevel; }
    // The power-up a retry's ad earns lasts through scene loads, as static state does; a game
    // started afresh in the same process (each of a balance worker's bouts) starts without it.
    static void ResetRewardPowupLevel() { m_RewardPowupLevel = 0; }

    // designer fields
    CameraController* CameraControllerRef = nullptr;
    std::vector<Player*> PlayerList;
    engine::GameObject* BonusCamera = nullptr;
    engine::Transform* StageRoot = nullptr;
    std::vector<engine::GameObject*> PowerUpEffectList;
    ImpulseSource* ImpulseSourceRef = nullptr;
    engine::GameObject* MainCamera = nullptr;
    engine::GameObject* DeadlyEffect = nullptr;

    ThirdParty::AdManager& AdManager() { return *m_AdManager; }
    bool IsStartGame() const { return m_State == State::Fight; }
    State GetState() const { return m_State; }
    // The decided outcome: won or lost once the result routine has started, else none; it
    // holds until the next level set-up.
    Result DecidedResult() const { return m_Result; }
    engine::GameObject* StageObject() const { return m_StageObject; }

    void ReInit();
    void InitLevel();
    void StartLevel();
    void RetryLevel();
    void NextLevel();
    void Haptic(sdk::HapticTypes presetType);
    void ShakeCamera(float power);
    bool IsBossStage() const;
    bool IsBonusStage() const;
    // The same rules for any level, without a scene (tools read them too).
    static bool IsBossLevel(int level);
    static bool IsBonusLevel(int level);

    // The deadly view of a finishing blow: the main camera draws only the fighters and effects
    // (layers 1, 6 and 7) and DeadlyEffect shows; Hide gives the camera back what it drew.
    static constexpr int DeadlyCullingMask = 194;
    void ShowDeadlyEffect();
    void HideDeadlyEffect();

    // The bonus stage (GameManagerBonus.cpp): a won bonus level launches the enemy through two
    // rows of breakable objects, each broken one paying WallBreakBonusCoin.
    static constexpr int DefaultBonusBreakObjectNum = 15;
    SpeedEFController* SpeedEFControllerRef = nullptr;
    // The template of a bonus object by its name; an empty one for a name it cannot build.
    std::function<engine::Prefab(const std::string&)> BonusBreakObjectTemplate;
    int BonusBreakObjectNum = DefaultBonusBreakObjectNum;  // objects per row
    int BreakWallCount() const { return m_BreakWallCount; }
    std::vector<engine::GameObject*> BonusBreakObjectList() const;
    void CreateBonusBreakObject();
    void ClearBonusBreakObject();
    void SetBonusBreakObjectLife(int life);
    void OnBreakBonusWall();
    void StartSpeedEffect();
    void EndSpeedEffect();
    // What a won bout pays: WallBreakBonusCoin for every bonus object broken, plus the reward
    // table's RewardCoin.
    int ResultRewardCoin() const;

    // Coins and upgrades. The balance never goes below 0; the reason goes to analytics.
    void AddCoin(int coin, const std::string& typeStr);
    // What a change of the coins tells once it is saved (`total` the coins now, `coin` the
    // change): the coin notification and the earn or spend event. AddCoin ends with it; a
    // purchase that saves its coins together with what it bought calls it itself.
    void TellCoinChange(int total, int coin, const std::string& typeStr);
    // A rewarded ad through the service side; callback(true) when the reward was earned.
    void ShowRewarded(const std::string& adType, std::function<void(bool)> callback);
    void AfterHideRewardedAdEvent(bool completed);
    std::function<void(bool)> AdRewardedCallback;
    bool RewardedListening() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return true; }

private:
    bool CanDecide() const;
    engine::Routine ResultRoutine(bool won);
    engine::Routine BonusDemoRoutine();
    // The analytics of a decided bout: level end (won or not) and the wall life.
    static void SendLevelEndEvents(bool won);
    static void ReloadMain();
    void BuyLevel(bool attack);
    static void SavePurchase(bool attack, int level, int coin);

    void OnNotificationPositionUpdate(GameLib::GameEvent& e);
    void OnCommandStartLevel(GameLib::GameEvent& e);
    void OnCommandNextLevel(GameLib::GameEvent& e);
    void OnCommandRetryLevel(GameLib::GameEvent& e);
    void OnCommandShakeCamera(GameLib::GameEvent& e);
    void OnNotificationDragStart(GameLib::GameEvent& e);
    void OnNotificationDragEnd(GameLib::GameEvent& e);
    void OnNotificationStartLevel(GameLib::GameEvent& e);
    void OnNotificationDeadPlayer(GameLib::GameEvent& e);
    void OnNotificationDeadEnemy(GameLib::GameEvent& e);
    void OnNotificationRewardCoinAd(GameLib::GameEvent& e);
    void OnNotificationNoThanks(GameLib::GameEvent& e);
    void OnNotificationRewardPowupRetry(GameLib::GameEvent& e);
    void OnCommandHaptic(GameLib::GameEvent& e);
    void OnCommandUpAtk(GameLib::GameEvent& e);
    void OnCommandUpDef(GameLib::GameEvent& e);

    static int m_RewardPowupLevel;

    std::vector<engine::Vector3> m_InitPos;
    std::unique_ptr<ThirdParty::AdManager> m_AdManager;
    State m_State = State::StartWait;
    Result m_Result = Result::None;
    engine::GameObject* m_StageObject = nullptr;
    float m_LastHapticTime = 0.0f;
    std::unique_ptr<ThirdParty::RewardedRequest> m_RewardedRequest;
    bool m_Leaving = false;  // a retry or the next level is under way
    int backLayer = 0;
    bool m_DeadlyShown = false;
    std::vector<engine::Ref<engine::GameObject>> m_BonusBreakObjectList;
    int m_BreakWallCount = 0;
    bool m_bSpeedEffect = false;
};

}  // namespace TavrikBattle
