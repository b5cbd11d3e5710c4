#pragma once

// The game booted into "Main" with a debug options object registered, as the window session
// makes one, and the log kept for the lines the tools write.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../GameBoot.h"
#include "game/data/ConfigData.h"
#include "game/data/OptionSetting.h"
#include "game/debug/DebugOptions.h"
#include "platform/engine/Log.h"

class DebugFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ThirdParty::ConfigData::ClearRunOverrides();
        sink = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        TavrikBattle::DebugOptions::Register(nullptr);
        options.reset();
        // the switches are process-wide: the next test starts from the game's own
        TavrikBattle::DebugOptions fresh;
        fresh.ApplySwitches();
        if (rt) gameboot::EndGame(rt);
    }

    void Boot(int level = 1) {
        rt = gameboot::BootGame(level);
        options = std::make_unique<TavrikBattle::DebugOptions>();
        TavrikBattle::DebugOptions::Register(options.get());
    }
    bool Logged(std::string_view line) const {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }
    bool LoggedStarting(std::string_view start) const {
        for (const std::string& l : log)
            if (l.starts_with(start)) return true;
        return false;
    }
    std::string Set(const std::string& name, const std::string& value) {
        std::string error;
        options->Options().SetFromText(name, value, &error);
        return error;
    }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<TavrikBattle::DebugOptions> options;
    std::vector<std::string> log;
    int sink = 0;
};
