#pragma once

#include <vector>

#include "game/ui/UITextElement.h"

namespace engine {
class GameObject;
}

namespace TavrikBattle {

// The level number and the dots of the boss cycle: one position per level of the cycle,
// each with a now, an already, a reached, a not-reached and a boss dot under its own parent.
class LevelCounter : public UITextElement {
public:
    std::vector<engine::GameObject*> NowDotList;
    std::vector<engine::GameObject*> AlreadyDotList;
    std::vector<engine::GameObject*> ReachedDotList;
    std::vector<engine::GameObject*> NotReachedDotList;
    std::vector<engine::GameObject*> BossDotList;
    int BossCount = 5;

    // The text from the saved level, then the dots of its place in the cycle.
    void UpdateInfo();
};

}  // namespace TavrikBattle
