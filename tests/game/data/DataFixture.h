#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/data/ConfigData.h"
#include "game/data/LevelRange.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

// Every test gets its own preference file in a fresh temp folder; Restart() closes the store and
// the runtime and opens both again, as a new run of the app would.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        HyperCasualTemplate::LevelRange::ForgetWarnings();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("tavrik-data-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "prefs.db";
        prefs::PlayerPrefs::Open(file);
    }
    void TearDown() override {
        runtime.reset();
        prefs::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }

    // A runtime with the settings store on its own object, as the loading scene makes it.
    ThirdParty::ConfigData* StartConfigData() {
        runtime = std::make_unique<engine::Runtime>();
        return engine::GameObject::Create("ThirdPartyManager")
            ->AddComponent<ThirdParty::ConfigData>();
    }

    void Restart() {
        runtime.reset();
        prefs::PlayerPrefs::Close();
        prefs::PlayerPrefs::Open(file);
    }

    std::filesystem::path dir, file;
    std::unique_ptr<engine::Runtime> runtime;
};
