// HudManager: the start screen, the fight overlay, and the shows and hides of every element.

#include "game/core/GameManager.h"
#include "game/data/Data.h"
#include "game/data/OptionSetting.h"
#include "game/tables/RewardSetting.h"
#include "game/tables/StageSetting.h"
#include "game/ui/BonusComboUI.h"
#include "game/ui/BonusResultText.h"
#include "game/ui/HealthBar.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudSprites.h"
#include "game/ui/LevelCounter.h"
#include "game/ui/MysteriousGauge.h"
#include "game/ui/PowerArrow.h"
#include "game/ui/RichTextCovert.h"
#include "game/ui/UITextElement.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace TavrikBattle {

using GameLib::GameEventType;
using HyperCasualTemplate::Data;
using ThirdParty::OptionSetting;
using Utils::RichTextCovert;
using Utils::TargetObjForUINum;

namespace {
// Elements open with a bouncy scale from nothing.
constexpr float kPopSeconds = 0.35f;
// The part of an element that opens, when it has one.
constexpr const char* kBody = "Body";
// Break-count popups go once they have had their moment (or the next count comes).
constexpr float kBreakCountLife = 1.2f;

engine::GameObject* ObjectOf(engine::Component* c) {
    return c ? c->gameObject() : nullptr;
}
}  // namespace

// The common way to show or hide an element at once. It takes null, so elements that are not set
// up in a scene are skipped.
void HudManager::SetShown(engine::GameObject* go, bool show) {
    if (!go) return;
    if (!show && go->ActiveSelf()) {
        // an opening cut short ends at its full size
        tween::Kill(go, true);
        // Pop scales the Body child when there is one and the element itself otherwise, so both
        // must be stopped. Stopping the element alone would leave the body at a partial scale.
        if (engine::Transform* body = go->transform()->Find(kBody))
            tween::Kill(body->gameObject(), true);
    }
    UiTrace::SetActive(go, show);
}

// Shows an element with the bouncy opening. Hiding through it is immediate and ignores the delay.
void HudManager::Pop(engine::GameObject* go, bool show, float delay) {
    if (!go) return;
    // An element already on screen is not opened again, so repeated show calls do not make it
    // bounce.
    if (!show || go->ActiveSelf()) {
        SetShown(go, show);
        return;
    }
    // Ends any leftover tween at its final value before the scale is read below.
    tween::Kill(go, true);
    UiTrace::SetActive(go, true);
    // a full-screen element opens its body; the rest of it (a dimmed screen) is there at once
    engine::Transform* t = go->transform();
    if (engine::Transform* body = t->Find(kBody)) {
        tween::Kill(body->gameObject(), true);
        t = body;
    }
    // The element's own size is the goal, not a fixed 1: one laid out at 0.8 opens to 0.8. This
    // must be read after the kills and before the scale is set to zero, or a partial or zero size
    // would become the new full size.
    const engine::Vector3 rest = t->LocalScale();
    // Set at once even when there is a delay, so the element is active but has no size until its
    // turn comes.
    t->SetLocalScale(engine::Vector3::Zero());
    tween::Scale(t, rest, kPopSeconds).SetDelay(delay).SetEase(tween::Ease::OutBack);
}

// --- reset -----------------------------------------------------------------------------------

void HudManager::ResetOverlay() {
    // Brings the HUD back to the start screen: result and bonus elements go, and the start info
    // and upgrade buttons open again.
    HideLogos();
    SetShown(NextButton, false);
    HideContinueButton();
    ShowStartInfo();
    SetHealthBar(0, 1);
    SetHealthBar(1, 1);
    RefreshCoinCounter();
    RefreshLevelCounter();
    HideRewardCoin();
    HideRewardCoinAdButton();
    HideRewardNoThanks();
    ShowUpgradeButtons();
    HideMysteriousBonus();
    HideBonusResult();
    // Lets StartGameSetDemo run again for the next bout.
    m_bGameSetDemo = false;
}

