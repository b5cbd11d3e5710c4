#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/BaseGameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace render {
class Renderer;
}
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace ui

namespace TavrikBattle {

class BonusResultText;
class HealthBar;
class LevelCounter;
class MysteriousGauge;
class NoThanksFrame;
class PowerArrow;
class SkinSelectWindow;
class UITextElement;
class UpgradeButton;

// The one controller of the main scene's screen overlay: it turns button presses into bus
// commands, shows what the bus notifies and switches the overlay between its screens, the
// start screen before a bout (start prompt, coin and level counters, upgrade buttons), the
// fight overlay (the power arrow while a limb is dragged, life bars, break counts) and the
// result screen with its offers, and the skin shop's windows.
//
// One class in several files, each a concern a reader looks for: HudManager.cpp (creation,
// the bus, the display switches), HudManagerScreens.cpp (the start screen, the fight overlay,
// shows and hides), HudManagerUpgrade.cpp (the upgrade buttons), HudManagerResult.cpp (the
// result sequence and its offers), HudManagerMysterious.cpp (the mysterious bonus gauge and its
// secret-skin offer), HudManagerSkin.cpp (the skin shop's windows).
class HudManager : public GameLib::BaseGameObject {
public:
    HudManager();
    ~HudManager() override;

    static HudManager* Instance;

    // --- screen elements (set by the scene) ----------------------------------------------
    engine::GameObject* StartInfo = nullptr;
    UITextElement* CoinCounter = nullptr;
    LevelCounter* LevelCounterRef = nullptr;  // the field "LevelCounter"
    UpgradeButton* UpButtonAtk = nullptr;
    UpgradeButton* UpButtonDef = nullptr;
    engine::GameObject* SkinButton = nullptr;
    PowerArrow* PowerArrowRef = nullptr;  // the field "PowerArrow"
    ui::CanvasGroup* PointerCanvasGroup = nullptr;
    std::vector<HealthBar*> HealthBarList;
    std::vector<engine::GameObject*> WeekPointList;
    engine::Prefab BreakCountPrefab;
    engine::Transform* BreakCountRoot = nullptr;
    std::vector<ui::CanvasGroup*> CanvasGroupList;
    std::vector<render::Renderer*> RendererList;
    std::vector<ui::Image*> ImageList;
    // result screen
    engine::GameObject* GameSetLogo = nullptr;
    engine::GameObject* WinLogo = nullptr;
    engine::GameObject* LoseLogo = nullptr;
    engine::GameObject* NextButton = nullptr;
    engine::GameObject* ContinueButton = nullptr;
    engine::GameObject* SmallContinueButton = nullptr;
    engine::GameObject* RewardPowupRetry = nullptr;
    UITextElement* RewardCoin = nullptr;
    UITextElement* RewardCoinAdButton = nullptr;
    engine::GameObject* RewardNoThanks = nullptr;
    NoThanksFrame* NoThanksFrameRef = nullptr;      // the field "NoThanksFrame", optional
    BonusResultText* BonusResultTextRef = nullptr;  // the field "BonusResultText"
    // the skin shop (HudManagerSkin.cpp): the hat window, the body window, the body tab
    SkinSelectWindow* SkinPage = nullptr;
    SkinSelectWindow* GoalPage = nullptr;
    engine::GameObject* GoalFaceTab = nullptr;
    // the mysterious bonus
    MysteriousGauge* MysteriousGaugeRef = nullptr;    // the field "MysteriousGauge"
    engine::GameObject* ClaimBreadButton = nullptr;   // the claim and cancel buttons
    engine::GameObject* ClaimBreadInfo = nullptr;     // the offer's panel and text
    engine::GameObject* ClaimResultCamera = nullptr;  // the camera showing the offered item
    engine::Transform* ClaimResultRootHat = nullptr;
    engine::Transform* ClaimResultRootEye = nullptr;
    engine::Transform* ClaimResultRootBody = nullptr;  // a body model wearing a material

    // --- button handlers (bound in the scene) ---------------------------------------------
    void OnPressStartInfo();
    void OnClickStartInfo();
    void OnClickUpButtonAtk();
    void OnClickUpButtonDef();
    void OpenSkinWindow();
    void HideSkinWindow();
    void OnClickNextButton();
    void OnClickContinueButton();
    void OnClickRewardCoinAdButton();
    void OnClickNoThanksButton();
    void OnClickRewardPowupRetry();
    void OnClickClaimGetSkinButton();
    void OnClickCancelGetSkinButton();

    // The handlers by name, for the scene to bind and scripts to press.
    static std::function<void(HudManager&)> HandlerByName(const std::string& name);
    static const std::vector<std::string>& HandlerNames();
    // A button of the scene runs the handler of that name when clicked; scripts can then
    // press the handler's name (the first shown of its buttons is pressed).
    void Bind(ui::Button* button, const std::string& handler);
    // Each element by its field name, for scripts and the trace.
    void NameElements();

