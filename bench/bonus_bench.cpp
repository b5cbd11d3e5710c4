// A frame of a bout on a bonus level (level 3) with the fighters standing (the enemy's controller
// held still), with no bonus objects,
// with the 30 of the bonus rows standing (following the enemy's height, as most arenas' rows
// do), and with ten times as many (300, rows of 150). The objects cost a frame little and in
// proportion: they are still triggers far from the fighters, their pieces not yet in the world.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/core/GameEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/Data.h"
#include "game/enemy/Enemy.h"
#include "game/fighters/Player.h"
#include "game/scenes/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using TavrikBattle::GameManager;

constexpr float kFrame = 1.0f / 60.0f;

// The game booted headless into "Main" at the first bonus level, the fight started and
// settled, and `perRow` objects in each bonus row.
class BonusBout {
public:
    explicit BonusBout(int perRow) {
        engine::Log::SetConsole(false);
        audio::AudioSystem::ForceNullBackend(true);
        prefs::PlayerPrefs::OpenInMemory();
        runtime_ = std::make_unique<engine::Runtime>();
        TavrikBattle::GameScenes::Register(*runtime_);
        HyperCasualTemplate::Data::SetCurrentLevel(3);
        runtime_->LoadSceneNow("Loading");
        runtime_->Frames(3, kFrame);
        GameLib::GameEventManager::SendEvent(GameLib::GameEventType::CommandStartLevel);
        // The enemy's controller held still, so every run measures the same standing bout.
        if (auto* controller =
                TavrikBattle::PlayerManager::GetEnemy()->GetComponent<TavrikBattle::Enemy>())
            controller->SetEnabled(false);
        if (perRow > 0) {
            GameManager::Instance->BonusBreakObjectNum = perRow;
            GameManager::Instance->CreateBonusBreakObject();
        }
        runtime_->Frames(60, kFrame);
    }
    ~BonusBout() {
        runtime_.reset();
        GameLib::GameEventManager::RemoveEventHandleAll();
        TavrikBattle::PlayerManager::Clear();
        prefs::PlayerPrefs::Close();
    }
    engine::Runtime& Runtime() { return *runtime_; }

private:
    std::unique_ptr<engine::Runtime> runtime_;
};

void BM_BonusLevelBoutFrame(benchmark::State& state) {
    BonusBout bout(static_cast<int>(state.range(0)));
    for (auto _ : state)
        bout.Runtime().Frame(kFrame);
    state.counters["objects"] = static_cast<double>(2 * state.range(0));
}
BENCHMARK(BM_BonusLevelBoutFrame)
    ->Arg(0)
    ->Arg(GameManager::DefaultBonusBreakObjectNum)
    ->Arg(10 * GameManager::DefaultBonusBreakObjectNum)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