void HudManager::RefreshCoinCounter() {
    if (CoinCounter)
        CoinCounter->SetText(
            RichTextCovert::ConvertFontForStatusBtn(Data::Coin(), TargetObjForUINum::Coin));
}

void HudManager::RefreshLevelCounter() {
    if (!LevelCounterRef) return;
    // Set before UpdateInfo(), so the counter is redrawn with the current count.
    LevelCounterRef->BossCount = OptionSetting::BossStageCount();
    LevelCounterRef->UpdateInfo();
}

// --- start screen ----------------------------------------------------------------------------

void HudManager::OnPressStartInfo() {
    SendEvent(GameEventType::CommandStartLevel);
}

// Press and click send different events: the press sends the start command, while the click
// removes the panel and sends the start notification.
void HudManager::OnClickStartInfo() {
    HideStartInfo();
    SendEvent(GameEventType::NotificationStartLevel);
}

void HudManager::ShowStartInfo() {
    Pop(StartInfo, true);
}

void HudManager::HideStartInfo() {
    SetShown(StartInfo, false);
}

void HudManager::ShowSkinButton() {
    Pop(SkinButton, true);
}

void HudManager::HideSkinButton() {
    SetShown(SkinButton, false);
}

// --- fight overlay ---------------------------------------------------------------------------

void HudManager::SetHealthBar(int index, float value) {
    // An index outside the list is ignored, as is an empty slot. With two bars, 0 and 1 work and 2
    // does nothing. The size is cast to int so that a negative index compares as negative.
    if (index < 0 || index >= static_cast<int>(HealthBarList.size())) return;
    if (HealthBar* bar = HealthBarList[static_cast<size_t>(index)]) bar->SetValue(value);
}

void HudManager::ShowPowerArrow() {
    SetShown(ObjectOf(PowerArrowRef), true);
}

void HudManager::HidePowerArrow() {
    SetShown(ObjectOf(PowerArrowRef), false);
}

bool HudManager::PowerArrowShown() const {
    return PowerArrowRef && PowerArrowRef->gameObject()->ActiveSelf();
}

void HudManager::OnNotificationBreakBonusWall(GameLib::GameEvent&) {
    if (!BreakCountPrefab || !GameManager::Instance) return;
    // The newest count replaces the one before: smashes come faster than a popup fades.
    if (BreakCountRoot)
        for (engine::Transform* child : std::vector(BreakCountRoot->Children())) {
            // The loop runs over a copy of the child list, since removing children may change the
            // original. Each is deactivated first because Destroy takes effect later, and old and
            // new counts would otherwise overlap for a frame.
            child->gameObject()->SetActive(false);
            engine::Destroy(child->gameObject());
        }
    // With no BreakCountRoot the older popups are not cleared above, and each one goes by its own
    // timer.
    engine::GameObject* popup = BreakCountPrefab.Instantiate(BreakCountRoot);
    if (!popup) return;
    if (auto* combo = popup->GetComponentInChildren<BonusComboUI>(true))
        combo->UpdateRich(GameManager::Instance->BreakWallCount());
    // A timed removal for the last popup of a run, which no newer count replaces.
    engine::Destroy(popup, kBreakCountLife);
}

// --- result screen elements ------------------------------------------------------------------

void HudManager::ShowGameSetLogo(bool win) {
    Pop(GameSetLogo, true);
    // The win or lose logo starts 0.175 s after the frame logo, half of its opening.
    Pop(win ? WinLogo : LoseLogo, true, kPopSeconds * 0.5f);
}

void HudManager::HideLogos() {
    SetShown(WinLogo, false);
    SetShown(LoseLogo, false);
    SetShown(GameSetLogo, false);
}

void HudManager::UpdateRewardCoin(int coin) {
    if (RewardCoin)
        RewardCoin->SetText(RichTextCovert::ConvertFontForStatusBtn(coin, TargetObjForUINum::Coin));
}

// Sets the sum for this result as well as showing it, so it overwrites an amount already
// multiplied by an ad. Without a GameManager the table's basic reward is used.
void HudManager::ShowRewardCoin() {
    m_RewardCoin = GameManager::Instance ? GameManager::Instance->ResultRewardCoin()
                                         : RewardSetting::Instance()->RewardCoin();
    UpdateRewardCoin(m_RewardCoin);
    Pop(ObjectOf(RewardCoin), true);
}

