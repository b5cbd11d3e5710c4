// The two fighters of a bout as the main scene builds them from the fighter template, standing
// on the level's arena with the fight started: one physics step, and one whole headless frame
// (input, a fixed step, the fighters' and the match's updates, animation, render pass), with
// both standing and with both knocked down (dynamic ragdolls tumbling and lying).
#include <benchmark/benchmark.h>

#include <memory>

#include "game/core/GameEventManager.h"
#include "game/core/PlayerManager.h"
#include "game/fighters/Player.h"
#include "game/scenes/GameScenes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using TavrikBattle::Player;
using TavrikBattle::PlayerManager;

constexpr float kFrame = 1.0f / 60.0f;

// The game booted headless into "Main" at level 1, the fight started and settled.
class Bout {
public:
    explicit Bout(bool knockedDown) {
        engine::Log::SetConsole(false);
        audio::AudioSystem::ForceNullBackend(true);
        prefs::PlayerPrefs::OpenInMemory();
        runtime_ = std::make_unique<engine::Runtime>();
        TavrikBattle::GameScenes::Register(*runtime_);
        runtime_->LoadSceneNow("Loading");
        runtime_->Frames(3, kFrame);
        GameLib::GameEventManager::SendEvent(GameLib::GameEventType::CommandStartLevel);
        runtime_->Frames(60, kFrame);
        if (knockedDown)
            for (Player* p : PlayerManager::PlayerList()) {
                p->ToRagdoll();
                p->AddForceRagdoll({p->IsPlayer() ? -15.0f : 15.0f, 8.0f, 0.0f});
            }
    }
    ~Bout() {
        runtime_.reset();
        GameLib::GameEventManager::RemoveEventHandleAll();
        PlayerManager::Clear();
        prefs::PlayerPrefs::Close();
    }
    engine::Runtime& Runtime() { return *runtime_; }

private:
    std::unique_ptr<engine::Runtime> runtime_;
};

void BM_StandingFightersPhysicsStep(benchmark::State& state) {
    Bout bout(false);
    physics::PhysicsWorld& world = physics::PhysicsWorld::Current();
    for (auto _ : state)
        world.Step(0.02f);
}
BENCHMARK(BM_StandingFightersPhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_StandingFightersFrame(benchmark::State& state) {
    Bout bout(false);
    for (auto _ : state)
        bout.Runtime().Frame(kFrame);
}
BENCHMARK(BM_StandingFightersFrame)->Unit(benchmark::kMicrosecond);

void BM_KnockedDownFightersFrame(benchmark::State& state) {
    Bout bout(true);
    int frames = 0;
    for (auto _ : state) {
        bout.Runtime().Frame(kFrame);
        // a fresh knock-down every few seconds, so the ragdolls keep moving
        if (++frames % 240 == 0)
            for (Player* p : PlayerManager::PlayerList()) {
                p->ToRagdoll();
                p->AddForceRagdoll({p->IsPlayer() ? 15.0f : -15.0f, 8.0f, 0.0f});
            }
    }
}
BENCHMARK(BM_KnockedDownFightersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
