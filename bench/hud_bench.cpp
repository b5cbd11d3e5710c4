// What the HUD costs a headless frame: its display switches on their own, and one whole frame
// of the start screen and of the fight with the HUD's per-frame parts running and with them
// switched off (the HUD controller, the pull lesson, the stage limits, the safe area and the
// HUD's endless animations); the difference is the HUD's share. The budget is 5 µs.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/core/GameEventManager.h"
#include "game/core/PlayerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/HudManager.h"
#include "game/ui/PullMarker.h"
#include "game/ui/SafeAreaBound.h"
#include "game/ui/StageLimitMarker.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game booted headless into "Main" at level 1, on its start screen or in the fight.
class Screen {
public:
    Screen(bool fight, bool hud) {
        engine::Log::SetConsole(false);
        audio::AudioSystem::ForceNullBackend(true);
        prefs::PlayerPrefs::OpenInMemory();
        runtime_ = std::make_unique<engine::Runtime>();
        TavrikBattle::GameScenes::Register(*runtime_);
        runtime_->LoadSceneNow("Loading");
        runtime_->Frames(3, kFrame);
        if (fight) GameLib::GameEventManager::SendEvent(GameLib::GameEventType::CommandStartLevel);
        runtime_->Frames(30, kFrame);
        if (!hud) SwitchOffTheHud();
    }
    ~Screen() {
        runtime_.reset();
        GameLib::GameEventManager::RemoveEventHandleAll();
        TavrikBattle::PlayerManager::Clear();
        prefs::PlayerPrefs::Close();
    }
    engine::Runtime& Runtime() { return *runtime_; }

private:
    template <class T>
    void Off() {
        for (T* c : runtime_->FindObjectsOfType<T>(true)) {
            tween::Kill(c->gameObject());
            c->SetEnabled(false);
        }
    }
    void SwitchOffTheHud() {
        Off<TavrikBattle::HudManager>();
        Off<TavrikBattle::PullMarker>();
        Off<TavrikBattle::StageLimitMarker>();
        Off<TavrikBattle::SafeAreaBound>();
        // the HUD's breathing buttons and dots (the only endless animations of these screens)
        tween::TweenSystem::Current().KillAll();
    }
    std::unique_ptr<engine::Runtime> runtime_;
};

void BM_HudDisplaySwitches(benchmark::State& state) {
    Screen screen(false, true);
    TavrikBattle::HudManager& hud = *TavrikBattle::HudManager::Instance;
    for (auto _ : state)
        hud.ApplyDisplaySwitches();
}
BENCHMARK(BM_HudDisplaySwitches)->Unit(benchmark::kMicrosecond);

void BM_StartScreenFrame(benchmark::State& state) {
    Screen screen(false, state.range(0) != 0);
    for (auto _ : state)
        screen.Runtime().Frame(kFrame);
}
BENCHMARK(BM_StartScreenFrame)->ArgName("hud")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_FightFrame(benchmark::State& state) {
    Screen screen(true, state.range(0) != 0);
    for (auto _ : state)
        screen.Runtime().Frame(kFrame);
}
BENCHMARK(BM_FightFrame)->ArgName("hud")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
