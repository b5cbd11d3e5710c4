/*
 * Wires the overlay to the event bus, to the display options and to named button handlers. Awake
 * gathers the elements under each screen part into lists and subscribes the bus handlers, which
 * pass what they receive on to the show, hide and refresh methods. Update then writes the display
 * options onto those lists every frame. Bind and NameElements rely on the scene having set the
 * element pointers, and give buttons and elements the names that scripts use.
 */
#include "game/ui/HudManager.h"

#include <map>

#include "game/core/PlayerManager.h"
#include "game/data/Config.h"
#include "game/data/ConfigData.h"
#include "game/data/OptionSetting.h"
#include "game/fighters/FrameOrder.h"
#include "game/fighters/Player.h"
#include "game/ui/BonusResultText.h"
#include "game/ui/HealthBar.h"
#include "game/ui/LevelCounter.h"
#include "game/ui/MysteriousGauge.h"
#include "game/ui/NoThanksFrame.h"
#include "game/ui/PowerArrow.h"
#include "game/ui/UITextElement.h"
#include "game/ui/UiTrace.h"
#include "game/ui/UpgradeButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace TavrikBattle {

using GameLib::GameEvent;
using GameLib::GameEventType;
using ThirdParty::Config;
using ThirdParty::ConfigData;
using ThirdParty::OptionSetting;

// Set in Awake, so it is null until a HudManager has awoken and again after that one is destroyed.
HudManager* HudManager::Instance = nullptr;

HudManager::HudManager() = default;
HudManager::~HudManager() {
    // Another HudManager may have taken Instance in the meantime, so it is cleared only by the
    // object it still points to. OnDestroy makes the same test, and whichever runs second finds
    // nothing to do.
    if (Instance == this) Instance = nullptr;
}

int HudManager::ExecutionOrder() const {
    return FrameOrder::Hud;
}

// --- creation ------------------------------------------------------------------------------

void HudManager::Awake() {
    BaseGameObject::Awake();
    Instance = this;
    // Meant to run once per object: the lists are appended to, so a second call would enter every
    // element twice.
    CollectElementLists();
    ResetOverlay();

    AppendEventHandle(GameEventType::NotificationDamagePlayer,
                      &HudManager::OnNotificationDamagePlayer);
    AppendEventHandle(GameEventType::NotificationDamageEnemy,
                      &HudManager::OnNotificationDamageEnemy);
    AppendEventHandle(GameEventType::NotificationDeadPlayer, &HudManager::OnNotificationDeadPlayer);
    AppendEventHandle(GameEventType::NotificationDeadEnemy, &HudManager::OnNotificationDeadEnemy);
    AppendEventHandle(GameEventType::NotificationInitLevel, &HudManager::OnNotificationInitLevel);
    AppendEventHandle(GameEventType::NotificationDragStart, &HudManager::OnNotificationDragStart);
    AppendEventHandle(GameEventType::NotificationDragEnd, &HudManager::OnNotificationDragEnd);
    AppendEventHandle(GameEventType::NotificationDragRootPos,
                      &HudManager::OnNotificationDragRootPos);
    AppendEventHandle(GameEventType::NotificationDragPos, &HudManager::OnNotificationDragPos);
    AppendEventHandle(GameEventType::NotificationDragPow, &HudManager::OnNotificationDragPow);
    AppendEventHandle(GameEventType::CommandAnchorPointOff, &HudManager::OnCommandAnchorPointOff);
    AppendEventHandle(GameEventType::NotificationStartLevel, &HudManager::OnNotificationStartLevel);
    AppendEventHandle(GameEventType::NotificationChangeAtk, &HudManager::OnNotificationChangeAtk);
    AppendEventHandle(GameEventType::NotificationChangeDef, &HudManager::OnNotificationChangeDef);
    AppendEventHandle(GameEventType::NotificationChangeCoin, &HudManager::OnNotificationChangeCoin);
    AppendEventHandle(GameEventType::NotificationCloseSkinWindow,
                      &HudManager::OnNotificationCloseSkinWindow);
    AppendEventHandle(GameEventType::NotificationClickSkinTab,
                      &HudManager::OnNotificationClickSkinTab);
    AppendEventHandle(GameEventType::NotificationClickGoalTab,
                      &HudManager::OnNotificationClickGoalTab);
    AppendEventHandle(GameEventType::NotificationBreakBonusWall,
                      &HudManager::OnNotificationBreakBonusWall);

    HidePowerArrow();
}

