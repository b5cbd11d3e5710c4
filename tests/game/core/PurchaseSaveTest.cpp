#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <utility>

#include "game/core/GameEventManager.h"
#include "game/data/Data.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/game/GameBoot.h"

using GameLib::GameEventManager;
using GameLib::GameEventType;
using HyperCasualTemplate::Data;
namespace fs = std::filesystem;

namespace {

// A game killed in the middle of a purchase: a child process buys an attack level and is
// killed by a signal as its save is about to commit; what reaches the disk must be the
// purchase whole or nothing of it.
TEST(PurchaseSaveTest, AKillDuringThePurchaseNeverKeepsAnUnpaidLevel) {
    const fs::path dir = fs::temp_directory_path() / "tavrik-purchase-kill";
    const fs::path file = dir / "prefs.db";
    auto rt = gameboot::BootGame();
    for (int killAtCommit : {1, 2}) {
        fs::remove_all(dir);
        {
            prefs::PreferenceStore store(file);
            store.SetInt("Coin", 50);
            store.SetInt("AtkLevel", 2);  // the next level costs 50
        }
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prefs::PlayerPrefs::Open(file);
            int commits = 0;
            prefs::PlayerPrefs::Store().SetBeforeCommit([&] {
                if (++commits == killAtCommit) ::raise(SIGKILL);
                return true;
            });
            GameEventManager::SendEvent(GameEventType::CommandUpAtk);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (killAtCommit == 1) {
            ASSERT_TRUE(WIFSIGNALED(status)) << "the save never started";
        }

        prefs::PreferenceStore saved(file);
        std::pair<int, int> levelAndCoin{saved.GetInt("AtkLevel"), saved.GetInt("Coin")};
        EXPECT_TRUE(levelAndCoin == std::make_pair(2, 50) || levelAndCoin == std::make_pair(3, 0))
            << "killed at commit " << killAtCommit << ": level " << levelAndCoin.first << " with "
            << levelAndCoin.second << " coins";
    }
    gameboot::EndGame(rt);
    fs::remove_all(dir);
}

}  // namespace
