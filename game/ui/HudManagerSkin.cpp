// HudManager: the skin shop's two windows, hats (SkinPage) and body materials (GoalPage).

#include "game/data/Config.h"
#include "game/data/ConfigData.h"
#include "game/ui/HudManager.h"
#include "game/ui/SkinSelectWindow.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"

namespace TavrikBattle {

using ThirdParty::Config;
using ThirdParty::ConfigData;

// The shop opens on the hat page, with the material page turned off in case it was left open.
// Without a hat page nothing happens, and the start screen stays usable.
void HudManager::OpenSkinWindow() {
    if (!SkinPage) return;
    UiTrace::SetActive(SkinPage->gameObject(), true);
    if (GoalPage) UiTrace::SetActive(GoalPage->gameObject(), false);
    SkinPage->Open(true);
    // The tab that leads to the materials is shown only when the config enables them.
    if (GoalFaceTab)
        UiTrace::SetActive(GoalFaceTab, ConfigData::GetValue<bool>(Config::EnableMaterialSkin));
    HideSkinButton();
    HideStartInfo();
    HideUpgradeButtons();
}

// Turns both windows off directly, without their Close().
void HudManager::HideSkinWindow() {
    for (SkinSelectWindow* w : {SkinPage, GoalPage})
        if (w) UiTrace::SetActive(w->gameObject(), false);
}

// The page being left is closed before the other opens. Tab changes pass false where
// OpenSkinWindow passes true to Open.
void HudManager::OnNotificationClickSkinTab(GameLib::GameEvent&) {
    if (GoalPage) GoalPage->Close(false);
    if (SkinPage) SkinPage->Open(false);
}

void HudManager::OnNotificationClickGoalTab(GameLib::GameEvent&) {
    if (SkinPage) SkinPage->Close(false);
    if (GoalPage) GoalPage->Open(false);
}

}  // namespace TavrikBattle