// The life gauge option is read once here, unlike the display switches, which are read again every
// frame.
void HudManager::Start() {
    // the life bars keep being updated, and show only when the game wants them
    for (HealthBar* bar : HealthBarList)
        if (bar) bar->gameObject()->SetActive(OptionSetting::EnableLifeGauge());
}

void HudManager::OnDestroy() {
    BaseGameObject::OnDestroy();
    if (Instance == this) Instance = nullptr;
}

namespace {
// Appends to the list instead of replacing it, which lets several roots share one list, as the two
// upgrade buttons do. The true argument takes in inactive children too, so an element that is
// hidden now still obeys its switch when shown later. A null root adds nothing.
template <class T>
void CollectUnder(engine::GameObject* root, std::vector<T*>& out) {
    if (!root) return;
    for (T* c : root->GetComponentsInChildren<T>(true))
        out.push_back(c);
}
// Passes null through, so an element the scene left unset can go straight to CollectUnder or into
// the NameElements table.
engine::GameObject* ObjectOf(engine::Component* c) {
    return c ? c->gameObject() : nullptr;
}
}  // namespace

void HudManager::CollectElementLists() {
    CollectUnder(StartInfo, m_RendererList_Tutorial);
    CollectUnder(StartInfo, m_TextList_Tutorial);
    CollectUnder(ObjectOf(LevelCounterRef), m_RendererList_Level);
    CollectUnder(ObjectOf(LevelCounterRef), m_TextList_Level);
    CollectUnder(ObjectOf(CoinCounter), m_RendererList_Coin);
    CollectUnder(ObjectOf(CoinCounter), m_TextList_Coin);
    CollectUnder(SkinButton, m_RendererList_Skin);
    CollectUnder(SkinButton, m_TextList_Skin);
    for (UpgradeButton* b : {UpButtonAtk, UpButtonDef}) {
        CollectUnder(ObjectOf(b), m_RendererList_PowUp);
        CollectUnder(ObjectOf(b), m_TextList_PowUp);
    }
    for (engine::GameObject* go : {ObjectOf(RewardCoinAdButton), RewardNoThanks}) {
        CollectUnder(go, m_RendererList_ResultReword);
        CollectUnder(go, m_TextList_ResultReword);
    }
    // The renderers keep the order of WeekPointList; ApplyDisplaySwitches depends on this when it
    // treats the front one as the player's.
    for (engine::GameObject* go : WeekPointList)
        CollectUnder(go, m_RendererList_WeekPoint);
}

// --- the display switches --------------------------------------------------------------------

void HudManager::Update() {
    // Running every frame makes a changed option show without any event. It also means that an
    // alpha or enabled flag set elsewhere on a listed element lasts only until the next Update; to
    // hide such an element, switch its object off instead.
    ApplyDisplaySwitches();
}

