/*
 * Keeps the fighters as bare pointers that it never deletes; lookups scan from the front by
 * CharactorId, so the earlier added of two matches wins.
 */
#include "game/core/PlayerManager.h"

#include "game/fighters/Player.h"

namespace TavrikBattle {

std::vector<Player*> PlayerManager::s_PlayerList;

void PlayerManager::AddPlayer(Player* player) {
    s_PlayerList.push_back(player);
}

Player* PlayerManager::GetPlayer() {
    for (Player* p : s_PlayerList)
        if (p->CharactorId == 0) return p;
    return nullptr;
}

Player* PlayerManager::GetEnemy() {
    for (Player* p : s_PlayerList)
        if (p->CharactorId != 0) return p;
    return nullptr;
}

Player* PlayerManager::GetEnemy(const Player* player) {
    for (Player* p : s_PlayerList)
        if (p->CharactorId != player->CharactorId) return p;
    return nullptr;
}

void PlayerManager::Clear() {
    s_PlayerList.clear();
}

void PlayerManager::RemovePlayer(const Player* player) {
    // Removes every copy, since AddPlayer accepts duplicates, and compares addresses without
    // reading the fighter.
    std::erase(s_PlayerList, player);
}

}  // namespace TavrikBattle