    // --- operations used by the result screen and the bonus gauge -------------------------
    void NextLevel();
    void ResetOverlay();
    void RefreshCoinCounter();
    void RefreshLevelCounter();
    void RefreshUpgradeButtons();
    void SetHealthBar(int index, float value);
    void ShowPowerArrow();
    void HidePowerArrow();
    void ShowStartInfo();
    void HideStartInfo();
    void ShowUpgradeButtons();
    void HideUpgradeButtons();
    void ShowSkinButton();
    void HideSkinButton();
    void ShowGameSetLogo(bool win);
    void HideLogos();
    void ShowRewardCoin();
    void HideRewardCoin();
    void UpdateRewardCoin(int coin);
    void ShowRewardCoinAdButton(int coin);
    void HideRewardCoinAdButton();
    void ShowRewardNoThanks();
    void HideRewardNoThanks();
    void ShowContinueButton(bool usePowup);
    void HideContinueButton();
    void ShowBonusResult();
    void HideBonusResult();
    void HideMysteriousBonus();

    // --- the mysterious bonus (HudManagerMysterious.cpp) -----------------------------------
    // The first secret skin not owned yet; none when all are owned.
    static std::optional<std::string> GetNextMysteriousBonusSkin();
    // Points a win adds to the gauge: more while the player owns few skins.
    static int GetMysteriousBonusRate();
    // Reads and meshes the skin the next offer would show, so that the offer's frame only
    // puts it on its stand (the scene load calls it).
    static void PrepareMysteriousOffer();
    void SetMysteriousGauge(int percent);
    void OpenMysteriousGauge();
    void CloseMysteriousGauge();
    void ShowMysteriousGauge();
    void HideMysteriousGauge();
    void OpenClaimBreadButton();
    void CloseClaimBreadButton();
    void OpenClaimBreadInfo();
    void CloseClaimBreadInfo();
    void OpenClaimResultItem(const std::string& skinId);
    void CloseClaimResultItem();
    void CreateHat(const std::string& id);
    void CreateEye(const std::string& id);
    // The offer waits for the player's answer.
    bool MysteriousBonusWaiting() const { return m_bMysteriousBonusDemo; }
    const std::string& MysteriousBonusSkinId() const { return MysteriousBonusSkin; }
    engine::GameObject* ShownClaimItem() const { return m_HatObject.Get(); }

    // The result sequence; a second call in the same bout does nothing.
    void StartGameSetDemo(bool win);
    bool GameSetDemoStarted() const { return m_bGameSetDemo; }
    int RewardCoinAmount() const { return m_RewardCoin; }
    bool PowerArrowShown() const;

    // How the overlay is switched each frame (the display switches); public for the bench.
    void ApplyDisplaySwitches();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    int ExecutionOrder() const override;

private:
    void CollectElementLists();
    void RefreshUpgradeButton(UpgradeButton* button, bool attack);
    engine::Routine GameSetDemo(bool win);
    engine::Routine MysteriousBonusDemo();
    void PutOnStand(const std::string& id, engine::Transform* stand);
    // Shows an element with its opening animation (a bouncy scale from nothing), or hides it.
    void Pop(engine::GameObject* go, bool show, float delay = 0);
    void SetShown(engine::GameObject* go, bool show);

    void OnNotificationDamagePlayer(GameLib::GameEvent& e);
    void OnNotificationDamageEnemy(GameLib::GameEvent& e);
    void OnNotificationDeadPlayer(GameLib::GameEvent& e);
    void OnNotificationDeadEnemy(GameLib::GameEvent& e);
    void OnNotificationInitLevel(GameLib::GameEvent& e);
    void OnNotificationDragStart(GameLib::GameEvent& e);
    void OnNotificationDragEnd(GameLib::GameEvent& e);
    void OnNotificationDragRootPos(GameLib::GameEvent& e);
    void OnNotificationDragPos(GameLib::GameEvent& e);
    void OnNotificationDragPow(GameLib::GameEvent& e);
    void OnCommandAnchorPointOff(GameLib::GameEvent& e);
    void OnNotificationStartLevel(GameLib::GameEvent& e);
    void OnNotificationChangeAtk(GameLib::GameEvent& e);
    void OnNotificationChangeDef(GameLib::GameEvent& e);
    void OnNotificationChangeCoin(GameLib::GameEvent& e);
    void OnNotificationCloseSkinWindow(GameLib::GameEvent& e);
    void OnNotificationClickSkinTab(GameLib::GameEvent& e);
    void OnNotificationClickGoalTab(GameLib::GameEvent& e);
    void OnNotificationBreakBonusWall(GameLib::GameEvent& e);

    // element lists of the display switches
    std::vector<ui::Image*> m_RendererList_Tutorial, m_RendererList_Level, m_RendererList_Coin,
        m_RendererList_Skin, m_RendererList_PowUp, m_RendererList_ResultReword,
        m_RendererList_PullMarker;
    std::vector<ui::Label*> m_TextList_Tutorial, m_TextList_Level, m_TextList_Coin, m_TextList_Skin,
        m_TextList_PowUp, m_TextList_ResultReword, m_TextList_PullMarker;
    std::vector<render::Renderer*> m_RendererList_WeekPoint;

    bool m_bGameSetDemo = false;
    bool m_bMysteriousBonusDemo = false;
    std::string MysteriousBonusSkin;
    engine::Ref<engine::GameObject> m_HatObject;
    int m_RewardCoin = 0;
    bool m_NextTaken = false;  // the won bout's coins are paid once
    bool m_InterstitialDone = false;
    std::vector<std::pair<ui::Button*, std::string>> m_Bindings;
};

}  // namespace TavrikBattle
