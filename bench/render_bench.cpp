// The cost of one frame of the main scene drawn in the real window, beside the same frame run
// headless (logic only, nothing drawn). The window needs a display; on a machine without one
// run it on a virtual display, where Mesa's software rasteriser (llvmpipe) draws:
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/render_bench
// Without a display the window benchmark reports that and the headless one still runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/GameSession.h"
#include "game/scenes/FighterTemplate.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderSystem.h"

namespace {

namespace fs = std::filesystem;

// A session in a scratch data folder, booted into the first level.
class BenchSession {
public:
    explicit BenchSession(bool window) {
        engine::Log::SetConsole(false);
        dir_ = fs::temp_directory_path() / ("tavrik-render-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        tavrik::GameSession::Setup setup;
        setup.dataDir = dir_;
        setup.seed = 1;
        setup.headless = !window;
        setup.sound = false;
        setup.window.hidden = true;
        setup.window.vsync = false;
        setup.window.framePacing = false;
        session_ = std::make_unique<tavrik::GameSession>(setup);
        if (!session_->WindowError().empty()) return;
        session_->Boot();
        session_->Runtime().Frames(30);  // into "Main", past the level set-up
    }
    ~BenchSession() {
        session_.reset();
        fs::remove_all(dir_);
    }
    const std::string& Error() const { return session_->WindowError(); }
    engine::Runtime& Runtime() { return session_->Runtime(); }

private:
    fs::path dir_;
    std::unique_ptr<tavrik::GameSession> session_;
};

void BM_HeadlessFrame(benchmark::State& state) {
    BenchSession s(false);
    for (auto _ : state)
        s.Runtime().Frame(1.0f / 60.0f);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_WindowFrame(benchmark::State& state) {
    if (!render::RenderSystem::HasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run -a to measure the window");
        return;
    }
    BenchSession s(true);
    if (!s.Error().empty()) {
        state.SkipWithError(("the window cannot open: " + s.Error()).c_str());
        return;
    }
    for (auto _ : state)
        s.Runtime().Frame(1.0f / 60.0f);
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond);

// The same with a knocked-away fighter's smoke trail drawn: a few dozen soft puffs, each
// effect's see-through puffs sorted far to near every frame.
void BM_WindowFrameWithSmoke(benchmark::State& state) {
    if (!render::RenderSystem::HasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run -a to measure the window");
        return;
    }
    BenchSession s(true);
    if (!s.Error().empty()) {
        state.SkipWithError(("the window cannot open: " + s.Error()).c_str());
        return;
    }
    const engine::Prefab trail = TavrikBattle::FighterTemplate::EffectPrefab("FX_FlySmoke");
    if (!trail) {
        state.SkipWithError("the smoke effect did not load");
        return;
    }
    engine::GameObject* smoke = trail.Instantiate();
    float x = -2;
    auto fly = [&] {
        x = x > 2 ? -2 : x + 0.05f;  // across the arena at the height of the hips
        smoke->transform()->SetPosition({x, 1, 0});
        s.Runtime().Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 60; ++i)
        fly();  // the trail at its full length
    for (auto _ : state)
        fly();
}
BENCHMARK(BM_WindowFrameWithSmoke)->Unit(benchmark::kMillisecond);

}  // namespace
