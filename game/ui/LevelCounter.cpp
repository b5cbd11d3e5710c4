/*
 * Writes the current level as sprite text and shows its place in the boss cycle by switching dots
 * on and off. UpdateInfo first hides every dot, then turns on those that match the position, so
 * repeated calls leave nothing over from an earlier level.
 */
#include "game/ui/LevelCounter.h"

#include "game/data/Data.h"
#include "game/ui/RichTextCovert.h"
#include "platform/engine/GameObject.h"

namespace TavrikBattle {

using HyperCasualTemplate::Data;

void LevelCounter::UpdateInfo() {
    const int level = Data::CurrentLevel();
    SetText("<sprite=20> " +
            Utils::RichTextCovert::ConvertFontForStatusBtn(level, Utils::TargetObjForUINum::Level));

    for (auto* list :
         {&NowDotList, &AlreadyDotList, &ReachedDotList, &NotReachedDotList, &BossDotList})
        for (size_t i = 0; i < list->size(); ++i) {
            engine::GameObject* dot = (*list)[i];
            if (!dot) continue;
            dot->SetActive(false);
            // Positions beyond the cycle are hidden through their parent.
            if (engine::Transform* parent = dot->transform()->Parent())
                parent->gameObject()->SetActive(static_cast<int>(i) < BossCount);
        }
    // With too few positions the dots stay hidden, though the text is already set.
    if (static_cast<int>(AlreadyDotList.size()) < BossCount) return;

    // the level's place in the cycle: 0 for the first level after a boss level
    const int a = BossCount != 0 ? (level - 1) % BossCount : level - 1;
    auto show = [](std::vector<engine::GameObject*>& list, auto when) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] && when(static_cast<int>(i))) list[i]->SetActive(true);
    };
    show(AlreadyDotList, [&](int i) { return i < a; });
    show(NowDotList, [&](int i) { return i == a; });
    show(ReachedDotList, [&](int j) { return j <= a; });
    show(NotReachedDotList, [&](int k) { return k < BossCount - 1 && k > a; });
    show(BossDotList, [&](int l) { return l + 1 == BossCount; });
}

}  // namespace TavrikBattle