// The order matters because the last write wins. The general switch goes first and the narrower
// ones follow, so an image that is both in ImageList and under the coin counter ends up with the
// coin switch's state.
void HudManager::ApplyDisplaySwitches() {
    const bool display = OptionSetting::DisplayUI();
    for (ui::CanvasGroup* g : CanvasGroupList)
        if (g) g->SetAlpha(display ? 1.0f : 0.0f);
    for (render::Renderer* r : RendererList)
        if (r) r->SetEnabled(display);
    for (ui::Image* i : ImageList)
        if (i) i->SetEnabled(display);
    // Has to follow the loop above, which has just set this group's alpha from the general switch.
    // It only ever hides: with the button switch on, the group keeps the general state.
    if (!OptionSetting::DisplayUI_SettingButton && CanvasGroupList.size() > 1 && CanvasGroupList[1])
        CanvasGroupList[1]->SetAlpha(0.0f);
    // Follows the pull marker switch alone, whatever the general switch says.
    if (PointerCanvasGroup)
        PointerCanvasGroup->SetAlpha(OptionSetting::DisplayUI_PullMarker ? 1 : 0);

    // Unlike the scene-set lists above, these entries are not tested for null, so only real
    // components may be put in these lists.
    auto images = [](const std::vector<ui::Image*>& list, bool on) {
        for (ui::Image* i : list)
            i->SetEnabled(on);
    };
    auto labels = [](const std::vector<ui::Label*>& list, bool on) {
        for (ui::Label* l : list)
            l->SetEnabled(on);
    };
    images(m_RendererList_PullMarker, OptionSetting::DisplayUI_PullMarker);
    images(m_RendererList_Tutorial, OptionSetting::DisplayUI_Tutorial);
    images(m_RendererList_Level, OptionSetting::DisplayUI_Level);
    images(m_RendererList_Coin, OptionSetting::DisplayUI_Coin);
    images(m_RendererList_Skin, OptionSetting::DisplayUI_Skin);
    images(m_RendererList_PowUp, OptionSetting::DisplayUI_PowUp);
    labels(m_TextList_PullMarker, OptionSetting::DisplayUI_PullMarker);
    labels(m_TextList_Tutorial, OptionSetting::DisplayUI_Tutorial);
    labels(m_TextList_Level, OptionSetting::DisplayUI_Level);
    labels(m_TextList_Coin, OptionSetting::DisplayUI_Coin);
    labels(m_TextList_Skin, OptionSetting::DisplayUI_Skin);
    labels(m_TextList_PowUp, OptionSetting::DisplayUI_PowUp);

    for (render::Renderer* r : m_RendererList_WeekPoint)
        r->SetEnabled(OptionSetting::DisplayUI_WeekPoint);
    // Comes after the loop, which would otherwise enable the renderer again. Only the first
    // renderer is affected; the rest keep the general weak point switch.
    if (!ConfigData::GetValue<bool>(Config::EnablePlayerWeekPoint) &&
        !m_RendererList_WeekPoint.empty())
        m_RendererList_WeekPoint.front()->SetEnabled(false);

    images(m_RendererList_ResultReword, OptionSetting::DisplayUI_ResultReword);
    labels(m_TextList_ResultReword, OptionSetting::DisplayUI_ResultReword);
}

// --- handlers by name ------------------------------------------------------------------------

namespace {
// The one table behind both HandlerByName and HandlerNames, so a handler added here can be bound
// and is listed too. It is built on first use, so it does not depend on the order in which static
// objects are initialised.
const std::map<std::string, void (HudManager::*)(), std::less<>>& Handlers() {
    static const std::map<std::string, void (HudManager::*)(), std::less<>> handlers = {
        {"OnPressStartInfo", &HudManager::OnPressStartInfo},
        {"OnClickStartInfo", &HudManager::OnClickStartInfo},
        {"OnClickUpButtonAtk", &HudManager::OnClickUpButtonAtk},
        {"OnClickUpButtonDef", &HudManager::OnClickUpButtonDef},
        {"OpenSkinWindow", &HudManager::OpenSkinWindow},
        {"HideSkinWindow", &HudManager::HideSkinWindow},
        {"OnClickNextButton", &HudManager::OnClickNextButton},
        {"OnClickContinueButton", &HudManager::OnClickContinueButton},
        {"OnClickRewardCoinAdButton", &HudManager::OnClickRewardCoinAdButton},
        {"OnClickNoThanksButton", &HudManager::OnClickNoThanksButton},
        {"OnClickRewardPowupRetry", &HudManager::OnClickRewardPowupRetry},
        {"OnClickClaimGetSkinButton", &HudManager::OnClickClaimGetSkinButton},
        {"OnClickCancelGetSkinButton", &HudManager::OnClickCancelGetSkinButton},
    };
    return handlers;
}
}  // namespace

