// The cost of a durable save: a preference write with its flush (one key, and a purchase's two
// keys in one commit), beside the whole-file JSON rewrite a simpler save would do with the same
// data (write a temporary file, sync it, rename it over the old one, sync the folder). The goal
// is a save at no more than half the rewrite. The files live under $TAVRIK_BENCH_DIR, or the
// temporary folder: put it on the kind of disk you want to measure, since a RAM disk syncs for
// free. Run by hand: build/release/bench/prefs_bench
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDir(const char* name) {
    const char* base = std::getenv("TAVRIK_BENCH_DIR");
    fs::path dir = (base && *base ? fs::path(base) : fs::temp_directory_path()) /
                   ("tavrik-bench-" + std::string(name));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// What a player's store holds after a while: the saved values, the play counts of a hundred
// levels and a few local setting values.
nlohmann::ordered_json PlayerData() {
    nlohmann::ordered_json j;
    j["Seed"] = "0";
    j["CurrentLevel"] = 57;
    j["IsSoundOn"] = 1;
    j["IsVibrationOn"] = 1;
    j["CurrentLanguage"] = -1;
    j["GdprAnalyticsSupport"] = 1;
    j["GdprAdvertising"] = 1;
    j["GdprCheckState"] = 2;
    j["Coin"] = 1240;
    j["AtkLevel"] = 12;
    j["DefLevel"] = 11;
    j["MysteriousPercent"] = 68;
    j["SelectSkin"] = "HAT_04";
    j["HaveSkin"] = R"({"HaveSkin":["MAT_01","HAT_01","HAT_04","MAT_03"]})";
    j["SelectMat"] = "MAT_03";
    nlohmann::ordered_json details = nlohmann::ordered_json::array();
    for (int level = 1; level <= 100; ++level)
        details.push_back({{"Level", level}, {"PlayCount", level % 7 + 1}});
    j["DUV.PlayData"] = nlohmann::ordered_json{{"details", details}}.dump();
    j["AdInterval"] = 8;
    j["XLimit"] = 14.0;
    return j;
}

void Fill(prefs::PreferenceStore& store, const nlohmann::ordered_json& data) {
    for (const auto& [key, value] : data.items()) {
        if (value.is_string())
            store.SetString(key, value.get<std::string>());
        else if (value.is_number_float())
            store.SetFloat(key, value.get<float>());
        else
            store.SetInt(key, value.get<int>());
    }
    store.Flush();
}

void BM_PreferenceSaveOneKey(benchmark::State& state) {
    engine::Log::SetConsole(false);
    fs::path dir = BenchDir("prefs-one");
    {
        prefs::PreferenceStore store(dir / "preferences.db");
        Fill(store, PlayerData());
        int coin = 0;
        for (auto _ : state) {
            store.SetInt("Coin", ++coin);
            if (!store.Flush()) state.SkipWithError("the flush failed");
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceSaveOneKey)->Unit(benchmark::kMicrosecond);

void BM_PreferenceSavePurchase(benchmark::State& state) {
    engine::Log::SetConsole(false);
    fs::path dir = BenchDir("prefs-purchase");
    {
        prefs::PreferenceStore store(dir / "preferences.db");
        Fill(store, PlayerData());
        int n = 0;
        for (auto _ : state) {
            prefs::PreferenceStore::Batch batch(store);
            store.SetInt("AtkLevel", ++n);
            store.SetInt("Coin", 100000 - n);
            if (!batch.Commit()) state.SkipWithError("the flush failed");
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_PreferenceSavePurchase)->Unit(benchmark::kMicrosecond);

// The whole document written again, durably: a rename is only safe once the new file's data is
// on disk, and only lasting once the folder that names it is too.
bool RewriteJson(const fs::path& dir, const fs::path& file, const std::string& text) {
    const fs::path temp = file.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) return false;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}

void BM_JsonWholeFileRewrite(benchmark::State& state) {
    fs::path dir = BenchDir("json");
    const fs::path file = dir / "preferences.json";
    nlohmann::ordered_json data = PlayerData();
    int coin = 0;
    for (auto _ : state) {
        data["Coin"] = ++coin;
        if (!RewriteJson(dir, file, data.dump())) state.SkipWithError("the rewrite failed");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_JsonWholeFileRewrite)->Unit(benchmark::kMicrosecond);

// The two in turns, so both see the same disk (a shared machine's disk is anything but steady):
// the counters give each one's mean wall time and their ratio, save / rewrite.
void BM_SaveAgainstRewrite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    engine::Log::SetConsole(false);
    fs::path dir = BenchDir("against");
    const fs::path json = dir / "preferences.json";
    nlohmann::ordered_json data = PlayerData();
    Clock::duration save{}, rewrite{};
    {
        prefs::PreferenceStore store(dir / "preferences.db");
        Fill(store, data);
        int coin = 0;
        for (auto _ : state) {
            ++coin;
            auto t0 = Clock::now();
            store.SetInt("Coin", coin);
            if (!store.Flush()) state.SkipWithError("the flush failed");
            auto t1 = Clock::now();
            data["Coin"] = coin;
            if (!RewriteJson(dir, json, data.dump())) state.SkipWithError("the rewrite failed");
            auto t2 = Clock::now();
            save += t1 - t0;
            rewrite += t2 - t1;
        }
    }
    auto us = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["save_us"] = us(save);
    state.counters["rewrite_us"] = us(rewrite);
    state.counters["ratio"] = us(save) / us(rewrite);
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveAgainstRewrite)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
