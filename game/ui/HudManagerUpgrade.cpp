// HudManager: the attack and defence upgrade buttons of the start screen.

#include "game/data/Config.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/tables/UpgradeSetting.h"
#include "game/ui/HudManager.h"
#include "game/ui/RichTextCovert.h"
#include "game/ui/UpgradeButton.h"
#include "platform/engine/GameObject.h"

namespace TavrikBattle {

using GameLib::GameEventType;
using HyperCasualTemplate::Data;
using ThirdParty::Config;
using ThirdParty::ConfigData;
using Utils::RichTextCovert;
using Utils::TargetObjForUINum;

namespace {
// The level label leads with the icon of the upgrade; at the top level a "max" sprite
// stands in place of the digits.
constexpr const char* kAtkIcon = "<sprite=40>";
constexpr const char* kDefIcon = "<sprite=41>";
constexpr const char* kAtkMax = "<sprite=42>";
constexpr const char* kDefMax = "<sprite=43>";
}  // namespace

// The command goes out before the effect plays. The label and price are not updated here; that is
// the work of RefreshUpgradeButtons.
void HudManager::OnClickUpButtonAtk() {
    SendEvent(GameEventType::CommandUpAtk);
    if (UpButtonAtk) UpButtonAtk->PlayEffect();
}

void HudManager::OnClickUpButtonDef() {
    SendEvent(GameEventType::CommandUpDef);
    if (UpButtonDef) UpButtonDef->PlayEffect();
}

void HudManager::RefreshUpgradeButtons() {
    RefreshUpgradeButton(UpButtonAtk, true);
    RefreshUpgradeButton(UpButtonDef, false);
}

// Fills in one button's level, price and enabled state from the saved data. The attack flag
// selects the level, icons and text styles, so it must match the button passed in.
void HudManager::RefreshUpgradeButton(UpgradeButton* button, bool attack) {
    if (!button) return;
    const int max = ConfigData::GetValue<int>(Config::ParamLevelMax);
    const int level = attack ? Data::AtkLevel() : Data::DefLevel();
    // With a maximum of 10, level 9 shows its digits and level 10 shows the max sprite after the
    // same icon.
    if (level < max)
        button->SetText(
            std::string(attack ? kAtkIcon : kDefIcon) +
            RichTextCovert::ConvertFontForStatusBtn(
                level, attack ? TargetObjForUINum::AtkLevel : TargetObjForUINum::DefLevel));
    else
        button->SetText(std::string(attack ? kAtkIcon : kDefIcon) + (attack ? kAtkMax : kDefMax));
    // The price is that of the step up from the current level. It is looked up and written at the
    // top level too, where the button is disabled.
    const int price = UpgradeSetting::Instance()->GetUpgradePrice(level);
    const std::string priceText = RichTextCovert::ConvertFontForStatusBtn(
        price, attack ? TargetObjForUINum::AtkCoin : TargetObjForUINum::DefCoin);
    // The two buttons take their price through different setters.
    if (attack)
        button->SetCoinRich(priceText);
    else
        button->SetDefenceCoin(priceText);
    // Having exactly the price is enough: 100 coins enable a price of 100. This is worked out on
    // refresh only, so a change in coins needs another refresh to show here.
    button->SetInteractable(level < max && Data::Coin() >= price);
}

// The texts are refreshed before the buttons open, so they do not appear with old levels or
// prices. The defence button follows the attack button by 0.08 s.
void HudManager::ShowUpgradeButtons() {
    RefreshUpgradeButtons();
    for (UpgradeButton* b : {UpButtonAtk, UpButtonDef})
        if (b) Pop(b->gameObject(), true, b == UpButtonDef ? 0.08f : 0.0f);
}

void HudManager::HideUpgradeButtons() {
    for (UpgradeButton* b : {UpButtonAtk, UpButtonDef})
        if (b) SetShown(b->gameObject(), false);
}

}  // namespace TavrikBattle
