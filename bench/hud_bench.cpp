// What the HUD costs a headless frame: its display switches on their own, its whole per-frame
// work called directly (the number to hold to the budget of 5 µs), and one whole frame of the
// start screen and of the fight with the HUD's per-frame parts running and switched off (the
// difference is the same share, in the noise of the rest of the frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "game/core/GameEventManager.h"
#include "game/core/PlayerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/HudManager.h"
#include "game/ui/PullMarker.h"
#include "game/ui/Pulse.h"
#include "game/ui/SafeAreaBound.h"
#include "game/ui/StageLimitMarker.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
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
        engine::Random::InitState(1);  // both runs see the same bout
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
            c->SetEnabled(false);
        }
    }
    void SwitchOffTheHud() {
        Off<TavrikBattle::HudManager>();
        Off<TavrikBattle::PullMarker>();
        Off<TavrikBattle::StageLimitMarker>();
        Off<TavrikBattle::SafeAreaBound>();
        Off<TavrikBattle::Pulse>();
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

// The HUD's own per-frame work, called directly as the frame would: the controller's display
// switches, the pull lesson and the stage limits placed, the safe area checked, the shown
// elements' swells and the HUD's tweens stepped. Free of the noise of the rest of the frame.
void BM_HudFrameWork(benchmark::State& state) {
    Screen screen(state.range(0) != 0, true);
    engine::Runtime& rt = screen.Runtime();
    auto* hud = TavrikBattle::HudManager::Instance;
    auto pull = rt.FindObjectsOfType<TavrikBattle::PullMarker>(true);
    auto limits = rt.FindObjectsOfType<TavrikBattle::StageLimitMarker>(true);
    auto safe = rt.FindObjectsOfType<TavrikBattle::SafeAreaBound>(true);
    auto pulses = rt.FindObjectsOfType<TavrikBattle::Pulse>(true);
    tween::TweenSystem& tweens = tween::TweenSystem::Current();
    const size_t hudTweens = tweens.ActiveCount();
    for (auto _ : state) {
        hud->Update();
        for (auto* p : pull)
            if (p->IsActiveAndEnabled()) p->Update();
        for (auto* l : limits)
            l->Update();
        for (auto* s : safe)
            s->LateUpdate();
        for (auto* p : pulses)
            if (p->IsActiveAndEnabled()) p->Update();
        tweens.OnPostUpdate();
    }
    state.counters["tweens"] = static_cast<double>(hudTweens);
}
BENCHMARK(BM_HudFrameWork)->ArgName("fight")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