void HudManager::HideRewardCoin() {
    SetShown(ObjectOf(RewardCoin), false);
}

void HudManager::ShowRewardCoinAdButton(int coin) {
    if (!RewardCoinAdButton) return;
    // Shows the total the player would have after the ad, not the extra: 50 coins with a factor of
    // 3 reads 150. m_RewardCoin itself does not change until the ad is earned.
    RewardCoinAdButton->SetText(RichTextCovert::ConvertFontForStatusBtn(
        coin * RewardSetting::Instance()->ResultAdCoinPow(), TargetObjForUINum::RewardCoin));
    // Delays of 0.14 s here and 0.28 s for the no-thanks button make the two follow the coin sum
    // in turn.
    Pop(RewardCoinAdButton->gameObject(), true, kPopSeconds * 0.4f);
}

void HudManager::HideRewardCoinAdButton() {
    SetShown(ObjectOf(RewardCoinAdButton), false);
}

void HudManager::ShowRewardNoThanks() {
    Pop(RewardNoThanks, true, kPopSeconds * 0.8f);
}

void HudManager::HideRewardNoThanks() {
    SetShown(RewardNoThanks, false);
}

// Two layouts: the power-up retry with a small continue button that follows 0.28 s later, or the
// large continue button alone.
void HudManager::ShowContinueButton(bool usePowup) {
    if (usePowup) {
        Pop(RewardPowupRetry, true);
        Pop(SmallContinueButton, true, kPopSeconds * 0.8f);
    } else {
        Pop(ContinueButton, true);
    }
}

// Hides the buttons of both layouts, so the caller need not know which one was shown.
void HudManager::HideContinueButton() {
    SetShown(RewardPowupRetry, false);
    SetShown(ContinueButton, false);
    SetShown(SmallContinueButton, false);
}

void HudManager::ShowBonusResult() {
    // The tally needs the wall count from the GameManager; without it nothing is shown.
    if (!BonusResultTextRef || !GameManager::Instance) return;
    BonusResultTextRef->SetBrokeObjectNum(GameManager::Instance->BreakWallCount());
    BonusResultTextRef->SetCoinNum(OptionSetting::WallBreakBonusCoin());
    if (ui::Image* icon = BonusResultTextRef->BrokeObjIcon()) {
        // the level's own objects; a plain box when the arena names no icon that can be drawn
        const std::string& sprite = StageSetting::Instance()
                                        ->GetWallBonusSetting(Data::CurrentLevel())
                                        .BonusBreakObjectIcon;
        // The empty name is tested first, so the texture registry is asked about real names only.
        const bool drawn = !sprite.empty() && render::Texture::IsRegistered(sprite);
        if (!drawn)
            engine::Log::Warning("Bonus tally icon " + (sprite.empty() ? "(none)" : sprite) +
                                 " is not an icon; the tally shows a plain box");
        // Set on each show, so the icon of an earlier level does not stay on the tally.
        icon->SetSprite(drawn ? sprite : HudSprites::BonusBox);
    }
    Pop(BonusResultTextRef->gameObject(), true);
}

void HudManager::HideBonusResult() {
    SetShown(ObjectOf(BonusResultTextRef), false);
}

// Hides the gauge and the offer at once, without the shrinking of CloseMysteriousGauge. It does
// not touch m_bMysteriousBonusDemo.
void HudManager::HideMysteriousBonus() {
    SetShown(ObjectOf(MysteriousGaugeRef), false);
    SetShown(ClaimBreadButton, false);
    SetShown(ClaimBreadInfo, false);
    SetShown(ClaimResultCamera, false);
}

// The HUD loads nothing itself; it sends the command and leaves the change of level to whoever
// handles it.
void HudManager::NextLevel() {
    SendEvent(GameEventType::CommandNextLevel);
}

}  // namespace TavrikBattle