// An unknown name gives an empty function, which callers must test before calling, as Bind does.
// The result holds no HudManager; the caller passes one in on each call.
std::function<void(HudManager&)> HudManager::HandlerByName(const std::string& name) {
    auto it = Handlers().find(name);
    if (it == Handlers().end()) return nullptr;
    return [method = it->second](HudManager& hud) { (hud.*method)(); };
}

// Copied once from the table, and in alphabetical order because a std::map is walked by key.
const std::vector<std::string>& HudManager::HandlerNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, method] : Handlers())
            out.push_back(name);
        return out;
    }();
    return names;
}

void HudManager::Bind(ui::Button* button, const std::string& handler) {
    auto fn = HandlerByName(handler);
    // A missing button and an unknown handler name log the same message, and neither leaves a
    // listener or a binding behind.
    if (!button || !fn) {
        engine::Log::Error("HudManager cannot bind " + handler);
        return;
    }
    // The reference is tested at each click, so the handler runs only while it still leads to a
    // HudManager.
    button->OnClick().AddListener([ref = engine::Ref<HudManager>(this), fn] {
        if (ref) fn(*ref);
    });
    // Recorded before the loop so that the new button is among the targets. The loop gathers all
    // buttons bound to this name so far: when a second button is bound to one handler, both are
    // registered, in binding order.
    m_Bindings.emplace_back(button, handler);
    std::vector<engine::GameObject*> targets;
    for (const auto& [b, name] : m_Bindings)
        if (name == handler) targets.push_back(b->gameObject());
    ui::Buttons::RegisterAll(handler, targets);
}

void HudManager::NameElements() {
    // The pointers are read at the time of the call, so the scene must have set the fields by
    // then. Unset elements are skipped and get no name.
    const std::pair<const char*, engine::GameObject*> fields[] = {
        {"StartInfo", StartInfo},
        {"CoinCounter", ObjectOf(CoinCounter)},
        {"LevelCounter", ObjectOf(LevelCounterRef)},
        {"UpButtonAtk", ObjectOf(UpButtonAtk)},
        {"UpButtonDef", ObjectOf(UpButtonDef)},
        {"SkinButton", SkinButton},
        {"PowerArrow", ObjectOf(PowerArrowRef)},
        {"GameSetLogo", GameSetLogo},
        {"WinLogo", WinLogo},
        {"LoseLogo", LoseLogo},
        {"NextButton", NextButton},
        {"ContinueButton", ContinueButton},
        {"SmallContinueButton", SmallContinueButton},
        {"RewardPowupRetry", RewardPowupRetry},
        {"RewardCoin", ObjectOf(RewardCoin)},
        {"RewardCoinAdButton", ObjectOf(RewardCoinAdButton)},
        {"RewardNoThanks", RewardNoThanks},
        {"NoThanksFrame", ObjectOf(NoThanksFrameRef)},
        {"BonusResultText", ObjectOf(BonusResultTextRef)},
        {"MysteriousGauge", ObjectOf(MysteriousGaugeRef)},
        {"ClaimBreadButton", ClaimBreadButton},
        {"ClaimBreadInfo", ClaimBreadInfo},
        {"ClaimResultCamera", ClaimResultCamera},
    };
    for (const auto& [name, go] : fields) {
        if (!go) continue;
        UiTrace::Name(go, name);
        ui::Buttons::Register(name, go);
    }
}

// --- bus handlers ----------------------------------------------------------------------------

namespace {
// A missing fighter or a LifeMax of 0 counts as an empty bar, which also avoids dividing by zero.
// The casts come before the division, so 30 of 120 gives 0.25 and not a whole-number 0. The result
// is not clamped here.
float LifeShare(const Player* p) {
    if (!p || p->LifeMax == 0) return 0;
    return static_cast<float>(p->Life) / static_cast<float>(p->LifeMax);
}
}  // namespace

