#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace ui {
class RectTransform;
}

namespace TavrikBattle {

class HudManager;
class Player;

// The skin shop on the HUD (Parts 6.1, 7.2): the skin button of the start screen, the two
// windows (hats and body materials) with their tabs, grid, arrows, page dots and buttons, and
// the skin camera that frames the player's fighter above the window while it is open.
//
// Scripts and the trace know the shop's parts by name: the windows "SkinPage" (hats) and
// "GoalPage" (bodies), and under each window's name its "UnlockButton", "UnlockPriceText",
// "AdCoinButton", "AdCoinText", "PageInfo", "PrevArrow", "NextArrow", "CloseButton" and its
// grid cells "Icon0" to "Icon5" ("SkinPage.UnlockButton"); the body tab of the hat window is
// "GoalFaceTab". The window handlers press the first shown button bound to them
// ("OnClickUnlockButton", "OnClickAdButton", "OnClickCloseButton", "OnClickPrevPageButton",
// "OnClickNextPageButton", "OnClickSkinTab", "OnClickGoalTab"), and a skin id ("HAT_05")
// presses the shown cell of that skin.
class SkinShopTemplate {
public:
    struct Place {
        engine::Vector2 anchor, position, size;
    };
    // Under the coin counter, its caption clear of the fighters' band of the screen.
    static constexpr Place SkinButtonAt{{1, 1}, {-62, -134}, {96, 96}};
    // The window's panel over the lower part of the screen; the fighter shows above it.
    static constexpr Place PanelAt{{0.5f, 0}, {0, 258}, {476, 444}};
    static constexpr int Columns = 3;
    static constexpr int Rows = 2;
    static constexpr float CellSize = 128;
    static constexpr float CellSpacing = 12;
    static constexpr int MaxPageDots = 6;
    // The skin camera: from the player's fighter (its feet), this far and turned down this
    // much, with a narrow lens, so the fighter stands whole above the panel.
    static constexpr engine::Vector3 SkinCameraOffset{-0.55f, 1.6f, -13.3f};
    static constexpr float SkinCameraPitch = 9.0f;
    static constexpr float SkinCameraFieldOfView = 30.0f;
    static constexpr int SkinCameraPriority = 20;

    // Builds the shop under the safe area and hands its parts to the HUD.
    static void Build(ui::RectTransform* safe, HudManager* hud, Player* player);
};

}  // namespace TavrikBattle
