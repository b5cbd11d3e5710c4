#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/data/BoxedValue.h"
#include "game/data/Config.h"
#include "game/data/ConfigData.h"
#include "game/enemy/EnemyActionSetting.h"
#include "game/enemy/EnemyAttackSetting.h"
#include "game/tables/RewardSetting.h"
#include "game/tables/SkinPageSetting.h"
#include "game/tables/SkinPriceSetting.h"
#include "game/tables/SkinSetting.h"
#include "game/tables/SoundSetting.h"
#include "game/tables/StageSetting.h"
#include "game/tables/UpgradeSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

// A runtime with the settings store on an in-memory preference store, every cached table
// forgotten before and after each test, and the game's own content unless a test writes its
// own (Content / UseContent).
class TablesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        originalRoot = engine::Resources::ContentRoot();
        prefs::PlayerPrefs::OpenInMemory();
        runtime = std::make_unique<engine::Runtime>();
        engine::GameObject::Create("ThirdPartyManager")->AddComponent<ThirdParty::ConfigData>();
        ForgetTables();
    }
    void TearDown() override {
        ForgetTables();
        runtime.reset();
        prefs::PlayerPrefs::Close();
        engine::Resources::SetContentRoot(originalRoot);
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    static void ForgetTables() {
        using namespace TavrikBattle;
        SkinSetting::DestroyInstance();
        SkinPageSetting::DestroyInstance();
        SkinPriceSetting::DestroyInstance();
        StageSetting::DestroyInstance();
        UpgradeSetting::DestroyInstance();
        RewardSetting::DestroyInstance();
        SoundSetting::DestroyInstance();
        EnemyActionSetting::DestroyInstance();
        EnemyAttackSetting::DestroyInstance();
    }

    // A run value of a setting, as --set gives it.
    static void Set(ThirdParty::Config key, const ThirdParty::BoxedValue& value) {
        std::string why;
        ASSERT_TRUE(ThirdParty::ConfigData::SetRunOverride(key, value, &why)) << why;
    }

    // Writes a content file under a fresh content root of this test's own.
    void Content(const std::string& relativePath, const std::string& text) {
        if (dir.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            dir = std::filesystem::temp_directory_path() /
                  ("tavrik-tables-" + std::string(info->test_suite_name()) + "-" + info->name());
            std::filesystem::remove_all(dir);
        }
        const auto path = dir / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        engine::Resources::SetContentRoot(dir);
    }

    std::filesystem::path originalRoot, dir;
    std::unique_ptr<engine::Runtime> runtime;
};