// Bar 0 is the player's and bar 1 the enemy's. The event's own data is ignored; the share is
// worked out from the fighter's current life.
void HudManager::OnNotificationDamagePlayer(GameEvent&) {
    SetHealthBar(0, LifeShare(PlayerManager::GetPlayer()));
}

void HudManager::OnNotificationDamageEnemy(GameEvent&) {
    SetHealthBar(1, LifeShare(PlayerManager::GetEnemy()));
}

void HudManager::OnNotificationDeadPlayer(GameEvent&) {
    // Zero is written directly instead of through LifeShare, so the bar empties whatever the
    // fighter's Life holds at that moment.
    SetHealthBar(0, 0);
    StartGameSetDemo(false);
}

void HudManager::OnNotificationDeadEnemy(GameEvent&) {
    SetHealthBar(1, 0);
    StartGameSetDemo(true);
}

// The same reset as in Awake, so every level begins from the overlay state the scene started with.
void HudManager::OnNotificationInitLevel(GameEvent&) {
    ResetOverlay();
}

void HudManager::OnNotificationDragStart(GameEvent&) {
    ShowPowerArrow();
}

void HudManager::OnNotificationDragEnd(GameEvent&) {
    HidePowerArrow();
}

// The parameter is used only if it holds a Vector3; otherwise the arrow stays where it is. The
// main camera is looked up on each event, so a change of camera is picked up.
void HudManager::OnNotificationDragRootPos(GameEvent& e) {
    const auto* root = e.ParamAs<engine::Vector3>();
    if (root && PowerArrowRef) PowerArrowRef->SetWorldPosition(*root, render::Camera::Main());
}

void HudManager::OnNotificationDragPos(GameEvent& e) {
    const auto* drag = e.ParamAs<engine::Vector3>();
    if (!drag || !PowerArrowRef) return;
    // Points from the drag position to the arrow, which is opposite to the pull. With the arrow at
    // (3, 4) and the drag at (0, 0), d is (3, 4) and the arrow faces (0.6, 0.8). Depth is dropped
    // to keep the direction in the XY plane.
    engine::Vector3 d = PowerArrowRef->GetWorldPosition() - *drag;
    d.z = 0;
    if (d.SqrMagnitude() <= 0) return;  // no direction yet: the arrow keeps its own
    PowerArrowRef->SetForward(d.Normalized());
}

void HudManager::OnNotificationDragPow(GameEvent& e) {
    // The test is on the pointer, not on the number, so a power of 0 still reaches the arrow.
    if (const auto* pow = e.ParamAs<float>(); pow && PowerArrowRef) PowerArrowRef->SetPower(*pow);
}

// Only the presence of a parameter counts here; its type and value are not looked at.
void HudManager::OnCommandAnchorPointOff(GameEvent& e) {
    // a handle that starts a drag sends it with itself; a fighter knocked down, without
    if (!e.Param.has_value()) HidePowerArrow();
}

// Clears away the start screen. OnNotificationCloseSkinWindow shows the first three of these
// again, so an element added to the start screen likely belongs in both.
void HudManager::OnNotificationStartLevel(GameEvent&) {
    HideStartInfo();
    HideUpgradeButtons();
    HideSkinButton();
    HideBonusResult();
}

// The refresh is not told which stat changed, so the attack and defence events do the same work.
void HudManager::OnNotificationChangeAtk(GameEvent&) {
    RefreshUpgradeButtons();
}

void HudManager::OnNotificationChangeDef(GameEvent&) {
    RefreshUpgradeButtons();
}

void HudManager::OnNotificationChangeCoin(GameEvent&) {
    RefreshCoinCounter();
}

void HudManager::OnNotificationCloseSkinWindow(GameEvent&) {
    ShowSkinButton();
    ShowStartInfo();
    ShowUpgradeButtons();
}

}  // namespace TavrikBattle
