#pragma once

#include "platform/engine/Vector2.h"

namespace TavrikBattle {

class HudManager;
class Player;

// The main scene's screen overlay: the HUD controller and every element it drives, laid out
// for the 540 x 960 reference screen inside the safe area, their buttons bound to the HUD's
// handlers. The layout is here, in named places; the look (palette, button shapes) is
// UiStyle's and the pictures HudSprites'.
class HudTemplate {
public:
    // Drawn over the fight and the limb handles; the stage limits under both.
    static constexpr int SortOrder = 0;
    static constexpr int StageLimitSortOrder = -20;
    static constexpr const char* BreakCountPrefabName = "BreakCountPopup";
    // A break-count popup goes by the HUD's field of its template, in the trace too.
    static constexpr const char* BreakCountPrefabField = "BreakCountPrefab";
    // The bonus tally's count of broken objects goes by the tally's name and its own.
    static constexpr const char* BonusTallyCountField = "BonusResultText.BrokeObjText";

    // Places: anchor of the safe area (0..1) and the offset from it, canvas units.
    struct Place {
        engine::Vector2 anchor, position, size;
    };
    static constexpr Place LevelCounterAt{{0.5f, 1}, {-14, -50}, {190, 60}};
    static constexpr Place BossDotsAt{{0.5f, 1}, {-14, -98}, {360, 36}};
    static constexpr Place CoinCounterAt{{1, 1}, {-92, -50}, {166, 56}};
    static constexpr Place StartPromptAt{{0.5f, 0}, {0, 262}, {440, 104}};
    static constexpr Place UpButtonAtkAt{{0.5f, 0}, {-116, 110}, {208, 164}};
    static constexpr Place UpButtonDefAt{{0.5f, 0}, {116, 110}, {208, 164}};
    static constexpr Place GameSetLogoAt{{0.5f, 0.5f}, {0, 250}, {500, 150}};
    static constexpr Place ResultLogoAt{{0.5f, 0.5f}, {0, 150}, {480, 90}};
    static constexpr Place BonusResultAt{{0.5f, 0.5f}, {0, 60}, {420, 80}};
    static constexpr Place RewardCoinAt{{0.5f, 0.5f}, {0, -30}, {250, 84}};
    static constexpr Place RewardCoinAdButtonAt{{0.5f, 0.5f}, {0, -160}, {340, 118}};
    static constexpr Place RewardNoThanksAt{{0.5f, 0.5f}, {0, -290}, {280, 76}};
    static constexpr Place ContinueButtonAt{{0.5f, 0.5f}, {0, -150}, {320, 112}};
    static constexpr Place RewardPowupRetryAt{{0.5f, 0.5f}, {0, -150}, {360, 124}};
    static constexpr Place SmallContinueButtonAt{{0.5f, 0.5f}, {0, -285}, {300, 64}};
    static constexpr Place BreakCountRootAt{{0.5f, 0.5f}, {0, 200}, {300, 140}};
    // The picture numbers of the first counts, and the digits of the later ones.
    static constexpr engine::Vector2 BreakCountStepSize{170, 170};
    static constexpr float BreakCountFontSize = 104;
    static constexpr Place HealthBarPlayerAt{{0, 1}, {130, -160}, {220, 22}};
    static constexpr Place HealthBarEnemyAt{{1, 1}, {-130, -160}, {220, 22}};
    // The boss-cycle dots: as many slots as the longest cycle the settings may name.
    static constexpr int MaxBossDots = 10;
    static constexpr float BossDotSpacing = 8;
    // The power arrow: length at full pull and thickness, canvas units.
    static constexpr engine::Vector2 PowerArrowSize{240, 78};
    // Where the start prompt's hand pulls the player's right hand to, canvas units.
    static constexpr engine::Vector2 PullOffset{-120, -80};

    // Builds the overlay; the fighters give the weak-point markers and the pull marker's
    // target.
    static HudManager* Build(Player* player, Player* enemy);
    // The break-count popup's template, registered once.
    static void RegisterTemplates();
};

}  // namespace TavrikBattle
