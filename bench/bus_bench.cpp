// The cost of a bus send with three handlers, beside calling the same three functions
// directly. Run by hand: build/release/bench/bus_bench
#include <benchmark/benchmark.h>

#include "game/core/GameEventManager.h"

namespace {

// Both benchmarks add to the same sums, one through a bus handler that must unpack its parameter,
// the other through a plain call.
struct Receiver {
    float sum = 0;
    void OnDragPow(GameLib::GameEvent& e) {
        if (const float* p = e.ParamAs<float>()) sum += *p;
    }
    void Direct(float p) { sum += p; }
};

// The sums are not reset between runs; at 16777216 a float no longer grows by adding 1.0f, which
// leaves the timing loop's work unchanged.
Receiver g_receivers[3];

void BM_BusSendThreeHandlers(benchmark::State& state) {
    // Handlers left registered earlier for this event would be timed too.
    GameLib::GameEventManager::RemoveEventHandleAll();
    for (auto& r : g_receivers)
        GameLib::GameEventManager::AppendEventHandle(
            GameLib::GameEventType::NotificationDragPow,
            GameLib::GameEventHandle::Bind(&r, &Receiver::OnDragPow));
    float v = 1.0f;
    for (auto _ : state) {
        GameLib::GameEventManager::SendEvent(GameLib::GameEventType::NotificationDragPow, v);
        benchmark::DoNotOptimize(g_receivers[0].sum);
    }
    GameLib::GameEventManager::RemoveEventHandleAll();
}
BENCHMARK(BM_BusSendThreeHandlers);

void BM_DirectCallThreeFunctions(benchmark::State& state) {
    float v = 1.0f;
    for (auto _ : state) {
        for (auto& r : g_receivers)
            r.Direct(v);
        benchmark::DoNotOptimize(g_receivers[0].sum);
        // Counts as a read of memory, so the additions of separate iterations are not merged into
        // one.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectCallThreeFunctions);

}  // namespace
