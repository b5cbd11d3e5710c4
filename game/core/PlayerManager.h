#pragma once

#include <vector>

namespace TavrikBattle {

class Player;

// The registry of the two fighters of a bout, in creation order. Static: it outlives scenes,
// and every path that reloads the main scene clears it first.
class PlayerManager {
public:
    static void AddPlayer(Player* player);
    // The first fighter whose CharactorId is 0, or null.
    static Player* GetPlayer();
    // The first fighter whose CharactorId is not 0, or null.
    static Player* GetEnemy();
    // The first fighter whose CharactorId differs from the given one's, or null.
    static Player* GetEnemy(const Player* player);
    static void Clear();
    // A fighter leaves the registry when it is destroyed, so no stale entry outlives it.
    static void RemovePlayer(const Player* player);

    static const std::vector<Player*>& PlayerList() { return s_PlayerList; }

private:
    static std::vector<Player*> s_PlayerList;
};

}  // namespace TavrikBattle
