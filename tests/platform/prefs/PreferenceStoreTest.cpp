#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

using namespace prefs;
namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        dir = fs::temp_directory_path() /
              ("tavrik-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.db";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, file;
};

TEST_F(PreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    {
        PreferenceStore s(file);
        s.SetInt("CurrentLevel", 7);
        s.SetFloat("XLimit", 13.5f);
        s.SetString("SelectMat", "MAT_02");
        ASSERT_TRUE(s.Flush());
    }
    PreferenceStore s(file);
    EXPECT_EQ(s.GetInt("CurrentLevel", 1), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("XLimit", 0), 13.5f);
    EXPECT_EQ(s.GetString("SelectMat", ""), "MAT_02");
}

TEST_F(PreferenceStoreTest, MissingKeyOrOtherTypeReadsTheDefault) {
    PreferenceStore s;
    EXPECT_EQ(s.GetInt("none", 5), 5);
    s.SetString("Coin", "12");
    EXPECT_EQ(s.GetInt("Coin", 3), 3);
    s.SetInt("Ratio", 2);
    EXPECT_FLOAT_EQ(s.GetFloat("Ratio", 0.5f), 0.5f);
    EXPECT_EQ(s.GetString("Ratio", "x"), "x");
}

TEST_F(PreferenceStoreTest, DeleteAllAndDeleteKeyAreDurable) {
    {
        PreferenceStore s(file);
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        s.Flush();
        s.DeleteKey("a");
        s.Flush();
    }
    {
        PreferenceStore s(file);
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_TRUE(s.HasKey("b"));
        s.DeleteAll();
        s.Flush();
    }
    PreferenceStore s(file);
    EXPECT_FALSE(s.HasKey("b"));
}

TEST_F(PreferenceStoreTest, FileThatIsNotADatabaseIsMovedAsideAndReplaced) {
    {
        std::ofstream out(file);
        out << "this is not an sqlite database, just some text that somebody left here\n";
    }
    engine::LogCapture logs;
    PreferenceStore s(file);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(s.GetInt("CurrentLevel", 1), 1);
    s.SetInt("CurrentLevel", 3);
    EXPECT_TRUE(s.Flush());
    int asides = 0;
    for (auto& e : fs::directory_iterator(dir))
        asides += e.path().filename().string().find("prefs.db.corrupt-") == 0;
    EXPECT_EQ(asides, 1);
    PreferenceStore again(file);
    EXPECT_EQ(again.GetInt("CurrentLevel", 1), 3);
}

TEST_F(PreferenceStoreTest, DamagedDatabaseIsMovedAside) {
    {
        PreferenceStore s(file);
        for (int i = 0; i < 200; ++i)
            s.SetString("k" + std::to_string(i), std::string(100, 'x'));
        s.Flush();
    }
    // scribble over the second page, the table's b-tree root
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        std::string junk(3000, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    engine::LogCapture logs;
    PreferenceStore s(file);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
    s.SetInt("x", 1);
    EXPECT_TRUE(s.Flush());
}

TEST_F(PreferenceStoreTest, UnflushedWritesAreFlushedWhenTheStoreCloses) {
    {
        PreferenceStore s(file);
        s.SetInt("Coin", 40);
    }
    PreferenceStore s(file);
    EXPECT_EQ(s.GetInt("Coin", 0), 40);
}

}  // namespace
